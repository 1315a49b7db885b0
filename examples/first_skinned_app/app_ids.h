// Resource ids shared by app.rc and main.cpp.
#pragma once

#define IDB_TILE 100
#define IDD_MAIN 200
#define IDC_FRUIT 201
