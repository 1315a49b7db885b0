// Resource ids of the file dialog and status bar tests.
#pragma once

#define IDD_FOLDER_CHOOSER 1536
#define ID_INDICATOR_NONE 0xE7FF  // no string
#define ID_INDICATOR_LINE 0xE7F0  // the frame's own indicator
