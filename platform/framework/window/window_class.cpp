#include "platform/framework/window/window_class.h"

#include <cstdio>
#include <mutex>
#include <set>
#include <string>

#include "platform/framework/app/win_app.h"
#include "platform/windows/user.h"

namespace {

// Registers the class unless one of that name exists already.
BOOL RegisterOnce(LPCTSTR lpszClassName, UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon) {
  WNDCLASS wc = {};
  HINSTANCE hInstance = AfxGetInstanceHandle();
  if (::GetClassInfo(hInstance, lpszClassName, &wc)) return TRUE;
  wc.style = nClassStyle;
  wc.lpfnWndProc = &::DefWindowProc;  // the creation hook subclasses every window to AfxWndProc
  wc.hInstance = hInstance;
  wc.hCursor = hCursor;
  wc.hbrBackground = hbrBackground;
  wc.hIcon = hIcon;
  wc.lpszClassName = lpszClassName;
  return ::RegisterClass(&wc) != 0;
}

}  // namespace

BOOL AfxDeferRegisterClass(LONG fToRegister) {
  if (fToRegister & AFX_WND_REG) {
    if (!RegisterOnce(AFX_WND, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, ::LoadCursor(nullptr, IDC_ARROW), nullptr,
                      nullptr)) {
      return FALSE;
    }
  }
  return TRUE;
}

LPCTSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon) {
  char szName[96];
  std::snprintf(szName, sizeof szName, "Afx:%p:%x:%p:%p:%p", static_cast<void*>(AfxGetInstanceHandle()), nClassStyle,
                static_cast<void*>(hCursor), static_cast<void*>(hbrBackground), static_cast<void*>(hIcon));
  // Names are kept for good: callers hold on to the pointer as MFC programs do.
  static std::mutex mutex;
  static std::set<std::string>* names = new std::set<std::string>;
  std::lock_guard lock(mutex);
  const std::string& name = *names->insert(szName).first;
  return RegisterOnce(name.c_str(), nClassStyle, hCursor, hbrBackground, hIcon) ? name.c_str() : nullptr;
}
