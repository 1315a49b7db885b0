// Resource ids shared by app.rc and main.cpp.
#pragma once

#define IDS_GREETING 101
