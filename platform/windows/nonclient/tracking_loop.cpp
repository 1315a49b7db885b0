/*
 * Runs a modal message loop while the mouse is held: the constructor takes the capture, Next
 * returns mouse, key and repeat-timer messages and dispatches the others, and the destructor stops
 * the timer and gives the capture back. The capture also marks that tracking goes on, so losing it
 * ends the loop.
 */
#include "platform/windows/nonclient/internal/tracking_loop.h"

#include "platform/windows/focus.h"
#include "platform/windows/internal/key_state_table.h"
#include "platform/windows/internal/message_queue_state.h"
#include "platform/windows/key_state.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/modal_loop.h"
#include "platform/windows/timer.h"
#include "platform/windows/window.h"

namespace px {

TrackingLoop::TrackingLoop(HWND hwnd) : m_hwnd(hwnd) { SetCapture(hwnd); }

TrackingLoop::~TrackingLoop() {
  StopRepeat();
  // Another window may have taken the capture meanwhile; releasing it then would break that
  // window's tracking.
  if (GetCapture() == m_hwnd) ReleaseCapture();
}

void TrackingLoop::StartRepeat(UINT uElapse) {
  StopRepeat();
  // A timer without a window: its ticks carry a null hwnd and the returned id, which IsRepeatTick
  // matches.
  m_repeatTimer = SetTimer(nullptr, 0, uElapse, nullptr);
}

void TrackingLoop::StopRepeat() {
  if (m_repeatTimer) KillTimer(nullptr, m_repeatTimer);
  m_repeatTimer = 0;
}

bool TrackingLoop::IsRepeatTick(const MSG& msg) const {
  return m_repeatTimer != 0 && msg.message == WM_TIMER && msg.hwnd == nullptr && msg.wParam == m_repeatTimer;
}

bool TrackingLoop::IsForLoop(const MSG& msg) const {
  if (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST) return true;
  if (msg.message >= WM_NCMOUSEMOVE && msg.message <= WM_NCMBUTTONDBLCLK) return true;
  if (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST) return true;
  return IsRepeatTick(msg);
}

bool TrackingLoop::Next(MSG* pMsg) {
  for (;;) {
    // Checked again on every pass, since a dispatched message can destroy the window or move the
    // capture.
    if (!IsWindow(m_hwnd) || GetCapture() != m_hwnd) return false;
    if (PeekMessage(pMsg, nullptr, 0, 0, PM_REMOVE)) {
      if (pMsg->message == WM_QUIT) {
        // Posted again so that the outer message loop also sees the quit.
        PostQuitMessage(static_cast<int>(pMsg->wParam));
        return false;
      }
      if (IsForLoop(*pMsg)) return true;
      TranslateMessage(pMsg);
      DispatchMessage(pMsg);
      continue;
    }
    // A release is queued when it happens: a button that is up with nothing queued went up
    // where this loop could not see it (another application, a lost event).
    if (!(PxAsyncKeyBits(VK_LBUTTON) & 0x80)) return false;
    if (!PxWaitForModalInput()) return false;
  }
}

bool IsButtonUp(const MSG& msg) { return msg.message == WM_LBUTTONUP || msg.message == WM_NCLBUTTONUP; }

}  // namespace px
