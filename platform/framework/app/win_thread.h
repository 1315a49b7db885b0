// CWinThread: a thread's message loop. Run pumps messages, lets the windows from a message's
// window up to the main window pre-translate it, and calls OnIdle when the queue runs dry
// (command-UI updates first, then freeing the thread's temporary objects).
#pragma once

#include "platform/framework/window/wnd.h"

// Sent to the main window and its descendants when the queue becomes idle: update command UI.
#define WM_IDLEUPDATECMDUI 0x0363

class CWinThread : public CCmdTarget {
  DECLARE_DYNAMIC(CWinThread)
 public:
  // The calling thread's thread object until it is destroyed.
  CWinThread();
  ~CWinThread() override;

  CWnd* m_pMainWnd = nullptr;    // its destruction ends the loop
  CWnd* m_pActiveWnd = nullptr;
  BOOL m_bAutoDelete = FALSE;
  MSG m_msgCur{};

  virtual CWnd* GetMainWnd() { return m_pMainWnd; }

  virtual BOOL InitInstance() { return FALSE; }
  // Runs the loop until WM_QUIT; returns ExitInstance().
  virtual int Run();
  // The exit code: the WM_QUIT's wParam.
  virtual int ExitInstance();
  virtual BOOL PreTranslateMessage(MSG* pMsg);
  // lCount counts the idle calls since the last message; FALSE when nothing is left to do.
  virtual BOOL OnIdle(LONG lCount);
  // Gets, pre-translates and dispatches one message; FALSE for WM_QUIT.
  virtual BOOL PumpMessage();
  // FALSE for messages that come by themselves (WM_PAINT, a mouse move to the same place):
  // they do not start another round of idle work.
  virtual BOOL IsIdleMessage(MSG* pMsg);

 private:
  POINT m_ptCursorLast{-1, -1};
  UINT m_nMsgLast = 0;
};

// The calling thread's CWinThread (the application on the main thread), or null.
CWinThread* AfxGetThread();
// The thread's main window, or null.
CWnd* AfxGetMainWnd();
