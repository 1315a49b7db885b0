// Attaches an object to the next window created on this thread, before that window's first
// message (WM_GETMINMAXINFO, WM_NCCREATE, a dialog's WM_SETFONT and WM_INITDIALOG), for as
// long as the hook object lives. Nested creations keep their own objects.
#pragma once

#include "platform/windows/user.h"

class CWnd;

namespace px {

class WindowCreateHook {
 public:
  explicit WindowCreateHook(CWnd* pWnd);
  ~WindowCreateHook();
  WindowCreateHook(const WindowCreateHook&) = delete;
  WindowCreateHook& operator=(const WindowCreateHook&) = delete;

  // Ends the hook; TRUE when the object met its window.
  BOOL Unhook();

 private:
  CWnd* m_pWnd;
  CWnd* m_pWndInitOuter;
  HHOOK m_hHook;
  BOOL m_bAttached = FALSE;
  bool m_bUnhooked = false;
};

}  // namespace px
