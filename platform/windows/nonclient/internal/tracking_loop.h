// The message pump shared by the non-client tracking loops (moving, sizing, scroll bars, the
// close button). It holds the mouse capture, hands the loop its mouse, keyboard and repeat-timer
// messages and dispatches everything else (painting, other timers, posted messages) meanwhile.
#pragma once

#include "platform/base/wintypes.h"
#include "platform/windows/messages.h"

namespace px {

class TrackingLoop {
 public:
  explicit TrackingLoop(HWND hwnd);
  ~TrackingLoop();
  TrackingLoop(const TrackingLoop&) = delete;
  TrackingLoop& operator=(const TrackingLoop&) = delete;

  // The next message for the loop. False when the loop must end without a button-up message:
  // the capture went elsewhere, the window is gone, WM_QUIT arrived (it is posted again), the
  // left button is up with nothing queued, or on the virtual clock nothing can arrive any more
  // (the test's idle script has finished).
  bool Next(MSG* pMsg);

  // A repeating timer whose WM_TIMER messages Next returns; starting again resets it.
  void StartRepeat(UINT uElapse);
  void StopRepeat();
  bool IsRepeatTick(const MSG& msg) const;

 private:
  bool IsForLoop(const MSG& msg) const;

  HWND m_hwnd;
  UINT_PTR m_repeatTimer = 0;
};

bool IsButtonUp(const MSG& msg);

}  // namespace px
