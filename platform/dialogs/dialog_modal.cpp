// Modal dialogs: the owner is disabled while the dialog's own loop runs until EndDialog.
#include "platform/dialogs/dialog.h"
#include "platform/dialogs/internal/dialog_state.h"
#include "platform/dialogs/internal/modal_loop.h"
#include "platform/resources/resources.h"
#include "platform/windows/user.h"

namespace px {

// Runs a dialog as a nested message loop while its owner is disabled. The DialogBox functions note
// the owner and focus, create the dialog and pass it to RunModal, which calls this loop and
// afterwards restores everything. EndDialog destroys nothing: it stores the result in the
// DialogState and hides the window, and the loop returns that result on its next pass. A dialog
// destroyed without EndDialog gives -1.
INT_PTR RunModalLoop(HWND hDlg, HWND hwndOwner, UINT msgfIdle) {
  MSG msg;
  for (;;) {
    // Fetched anew on each pass, because a dispatched message may have destroyed the dialog and
    // its state.
    DialogState* pState = DialogStateOf(hDlg);
    if (!IsWindow(hDlg) || !pState) return -1;
    if (pState->bEnded) return pState->result;
    if (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        PostQuitMessage(static_cast<int>(msg.wParam));  // for the loop outside
        // The next pass sees bEnded and returns before PeekMessage could take the reposted WM_QUIT
        // again.
        EndDialog(hDlg, IDCANCEL);
        continue;
      }
      // When this returns TRUE the message has been dealt with, dispatching included; doing it
      // again would deliver it twice.
      if (!IsDialogMessageA(hDlg, &msg)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
      }
      continue;
    }
    if (hwndOwner && !(GetWindowLong(hDlg, GWL_STYLE) & DS_NOIDLEMSG))
      SendMessage(hwndOwner, WM_ENTERIDLE, msgfIdle, reinterpret_cast<LPARAM>(hDlg));
    // The owner's WM_ENTERIDLE handler may have queued something, which has to be handled before
    // waiting.
    if (GetQueueStatus(QS_ALLINPUT)) continue;
    if (!PxWaitForModalInput()) EndDialog(hDlg, IDCANCEL);  // nothing can answer it any more
  }
}

INT_PTR RunModal(HWND hDlg, HWND hwndOwner, HWND hwndFocusBefore, UINT msgfIdle) {
  if (!hDlg) return -1;
  // An owner that was already disabled, for example by an outer modal dialog, stays disabled
  // afterwards.
  bool bOwnerWasEnabled = hwndOwner && IsWindowEnabled(hwndOwner);
  if (bOwnerWasEnabled) EnableWindow(hwndOwner, FALSE);
  if (IsWindow(hDlg) && !IsWindowVisible(hDlg)) ShowWindow(hDlg, SW_SHOWNORMAL);
  INT_PTR result = RunModalLoop(hDlg, hwndOwner, msgfIdle);
  // The owner comes back before the dialog goes, so activation returns to it.
  if (bOwnerWasEnabled && IsWindow(hwndOwner)) EnableWindow(hwndOwner, TRUE);
  if (IsWindow(hDlg)) DestroyWindow(hDlg);
  if (hwndOwner && IsWindow(hwndOwner)) SetActiveWindow(hwndOwner);
  // Comes after the activation, which can itself move the focus.
  if (hwndFocusBefore && IsWindow(hwndFocusBefore) && IsWindowEnabled(hwndFocusBefore)) SetFocus(hwndFocusBefore);
  return result;
}

HWND ModalOwnerOf(HWND hWndParent) {
  // The parent may be a control; the whole top-level window has to be disabled.
  return hWndParent && IsWindow(hWndParent) ? GetAncestor(hWndParent, GA_ROOT) : nullptr;
}

}  // namespace px

INT_PTR DialogBoxIndirectParamA(HINSTANCE hInstance, LPCDLGTEMPLATE hDialogTemplate, HWND hWndParent,
                                DLGPROC lpDialogFunc, LPARAM dwInitParam) {
  HWND hwndOwner = px::ModalOwnerOf(hWndParent);
  // Read before the dialog exists, since creating it moves the focus.
  HWND hwndFocus = GetFocus();
  HWND hDlg = CreateDialogIndirectParamA(hInstance, hDialogTemplate, hwndOwner, lpDialogFunc, dwInitParam);
  return px::RunModal(hDlg, hwndOwner, hwndFocus, MSGF_DIALOGBOX);
}

INT_PTR DialogBoxParamA(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hWndParent, DLGPROC lpDialogFunc,
                        LPARAM dwInitParam) {
  HWND hwndOwner = px::ModalOwnerOf(hWndParent);
  HWND hwndFocus = GetFocus();
  HWND hDlg = CreateDialogParamA(hInstance, lpTemplateName, hwndOwner, lpDialogFunc, dwInitParam);
  return px::RunModal(hDlg, hwndOwner, hwndFocus, MSGF_DIALOGBOX);
}

BOOL EndDialog(HWND hDlg, INT_PTR nResult) {
  px::DialogState* pState = px::DialogStateOf(hDlg);
  // A window without a dialog state gives FALSE. Calling again before the loop looks replaces the
  // result.
  if (!pState) return FALSE;
  pState->bEnded = true;
  pState->result = nResult;
  // A modeless dialog is only hidden; a modal one is destroyed when its loop sees this.
  ShowWindow(hDlg, SW_HIDE);
  return TRUE;
}
