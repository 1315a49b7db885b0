// CWnd: the window procedure, the message map dispatch, command and notification routing,
// and the reflection of control notifications to the control's own object.
#include "platform/framework/window/wnd.h"

#include "platform/framework/window/internal/cmd_ui_test.h"
#include "platform/framework/window/internal/thread_state.h"

// Carries a window message from Windows to the CWnd object attached to the window, and offers
// control notifications to the control's own object before the parent's command routing.
// AfxCallWndProc records the message in the thread state, then WindowProc tries OnWndMsg and falls
// back to DefWindowProc when nothing claims it. Default() and the reflection methods take no
// message of their own but read that record, so they depend on it still holding the message being
// handled. A window with no permanent object gets the system's default processing.
LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
  CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
  if (!pWnd) return ::DefWindowProc(hWnd, nMsg, wParam, lParam);
  return AfxCallWndProc(pWnd, hWnd, nMsg, wParam, lParam);
}

LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
  px::FrameworkThreadState& state = px::ThreadState();
  // The current message of the thread for Default() and GetCurrentMessage(); nested sends
  // save and restore it (its time and point are filled in when asked for).
  struct CurrentMessage {
    // A reference, so the destructor writes into the thread's record itself; the other four
    // members are copies taken before the record is overwritten below.
    MSG& current;
    HWND hWnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    // Without this restore, a handler that sends another message and then calls Default() would
    // run the default processing of the inner message.
    ~CurrentMessage() {
      current.hwnd = hWnd;
      current.message = message;
      current.wParam = wParam;
      current.lParam = lParam;
    }
  } saved{state.lastSentMsg, state.lastSentMsg.hwnd, state.lastSentMsg.message, state.lastSentMsg.wParam,
          state.lastSentMsg.lParam};
  state.lastSentMsg.hwnd = hWnd;
  state.lastSentMsg.message = nMsg;
  state.lastSentMsg.wParam = wParam;
  state.lastSentMsg.lParam = lParam;

  LRESULT lResult = pWnd->WindowProc(nMsg, wParam, lParam);

  // A WM_NCDESTROY handler that did not call the base class left the object attached to a
  // dead window: detach it and tell it, as CWnd::OnNcDestroy would.
  if (nMsg == WM_NCDESTROY && CWnd::FromHandlePermanent(hWnd) == pWnd) {
    if (pWnd->m_pfnSuper) ::SetWindowLongPtr(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(pWnd->m_pfnSuper));
    pWnd->m_pfnSuper = nullptr;
    pWnd->Detach();
    // Must stay last, because an override may delete the object.
    pWnd->PostNcDestroy();
  }
  return lResult;
}

// Fills in time and point on request and returns the thread's own record, so the next dispatched
// message overwrites what the pointer shows.
const MSG* CWnd::GetCurrentMessage() {
  MSG& msg = px::ThreadState().lastSentMsg;
  msg.time = static_cast<DWORD>(::GetMessageTime());
  DWORD dwPos = ::GetMessagePos();
  // The coordinates are signed 16-bit halves: a low word of 0xFFFF is x = -1, as happens on a
  // monitor left of the primary one.
  msg.pt = POINT{GET_X_LPARAM(dwPos), GET_Y_LPARAM(dwPos)};
  return &msg;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT lResult = 0;
  if (!OnWndMsg(message, wParam, lParam, &lResult)) lResult = DefWindowProc(message, wParam, lParam);
  return lResult;
}

// A subclassed window continues with the procedure it had before, which holds the control's
// built-in behaviour.
LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (m_pfnSuper) return ::CallWindowProc(m_pfnSuper, m_hWnd, message, wParam, lParam);
  return ::DefWindowProc(m_hWnd, message, wParam, lParam);
}

// Replays the message as it was recorded, so a handler that changes its by-value arguments does
// not change what the default processing sees.
LRESULT CWnd::Default() {
  const MSG& msg = px::ThreadState().lastSentMsg;
  return DefWindowProc(msg.message, msg.wParam, msg.lParam);
}

// FALSE means unhandled and leaves *pResult untouched; WindowProc then runs the default
// processing.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  LRESULT lResult = 0;
  if (message == WM_COMMAND) {
    if (!OnCommand(wParam, lParam)) return FALSE;
    lResult = 1;
  } else if (message == WM_NOTIFY) {
    auto* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
    // OnNotify uses the header and its window without checking them, so a null in either counts as
    // unhandled here.
    if (!pNMHDR || !pNMHDR->hwndFrom || !OnNotify(wParam, lParam, &lResult)) return FALSE;
  } else {
    const AFX_MSGMAP_ENTRY* pEntry = FindMessageEntry(message, 0, 0);
    // The seven WM_CTLCOLOR* messages share the ON_WM_CTLCOLOR entry.
    if (!pEntry && message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
      pEntry = FindMessageEntry(WM_CTLCOLOR, 0, 0);
    }
    if (!pEntry) return FALSE;
    AFX_MSGCALL call = {message, wParam, lParam, 0, nullptr};
    lResult = pEntry->pfnThunk(this, call);
  }
  if (pResult) *pResult = lResult;
  return TRUE;
}

// A null control handle means a menu item or accelerator; otherwise the high word of wParam is the
// control's notification code.
BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  UINT nID = LOWORD(wParam);
  HWND hWndCtrl = reinterpret_cast<HWND>(lParam);
  int nCode = HIWORD(wParam);
  if (!hWndCtrl) {
    // A menu item or accelerator: a command that became disabled since is dropped.
    if (nID == 0) return FALSE;
    px::CTestCmdUI state;
    state.m_nID = nID;
    OnCmdMsg(nID, static_cast<int>(CN_UPDATE_COMMAND_UI), &state, nullptr);
    // TRUE marks the disabled command as handled, so neither its handler nor the default
    // processing runs.
    if (!state.m_bEnabled) return TRUE;
    // The high word is 0 for a menu item and 1 for an accelerator; both are routed under the same
    // code.
    nCode = CN_COMMAND;
  } else {
    // A window in the middle of UpdateData ignores what its controls say meanwhile.
    if (px::ThreadState().hWndLockoutNotify == m_hWnd) return TRUE;
    // A control's notification goes to the control's own object first.
    if (ReflectLastMsg(hWndCtrl)) return TRUE;
    if (nID == 0) return FALSE;
  }
  return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult) {
  auto* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
  HWND hWndCtrl = pNMHDR->hwndFrom;
  UINT nID = static_cast<UINT>(::GetDlgCtrlID(hWndCtrl));
  if (ReflectLastMsg(hWndCtrl, pResult)) return TRUE;
  AFX_NOTIFY notify = {pResult, pNMHDR};
  // The notification code keeps its low 16 bits and WM_NOTIFY goes in the high word: NM_CLICK (-2)
  // gives 0x004EFFFE, which keeps it apart from WM_COMMAND codes.
  return OnCmdMsg(nID, MAKELONG(pNMHDR->code, WM_NOTIFY), &notify, nullptr);
}

// Call it only while the parent's message is the recorded one. A control without a permanent
// object yields FALSE, and the parent goes on handling the message itself.
BOOL CWnd::ReflectLastMsg(HWND hWndChild, LRESULT* pResult) {
  CWnd* pWnd = FromHandlePermanent(hWndChild);
  return pWnd && pWnd->SendChildNotifyLastMsg(pResult);
}

BOOL CWnd::SendChildNotifyLastMsg(LRESULT* pResult) {
  const MSG& msg = px::ThreadState().lastSentMsg;
  return OnChildNotify(msg.message, msg.wParam, msg.lParam, pResult);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  return ReflectChildNotify(message, wParam, lParam, pResult);
}

// Offers a parent's message to this control's own message map. The added WM_REFLECT_BASE keeps a
// reflected WM_HSCROLL, say, distinct from a WM_HSCROLL sent to the control itself.
BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  LRESULT lResultLocal = 0;
  // Callers with no use for the result pass null, but the cases below write through the pointer
  // and the colour case reads it back.
  if (!pResult) pResult = &lResultLocal;
  switch (message) {
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_PARENTNOTIFY:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
      return CWnd::OnWndMsg(WM_REFLECT_BASE + message, wParam, lParam, pResult);
    case WM_COMMAND:
      // The id is 0 because the control is handling its own notification and needs no id to tell
      // itself from its siblings.
      if (CCmdTarget::OnCmdMsg(0, MAKELONG(HIWORD(wParam), WM_REFLECT_BASE + WM_COMMAND), nullptr, nullptr)) {
        *pResult = 1;
        return TRUE;
      }
      return FALSE;
    case WM_NOTIFY: {
      auto* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
      if (!pNMHDR) return FALSE;
      AFX_NOTIFY notify = {pResult, pNMHDR};
      return CCmdTarget::OnCmdMsg(0, MAKELONG(pNMHDR->code, WM_REFLECT_BASE + WM_NOTIFY), &notify, nullptr);
    }
    default:
      if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
        // The subtraction turns the message into a control type from 0 to 6: WM_CTLCOLORSTATIC,
        // 0x0138 - 0x0132, gives 6.
        AFX_CTLCOLOR ctl = {reinterpret_cast<HWND>(lParam), reinterpret_cast<HDC>(wParam), message - WM_CTLCOLORMSGBOX};
        // Only a brush answers the message; a null one lets the parent's default go on.
        return CWnd::OnWndMsg(WM_REFLECT_BASE + WM_CTLCOLOR, 0, reinterpret_cast<LPARAM>(&ctl), pResult) &&
               *pResult != 0;
      }
      return FALSE;
  }
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

// Offers the message to its target window first and then to each parent, until one consumes it. A
// thread message with a null hwnd skips the loop and returns FALSE.
BOOL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg) {
  for (HWND hWnd = pMsg->hwnd; hWnd; hWnd = ::GetParent(hWnd)) {
    CWnd* pWnd = FromHandlePermanent(hWnd);
    if (pWnd && pWnd->PreTranslateMessage(pMsg)) return TRUE;
    // Tested after the call, so the stop window also gets its turn.
    if (hWnd == hWndStop) break;
  }
  return FALSE;
}

// Each child receives the message before its own descendants do. With bOnlyPerm the object is
// called directly, bypassing the window's installed procedure.
void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep, BOOL bOnlyPerm) {
  for (HWND hWndChild = ::GetWindow(m_hWnd, GW_CHILD); hWndChild; hWndChild = ::GetWindow(hWndChild, GW_HWNDNEXT)) {
    if (bOnlyPerm) {
      if (CWnd* pWnd = FromHandlePermanent(hWndChild)) AfxCallWndProc(pWnd, hWndChild, message, wParam, lParam);
    } else {
      ::SendMessage(hWndChild, message, wParam, lParam);
    }
    if (bDeep && ::GetWindow(hWndChild, GW_CHILD)) {
      // Uses FromHandle even with bOnlyPerm, so permanent objects below a child that has none are
      // still reached.
      CWnd* pChild = FromHandle(hWndChild);
      pChild->SendMessageToDescendants(message, wParam, lParam, bDeep, bOnlyPerm);
    }
  }
}
