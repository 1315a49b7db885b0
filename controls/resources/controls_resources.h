// Resource ids of the composite controls and stock dialogs, carried by the library's module.
#pragma once

#define IDD_INPUT_DIALOG 130
#define IDD_SELECT_DIALOG 197
#define IDD_DIR_CHOOSER 1536
#define IDB_CHECK_BOXES 11000

#define IDC_SELECT_LIST 1006
#define IDC_INPUT_QUESTION 1031
#define IDC_INPUT_ANSWER 1032
