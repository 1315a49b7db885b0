// Device contexts of windows, each attached as both output and attribute context and given
// back in the destructor: CPaintDC (BeginPaint / EndPaint, for WM_PAINT), CClientDC (the
// client area) and CWindowDC (the whole window; of no window: the whole screen).
#pragma once

#include "platform/framework/window/wnd.h"

class CPaintDC : public CDC {
  DECLARE_DYNAMIC(CPaintDC)
 public:
  explicit CPaintDC(CWnd* pWnd);
  ~CPaintDC() override;

  PAINTSTRUCT m_ps{};

 protected:
  HWND m_hWnd = nullptr;
};

class CClientDC : public CDC {
  DECLARE_DYNAMIC(CClientDC)
 public:
  explicit CClientDC(CWnd* pWnd);  // null: the screen
  ~CClientDC() override;

 protected:
  HWND m_hWnd = nullptr;
};

class CWindowDC : public CDC {
  DECLARE_DYNAMIC(CWindowDC)
 public:
  explicit CWindowDC(CWnd* pWnd);  // null: the whole screen, across all windows
  ~CWindowDC() override;

 protected:
  HWND m_hWnd = nullptr;
};
