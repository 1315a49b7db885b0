/*
 * Runs a thread's message loop, alternating between idle work while the queue is empty and pumping
 * until it is empty again. The first CWinThread constructed on a thread registers in the
 * per-thread state that AfxGetThread and AfxGetMainWnd read. Run, PumpMessage and ExitInstance
 * share m_msgCur: each peek or get overwrites it, and the exit code is taken from it.
 */
#include "platform/framework/app/win_thread.h"

#include "platform/framework/handle_map.h"
#include "platform/framework/window/internal/thread_state.h"

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)

CWinThread::CWinThread() {
  px::FrameworkThreadState& state = px::ThreadState();
  if (!state.pThread) state.pThread = this;
}

CWinThread::~CWinThread() {
  px::FrameworkThreadState& state = px::ThreadState();
  if (state.pThread == this) state.pThread = nullptr;
}

CWinThread* AfxGetThread() { return px::ThreadState().pThread; }

CWnd* AfxGetMainWnd() {
  CWinThread* pThread = AfxGetThread();
  return pThread ? pThread->GetMainWnd() : nullptr;
}

int CWinThread::Run() {
  BOOL bIdle = TRUE;
  LONG lIdleCount = 0;
  for (;;) {
    // PM_NOREMOVE leaves the message queued for PumpMessage. With the base OnIdle, calls 0 and 1
    // run, the second returns FALSE, and PumpMessage then waits in GetMessage.
    while (bIdle && !::PeekMessage(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE)) {
      if (!OnIdle(lIdleCount++)) bIdle = FALSE;
    }
    do {
      if (!PumpMessage()) return ExitInstance();
      if (IsIdleMessage(&m_msgCur)) {
        bIdle = TRUE;
        lIdleCount = 0;
      }
    } while (::PeekMessage(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE));
  }
}

// Run calls this while m_msgCur still holds WM_QUIT, so PostQuitMessage(3) gives 3.
int CWinThread::ExitInstance() { return static_cast<int>(m_msgCur.wParam); }

BOOL CWinThread::PumpMessage() {
  if (!::GetMessage(&m_msgCur, nullptr, 0, 0)) return FALSE;
  // Nothing arrived (a wait on the virtual clock): only a round of the loop.
  if (m_msgCur.message == WM_NULL && !m_msgCur.hwnd) return TRUE;
  if (!PreTranslateMessage(&m_msgCur)) {
    ::TranslateMessage(&m_msgCur);
    ::DispatchMessage(&m_msgCur);
  }
  return TRUE;
}

BOOL CWinThread::PreTranslateMessage(MSG* pMsg) {
  CWnd* pMainWnd = GetMainWnd();
  if (CWnd::WalkPreTranslateTree(AfxHwndOf(pMainWnd), pMsg)) return TRUE;
  // A message of another top-level window (a modeless dialog) still gets the main window's
  // pre-translation (its accelerators).
  if (pMainWnd && pMainWnd->m_hWnd && pMsg->hwnd) {
    HWND hWndTop = pMsg->hwnd;
    for (HWND hWnd = pMsg->hwnd; hWnd; hWnd = ::GetParent(hWnd)) hWndTop = hWnd;
    if (hWndTop != pMainWnd->m_hWnd) return pMainWnd->PreTranslateMessage(pMsg);
  }
  return FALSE;
}

BOOL CWinThread::OnIdle(LONG lCount) {
  // The first idle call updates command UI and returns TRUE to ask for a second, which frees
  // temporary objects through the lock/unlock pair and ends the round.
  if (lCount <= 0) {
    CWnd* pMainWnd = m_pMainWnd;
    if (pMainWnd && pMainWnd->m_hWnd && pMainWnd->IsWindowVisible()) {
      AfxCallWndProc(pMainWnd, pMainWnd->m_hWnd, WM_IDLEUPDATECMDUI, TRUE, 0);
      pMainWnd->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
    }
  } else {
    AfxLockTempMaps();
    AfxUnlockTempMaps();
  }
  return lCount < 1;
}

BOOL CWinThread::IsIdleMessage(MSG* pMsg) {
  if (pMsg->message == WM_MOUSEMOVE || pMsg->message == WM_NCMOUSEMOVE) {
    // Position and message kind must both match: a second WM_MOUSEMOVE at (10,20) is ignored, but
    // a WM_NCMOUSEMOVE there counts.
    bool bSame = m_ptCursorLast.x == pMsg->pt.x && m_ptCursorLast.y == pMsg->pt.y && pMsg->message == m_nMsgLast;
    m_ptCursorLast = pMsg->pt;
    m_nMsgLast = pMsg->message;
    return !bSame;
  }
  return pMsg->message != WM_PAINT && pMsg->message != WM_NULL;
}
