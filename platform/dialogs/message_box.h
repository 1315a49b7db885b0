// Message boxes: a modal dialog with the text (wrapped), an icon and a row of buttons,
// answered by mouse and keyboard, or by a test through the test API below.
#pragma once

#include "platform/base/wintypes.h"
#include "platform/dialogs/dialog.h"

#define MB_OK 0x00000000L
#define MB_OKCANCEL 0x00000001L
#define MB_ABORTRETRYIGNORE 0x00000002L
#define MB_YESNOCANCEL 0x00000003L
#define MB_YESNO 0x00000004L
#define MB_RETRYCANCEL 0x00000005L
#define MB_CANCELTRYCONTINUE 0x00000006L
#define MB_ICONHAND 0x00000010L
#define MB_ICONQUESTION 0x00000020L
#define MB_ICONEXCLAMATION 0x00000030L
#define MB_ICONASTERISK 0x00000040L
#define MB_ICONWARNING MB_ICONEXCLAMATION
#define MB_ICONERROR MB_ICONHAND
#define MB_ICONSTOP MB_ICONHAND
#define MB_ICONINFORMATION MB_ICONASTERISK
#define MB_DEFBUTTON1 0x00000000L
#define MB_DEFBUTTON2 0x00000100L
#define MB_DEFBUTTON3 0x00000200L
#define MB_DEFBUTTON4 0x00000300L
#define MB_APPLMODAL 0x00000000L
#define MB_SYSTEMMODAL 0x00001000L
#define MB_TASKMODAL 0x00002000L
#define MB_HELP 0x00004000L
#define MB_SETFOREGROUND 0x00010000L
#define MB_TOPMOST 0x00040000L
#define MB_TYPEMASK 0x0000000FL
#define MB_ICONMASK 0x000000F0L
#define MB_DEFMASK 0x00000F00L
#define MB_MODEMASK 0x00003000L

// The owner (hWnd, or its top-level window when it is a child) is disabled while the box
// runs and gets the focus back afterwards; MB_TASKMODAL without an owner disables every
// top-level window of the thread. Escape and the close box answer IDCANCEL when there is a
// Cancel button, IDOK for a box with OK alone. Returns the button's id, 0 on failure.
int MessageBoxA(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType);
#define MessageBox MessageBoxA

// --- Test API ------------------------------------------------------------------------------
// The next box (answers queue up, one per box) ends with that button as soon as it is shown.
void PxTestAnswerNextMessageBox(int nButtonId);
struct PxMessageBoxRecord {
  const char* pszCaption;  // valid until PxTestClearMessageBoxes
  const char* pszText;
  UINT uType;
  int nResult;  // 0 while the box is open
};
int PxTestMessageBoxCount();  // boxes shown since the last clear
BOOL PxTestGetMessageBox(int nIndex, PxMessageBoxRecord* pRecord);
void PxTestClearMessageBoxes();  // forgets the boxes and any queued answers
