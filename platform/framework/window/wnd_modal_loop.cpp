// CWnd: the modal loop of dialogs and other windows that keep the user until they are done.
#include "platform/dialogs/dialog.h"
#include "platform/framework/window/wnd.h"
#include "platform/windows/menu.h"
#include "platform/windows/modal_loop.h"

int CWnd::RunModalLoop(DWORD dwFlags) {
  HWND hWnd = m_hWnd;
  m_nFlags |= WF_MODALLOOP | WF_CONTINUEMODAL;
  bool bShowOnIdle = (dwFlags & MLF_SHOWONIDLE) && !(GetStyle() & WS_VISIBLE);
  HWND hWndOwner = ::GetParent(hWnd);
  MSG msg;
  while (ContinueModal() && ::IsWindow(hWnd)) {
    if (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        ::PostQuitMessage(static_cast<int>(msg.wParam));  // for the loop outside
        EndModalLoop(IDCANCEL);
        break;
      }
      if (!WalkPreTranslateTree(hWnd, &msg)) {
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
      }
      continue;
    }
    if (bShowOnIdle) {
      bShowOnIdle = false;
      ShowWindow(SW_SHOWNORMAL);
      UpdateWindow();
      continue;
    }
    if (hWndOwner && !(dwFlags & MLF_NOIDLEMSG)) {
      ::SendMessage(hWndOwner, WM_ENTERIDLE, MSGF_DIALOGBOX, reinterpret_cast<LPARAM>(hWnd));
    }
    if (::GetQueueStatus(QS_ALLINPUT)) continue;
    if (!PxWaitForModalInput()) EndModalLoop(IDCANCEL);  // nothing can answer it any more
  }
  m_nFlags &= ~static_cast<DWORD>(WF_MODALLOOP | WF_CONTINUEMODAL);
  return m_nModalResult;
}

void CWnd::EndModalLoop(int nResult) {
  // The loop sees this after the message it is dispatching.
  m_nModalResult = nResult;
  m_nFlags &= ~static_cast<DWORD>(WF_CONTINUEMODAL);
}
