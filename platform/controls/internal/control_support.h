// What every standard control shares: its state object in the window's extra bytes, the
// control font, asking the parent for colors (WM_CTLCOLOR*), notifying it (WM_COMMAND), and
// the paint DC (the one WM_PAINT / WM_PRINTCLIENT hands over, or BeginPaint's).
#pragma once

#include <string>

#include "platform/graphics/gdi.h"
#include "platform/windows/user.h"

namespace px::controls {

// Each control class reserves this many extra bytes for the pointer to its state.
constexpr int kStateBytes = sizeof(void*);

template <class T>
T* StateOf(HWND hwnd) {
  return reinterpret_cast<T*>(GetWindowLongPtr(hwnd, 0));
}

// Made at WM_NCCREATE, deleted at WM_NCDESTROY.
template <class T>
T* AttachState(HWND hwnd) {
  T* pState = new T;
  SetWindowLongPtr(hwnd, 0, reinterpret_cast<LONG_PTR>(pState));
  return pState;
}

template <class T>
void DeleteState(HWND hwnd) {
  delete StateOf<T>(hwnd);
  SetWindowLongPtr(hwnd, 0, 0);
}

// The state for a message: made on WM_NCCREATE, null before it and after WM_NCDESTROY
// (which deletes it after the caller's last look: the caller calls DeleteState).
template <class T>
T* StateForMessage(HWND hwnd, UINT message) {
  if (message == WM_NCCREATE) return AttachState<T>(hwnd);
  return StateOf<T>(hwnd);
}

// True while hwnd still exists with the same state object: a parent may destroy a control
// while it answers one of the control's notifications.
template <class T>
bool StillAlive(HWND hwnd, const T* pState) {
  return IsWindow(hwnd) && StateOf<T>(hwnd) == pState;
}

// The font a control draws with when none was set with WM_SETFONT (WM_GETFONT still answers
// NULL then): the dialog face at 8 points.
HFONT DefaultControlFont();
inline HFONT FontOrDefault(HFONT hFont) { return hFont ? hFont : DefaultControlFont(); }

// The window a control talks to: its parent (the owner for a pop-up).
inline HWND NotifyTarget(HWND hwnd) { return GetParent(hwnd); }

// WM_COMMAND(MAKEWPARAM(id, code), hwnd) to hwndTarget. Returns whether hwnd survived it.
bool SendCommand(HWND hwnd, HWND hwndTarget, UINT code);

// Sends WM_CTLCOLOR* with the DC the control is about to draw with and returns the brush
// answered; the text color and background mode stay as the answer left them in the DC.
// Without a target (or a zero answer) the default colors are used.
HBRUSH AskCtlColor(HWND hwnd, HWND hwndTarget, UINT msg, HDC hdc);
bool IsHollowBrush(HBRUSH hbr);
// Fills rc with the brush unless it is hollow.
void FillWithBrush(HDC hdc, const RECT& rc, HBRUSH hbr);

// The DC of WM_PAINT: wParam's when one is given (nothing validated), else BeginPaint's.
// WM_PRINTCLIENT always carries one.
class PaintDC {
 public:
  PaintDC(HWND hwnd, UINT msg, WPARAM wParam);
  ~PaintDC();
  PaintDC(const PaintDC&) = delete;
  PaintDC& operator=(const PaintDC&) = delete;
  HDC hdc() const { return m_hdc; }

 private:
  HWND m_hwnd;
  HDC m_hdc;
  bool m_bBeginPaint = false;
  int m_nSaved = 0;
  PAINTSTRUCT m_ps = {};
};

// Text in the DC's colors, or embossed gray when disabled (the DC's state is kept).
void DrawControlText(HDC hdc, const char* pszText, RECT rc, UINT format, bool bEnabled);
int FontLineHeight(HDC hdc);

// The size of a bitmap (bBitmap) or an icon, and drawing it with its top-left corner at (x, y).
SIZE ImageSizeOf(HANDLE hImage, bool bBitmap);
void DrawImage(HDC hdc, int x, int y, HANDLE hImage, bool bBitmap);

// The text DefWindowProc keeps for the window (buttons and statics keep theirs there).
std::string WindowTextOf(HWND hwnd);
inline DWORD StyleOf(HWND hwnd) { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)); }
inline POINT PointOf(LPARAM lParam) { return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }
inline bool KeyDown(int vk) { return GetKeyState(vk) < 0; }

}  // namespace px::controls
