// The dialog manager: dialog boxes made from DIALOG and DIALOGEX templates (in resources or in
// memory), the dialog class "#32770" and DefDlgProc, the keyboard interface of dialogs
// (IsDialogMessage), modal dialog loops, and the helpers that reach controls by id.
#pragma once

#include "platform/base/wintypes.h"
#include "platform/windows/messages.h"

#define WC_DIALOG MAKEINTATOM(0x8002)
#define PX_DIALOG_CLASS "#32770"

// Dialog styles.
#define DS_ABSALIGN 0x01L
#define DS_SYSMODAL 0x02L
#define DS_3DLOOK 0x0004L
#define DS_FIXEDSYS 0x0008L
#define DS_NOFAILCREATE 0x0010L
#define DS_LOCALEDIT 0x20L
#define DS_SETFONT 0x40L
#define DS_MODALFRAME 0x80L
#define DS_NOIDLEMSG 0x100L
#define DS_SETFOREGROUND 0x200L
#define DS_CONTROL 0x0400L
#define DS_CENTER 0x0800L
#define DS_CENTERMOUSE 0x1000L
#define DS_CONTEXTHELP 0x2000L
#define DS_SHELLFONT (DS_SETFONT | DS_FIXEDSYS)

// Dialog window extra bytes and their slots.
#define DLGWINDOWEXTRA 30
#define DWLP_DLGPROC 8
#define DWLP_USER 16

// Dialog messages.
#define DM_GETDEFID (WM_USER + 0)
#define DM_SETDEFID (WM_USER + 1)
#define DM_REPOSITION (WM_USER + 2)
#define DC_HASDEFID 0x534B
#define WM_NEXTDLGCTL 0x0028
#define WM_CTLCOLOR 0x0019

// Standard control ids.
#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7
#define IDCLOSE 8
#define IDHELP 9
#define IDTRYAGAIN 10
#define IDCONTINUE 11
// The id of controls nothing refers to.
#define IDC_STATIC (-1)

// In-memory templates. Both are followed by variable-length fields (menu, class, caption,
// font, items) that the dialog manager reads; DLGTEMPLATEEX begins with dlgVer 1, 0xFFFF.
#pragma pack(push, 2)
typedef struct {
  DWORD style;
  DWORD dwExtendedStyle;
  WORD cdit;
  short x;
  short y;
  short cx;
  short cy;
} DLGTEMPLATE, *LPDLGTEMPLATE;
typedef const DLGTEMPLATE* LPCDLGTEMPLATE;
typedef struct {
  DWORD style;
  DWORD dwExtendedStyle;
  short x;
  short y;
  short cx;
  short cy;
  WORD id;
} DLGITEMTEMPLATE;
#pragma pack(pop)

typedef INT_PTR(CALLBACK* DLGPROC)(HWND, UINT, WPARAM, LPARAM);

// --- Creating dialogs ------------------------------------------------------------------------
// Made in this order: the dialog window without WS_VISIBLE; its font (DS_SETFONT, the face
// mapped to an installed one) with WM_SETFONT; each control in template order, its rectangle
// in dialog units mapped with the font's base units, then WM_SETFONT; WM_INITDIALOG (focus to
// the first tab stop when it answers TRUE); shown at last when the template is WS_VISIBLE.
HWND CreateDialogParamA(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hWndParent, DLGPROC lpDialogFunc,
                        LPARAM dwInitParam);
HWND CreateDialogIndirectParamA(HINSTANCE hInstance, LPCDLGTEMPLATE lpTemplate, HWND hWndParent, DLGPROC lpDialogFunc,
                                LPARAM dwInitParam);
// The same for a template of cbTemplate bytes: a damaged template fails instead of being read
// past its end.
HWND PxCreateDialogFromTemplate(HINSTANCE hInstance, const void* pTemplate, DWORD cbTemplate, HWND hWndParent,
                                DLGPROC lpDialogFunc, LPARAM dwInitParam);
#define CreateDialogA(hInst, name, parent, proc) CreateDialogParamA(hInst, name, parent, proc, 0)
#define CreateDialogParam CreateDialogParamA
#define CreateDialogIndirectParam CreateDialogIndirectParamA

// Modal: the owner's top-level window is disabled while the dialog's own loop runs; the
// result is what EndDialog was given, -1 when the dialog could not be made. When nothing can
// arrive any more (a test's idle script is over) the dialog ends with IDCANCEL.
INT_PTR DialogBoxParamA(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hWndParent, DLGPROC lpDialogFunc,
                        LPARAM dwInitParam);
INT_PTR DialogBoxIndirectParamA(HINSTANCE hInstance, LPCDLGTEMPLATE hDialogTemplate, HWND hWndParent,
                                DLGPROC lpDialogFunc, LPARAM dwInitParam);
#define DialogBoxA(hInst, name, parent, proc) DialogBoxParamA(hInst, name, parent, proc, 0)
#define DialogBoxParam DialogBoxParamA
#define DialogBoxIndirectParam DialogBoxIndirectParamA
BOOL EndDialog(HWND hDlg, INT_PTR nResult);

LRESULT DefDlgProcA(HWND hDlg, UINT Msg, WPARAM wParam, LPARAM lParam);
#define DefDlgProc DefDlgProcA

// --- Keyboard interface --------------------------------------------------------------------
// Tab and Shift+Tab over WS_TABSTOP controls, arrows inside WS_GROUP groups, Enter to the
// default button (IDOK when there is none), Escape to IDCANCEL, mnemonics; a control keeps the
// keys its WM_GETDLGCODE asks for. TRUE when the message was for the dialog (and is handled).
BOOL IsDialogMessageA(HWND hDlg, LPMSG lpMsg);
#define IsDialogMessage IsDialogMessageA
HWND GetNextDlgTabItem(HWND hDlg, HWND hCtl, BOOL bPrevious);
HWND GetNextDlgGroupItem(HWND hDlg, HWND hCtl, BOOL bPrevious);

// --- Dialog units --------------------------------------------------------------------------
BOOL MapDialogRect(HWND hDlg, LPRECT lpRect);  // x * baseX / 4, y * baseY / 8
LONG GetDialogBaseUnits();                      // of the system font: MAKELONG(x, y)

// --- Controls by id ------------------------------------------------------------------------
LRESULT SendDlgItemMessageA(HWND hDlg, int nIDDlgItem, UINT Msg, WPARAM wParam, LPARAM lParam);
BOOL SetDlgItemTextA(HWND hDlg, int nIDDlgItem, LPCSTR lpString);
UINT GetDlgItemTextA(HWND hDlg, int nIDDlgItem, LPSTR lpString, int cchMax);
BOOL SetDlgItemInt(HWND hDlg, int nIDDlgItem, UINT uValue, BOOL bSigned);
// Leading and trailing blanks allowed; *lpTranslated FALSE (and 0) for no number or overflow.
UINT GetDlgItemInt(HWND hDlg, int nIDDlgItem, BOOL* lpTranslated, BOOL bSigned);
BOOL CheckDlgButton(HWND hDlg, int nIDButton, UINT uCheck);
UINT IsDlgButtonChecked(HWND hDlg, int nIDButton);
BOOL CheckRadioButton(HWND hDlg, int nIDFirstButton, int nIDLastButton, int nIDCheckButton);
#define SendDlgItemMessage SendDlgItemMessageA
#define SetDlgItemText SetDlgItemTextA
#define GetDlgItemText GetDlgItemTextA

// --- Directory lists -----------------------------------------------------------------------
// Fills the list box (combo box) nIDListBox with the entries of lpPathSpec ("dir/*.txt";
// uFileType: DDL_ flags), folders as "[name]". When lpPathSpec names a folder, the current
// directory becomes that folder, as documented. nIDStaticPath (0 for none) shows the current
// directory. lpPathSpec keeps only its file pattern afterwards (it never grows).
int DlgDirListA(HWND hDlg, LPSTR lpPathSpec, int nIDListBox, int nIDStaticPath, UINT uFileType);
int DlgDirListComboBoxA(HWND hDlg, LPSTR lpPathSpec, int nIDComboBox, int nIDStaticPath, UINT uFiletype);
// The selected entry as a name: a folder ends with '/' and gives TRUE, a file gives FALSE.
// At most chCount - 1 bytes are copied.
BOOL DlgDirSelectExA(HWND hwndDlg, LPSTR lpString, int chCount, int idListBox);
BOOL DlgDirSelectComboBoxExA(HWND hwndDlg, LPSTR lpString, int cchOut, int idComboBox);
#define DlgDirList DlgDirListA
#define DlgDirListComboBox DlgDirListComboBoxA
#define DlgDirSelectEx DlgDirSelectExA
#define DlgDirSelectComboBoxEx DlgDirSelectComboBoxExA

// The window most recently active among hWnd and the pop-ups it owns: the owner a message
// box should have when a program names its main window.
HWND GetLastActivePopup(HWND hWnd);
