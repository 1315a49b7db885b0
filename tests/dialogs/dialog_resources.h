// Ids of the dialog tests' resources.
#ifndef DIALOG_RESOURCES_H
#define DIALOG_RESOURCES_H

#define IDD_FORM 100
#define IDD_INPUT 130
#define IDC_NAME 1001
#define IDC_AGE 1002
#define IDC_SIZE_GROUP 1003
// The three radio button ids must stay consecutive and in this order: CheckRadioButton is given
// IDC_SMALL to IDC_LARGE as a range and clears the buttons between them.
#define IDC_SMALL 1004
#define IDC_MEDIUM 1005
#define IDC_LARGE 1006
#define IDC_CONFIRM 1007
#define IDC_LABEL 1008
#define IDC_NOTES 1009
#define IDC_QUESTION 1031
#define IDC_ANSWER 1032
#define IDD_GALLERY 140
#define IDB_LOGO 141
#define IDC_LIST 1101
#define IDC_DROPLIST 1102
#define IDC_DROPDOWN 1103
#define IDC_PATH 1104
#define IDC_HSCROLL 1105
#define IDC_VSCROLL 1106

#endif
