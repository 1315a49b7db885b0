// Resources of the file dialog tests.
#pragma once

#define IDD_DIRECTORY_CHOOSER 1536
