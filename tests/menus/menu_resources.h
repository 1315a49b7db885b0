// Ids of the menu tests' resources.
#ifndef MENU_RESOURCES_H
#define MENU_RESOURCES_H

// The 200 and 300 ids pick resources to load; the 40001 and higher ids come back as menu and
// accelerator commands.
#define IDM_MAIN 200
#define IDM_EXTENDED 201
#define IDR_ACCEL 300

#define ID_NEW 40001
#define ID_OPEN 40002
#define ID_SAVE 40003
#define ID_EXIT 40004
#define ID_CUT 40010
#define ID_COPY 40011
#define ID_ZOOM_IN 40020
#define ID_ZOOM_OUT 40021
#define ID_ABOUT 40030

#endif
