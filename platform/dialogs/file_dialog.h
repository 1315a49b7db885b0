// The common file dialogs: GetOpenFileNameA and GetSaveFileNameA over the real file system, in
// the old style (the standard control ids below, optionally on the caller's own template with
// a hook) and a plain default look; the Explorer style is shown in the same look.
#pragma once

#include "platform/base/wintypes.h"
#include "platform/windows/messages.h"

typedef UINT_PTR(CALLBACK* LPOFNHOOKPROC)(HWND, UINT, WPARAM, LPARAM);

typedef struct tagOFNA {
  DWORD lStructSize;
  HWND hwndOwner;
  HINSTANCE hInstance;
  LPCSTR lpstrFilter;  // "description\0pattern;pattern\0...\0\0"
  LPSTR lpstrCustomFilter;
  DWORD nMaxCustFilter;
  DWORD nFilterIndex;  // 1-based
  LPSTR lpstrFile;     // in: the initial name; out: the full path
  DWORD nMaxFile;
  LPSTR lpstrFileTitle;
  DWORD nMaxFileTitle;
  LPCSTR lpstrInitialDir;
  LPCSTR lpstrTitle;
  DWORD Flags;
  WORD nFileOffset;
  WORD nFileExtension;
  LPCSTR lpstrDefExt;
  LPARAM lCustData;
  LPOFNHOOKPROC lpfnHook;
  LPCSTR lpTemplateName;
} OPENFILENAMEA, OPENFILENAME, *LPOPENFILENAMEA, *LPOPENFILENAME;

#define OFN_READONLY 0x00000001
#define OFN_OVERWRITEPROMPT 0x00000002
#define OFN_HIDEREADONLY 0x00000004
#define OFN_NOCHANGEDIR 0x00000008
#define OFN_SHOWHELP 0x00000010
#define OFN_ENABLEHOOK 0x00000020
#define OFN_ENABLETEMPLATE 0x00000040
#define OFN_ENABLETEMPLATEHANDLE 0x00000080
#define OFN_NOVALIDATE 0x00000100
#define OFN_ALLOWMULTISELECT 0x00000200
#define OFN_EXTENSIONDIFFERENT 0x00000400
#define OFN_PATHMUSTEXIST 0x00000800
#define OFN_FILEMUSTEXIST 0x00001000
#define OFN_CREATEPROMPT 0x00002000
#define OFN_SHAREAWARE 0x00004000
#define OFN_NOREADONLYRETURN 0x00008000
#define OFN_NOTESTFILECREATE 0x00010000
#define OFN_NONETWORKBUTTON 0x00020000
#define OFN_NOLONGNAMES 0x00040000
#define OFN_EXPLORER 0x00080000
#define OFN_NODEREFERENCELINKS 0x00100000
#define OFN_LONGNAMES 0x00200000

// CommDlgExtendedError codes.
#define CDERR_DIALOGFAILURE 0xFFFF
#define CDERR_STRUCTSIZE 0x0001
#define CDERR_INITIALIZATION 0x0002
#define CDERR_NOTEMPLATE 0x0003
#define CDERR_NOHINSTANCE 0x0004
#define CDERR_LOADSTRFAILURE 0x0005
#define CDERR_FINDRESFAILURE 0x0006
#define CDERR_LOADRESFAILURE 0x0007
#define CDERR_NOHOOK 0x000B
#define FNERR_SUBCLASSFAILURE 0x3001
#define FNERR_INVALIDFILENAME 0x3002
#define FNERR_BUFFERTOOSMALL 0x3003

// Control ids of the old-style dialog.
#define chx1 0x0410  // read only
#define psh14 0x040D  // network
#define psh15 0x040E  // help
#define stc1 0x0440   // current folder
#define stc2 0x0441   // "List files of type:"
#define stc3 0x0442   // "File name:"
#define stc4 0x0443   // "Drives:"
#define lst1 0x0460   // files
#define lst2 0x0461   // folders
#define cmb1 0x0470   // file types
#define cmb2 0x0471   // drives
#define edt1 0x0480   // file name
#define pshHelp psh15

// Registered messages the hook gets (lParam: the OPENFILENAMEA).
#define FILEOKSTRINGA "commdlg_FileNameOK"
#define LBSELCHSTRINGA "commdlg_LBSelChangedNotify"
#define HELPMSGSTRINGA "commdlg_help"
#define FILEOKSTRING FILEOKSTRINGA
#define LBSELCHSTRING LBSELCHSTRINGA
#define HELPMSGSTRING HELPMSGSTRINGA

BOOL GetOpenFileNameA(LPOPENFILENAMEA pofn);
BOOL GetSaveFileNameA(LPOPENFILENAMEA pofn);
#define GetOpenFileName GetOpenFileNameA
#define GetSaveFileName GetSaveFileNameA
// The reason the last call of either failed (0: the user cancelled, or no failure).
DWORD CommDlgExtendedError();
