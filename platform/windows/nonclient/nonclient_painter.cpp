/*
 * Paints the frame, caption, menu bar and scroll bars of a window from its current state. Each
 * paint function looks the window up, lays it out with its corner at (0, 0), takes a window DC
 * clipped to exclude the client area, and releases it when done. What shows as pressed comes from
 * one record in the current WindowSystem, and the activation flag from a window property. Setting
 * either one draws nothing, so callers store the state first and then ask for a repaint.
 */
#include "platform/windows/nonclient/internal/nonclient_painter.h"

#include "platform/graphics/gdi.h"
#include "platform/windows/focus.h"
#include "platform/windows/internal/window_system.h"
#include "platform/windows/internal/menu_bar.h"
#include "platform/windows/internal/window_icon.h"
#include "platform/windows/nonclient/internal/frame_painter.h"
#include "platform/windows/nonclient/internal/scroll_bar_painter.h"
#include "platform/windows/paint.h"
#include "platform/windows/window.h"

namespace px {

namespace {

const NcPressState& Pressed() { return WindowSystem::Current().ncPress; }

// The caption's activation travels as a window property, so it lives and dies with the window.
constexpr const char* kActiveProp = "PellixNcActive";
// Both values are nonzero because GetProp returns null for a property that was never set; a stored
// "inactive" thus stays distinct from "nothing stored".
constexpr ULONG_PTR kPropActive = 1;
constexpr ULONG_PTR kPropInactive = 2;

FramePaintState FrameStateOf(const WindowObject& wnd) {
  FramePaintState state;
  state.bActive = IsNcActive(wnd.hwnd);
  // Borrows the window's own text buffer, so the state must be used before that text changes.
  state.pszTitle = wnd.text.c_str();
  state.bClosePressed = Pressed().hwnd == wnd.hwnd && Pressed().bClosePressed;
  state.hIcon = CaptionIcon(&wnd);
  return state;
}

// A window DC that leaves the client area alone.
HDC GetFrameDC(const WindowObject& wnd, const FrameLayout& layout) {
  HDC hdc = GetWindowDC(wnd.hwnd);
  // The rectangle is taken as window coordinates, so the layout must come from WindowFrameLayout,
  // not from one built over the screen rectangle.
  if (hdc) ExcludeClipRect(hdc, layout.rcClient.left, layout.rcClient.top, layout.rcClient.right, layout.rcClient.bottom);
  return hdc;
}

}  // namespace

void SetNcPressState(const NcPressState& state) { WindowSystem::Current().ncPress = state; }
const NcPressState& GetNcPressState() { return Pressed(); }

FrameLayout WindowFrameLayout(const WindowObject& wnd) {
  const RECT& rcScreen = wnd.rcWindowScreen;
  // A window at (100, 50)-(400, 250) on screen is laid out over (0, 0)-(300, 200).
  RECT rcWindow = {0, 0, rcScreen.right - rcScreen.left, rcScreen.bottom - rcScreen.top};
  return ComputeFrameLayout(wnd.dwStyle, wnd.dwExStyle, rcWindow, MenuBarOf(wnd));
}

ScrollBarGeometry WindowScrollBarGeometry(const WindowObject& wnd, const FrameLayout& layout, int nBar) {
  bool vertical = nBar == SB_VERT;
  const SCROLLINFO& si = wnd.scroll[vertical ? SB_VERT : SB_HORZ];
  // During a thumb drag on this very bar the thumb is placed at nTrackPos; otherwise it is placed
  // at nPos.
  bool tracking = Pressed().hwnd == wnd.hwnd && Pressed().nBar == nBar && Pressed().bThumbDrag;
  // A bar counts as disabled, and so loses its thumb, only when both arrow bits are set; with one
  // arrow disabled the thumb remains.
  bool enabled = (wnd.scrollArrowsDisabled[vertical ? SB_VERT : SB_HORZ] & ESB_DISABLE_BOTH) != ESB_DISABLE_BOTH;
  return ComputeScrollBarGeometry(vertical ? layout.rcVScroll : layout.rcHScroll, vertical, si,
                                  tracking ? si.nTrackPos : si.nPos, enabled);
}

bool IsNcActive(HWND hwnd) {
  auto value = reinterpret_cast<ULONG_PTR>(GetProp(hwnd, kActiveProp));
  if (value == kPropActive) return true;
  if (value == kPropInactive) return false;
  return hwnd && GetActiveWindow() == hwnd;
}

void SetNcActive(HWND hwnd, bool bActive) {
  SetProp(hwnd, kActiveProp, reinterpret_cast<HANDLE>(bActive ? kPropActive : kPropInactive));
}

void PaintNonClient(HWND hwnd, HRGN hrgnUpdate) {
  WindowObject* wnd = LookupWindow(hwnd);
  if (!wnd || !IsShownOnScreen(wnd)) return;
  FrameLayout layout = WindowFrameLayout(*wnd);
  HDC hdc = GetFrameDC(*wnd, layout);
  if (!hdc) return;
  if (hrgnUpdate && hrgnUpdate != reinterpret_cast<HRGN>(1)) {
    // Works on a copy, since OffsetRgn changes a region in place and the caller's must stay in
    // screen coordinates. CombineRgn needs an existing destination, hence the empty region. If the
    // copy fails, the clip is not narrowed and the whole frame is painted.
    HRGN clip = CreateRectRgn(0, 0, 0, 0);
    if (clip && CombineRgn(clip, hrgnUpdate, nullptr, RGN_COPY) != ERROR) {
      OffsetRgn(clip, -wnd->rcWindowScreen.left, -wnd->rcWindowScreen.top);
      // RGN_AND intersects with the clip already set, so the client area stays excluded.
      ExtSelectClipRgn(hdc, clip, RGN_AND);
    }
    if (clip) DeleteObject(clip);
  }
  PaintFrame(hdc, layout, wnd->dwStyle, FrameStateOf(*wnd));
  if (!IsRectEmpty(&layout.rcMenuBar)) PaintMenuBar(hwnd, hdc, layout.rcMenuBar);
  for (int nBar : {SB_HORZ, SB_VERT}) {
    if (!(nBar == SB_VERT ? layout.bVScroll : layout.bHScroll)) continue;
    ScrollBarPart pressed = Pressed().hwnd == hwnd && Pressed().nBar == nBar ? Pressed().part : ScrollBarPart::kNone;
    PaintScrollBar(hdc, WindowScrollBarGeometry(*wnd, layout, nBar), wnd->scrollArrowsDisabled[nBar], pressed);
  }
  ReleaseDC(hwnd, hdc);
}

void PaintNcCaption(HWND hwnd) {
  WindowObject* wnd = LookupWindow(hwnd);
  if (!wnd || !IsShownOnScreen(wnd)) return;
  FrameLayout layout = WindowFrameLayout(*wnd);
  if (!layout.bCaption) return;
  HDC hdc = GetFrameDC(*wnd, layout);
  if (!hdc) return;
  PaintCaption(hdc, layout, wnd->dwStyle, FrameStateOf(*wnd));
  ReleaseDC(hwnd, hdc);
}

void PaintNcScrollBar(HWND hwnd, int nBar) {
  WindowObject* wnd = LookupWindow(hwnd);
  // The bar number is checked here because it indexes the window's per-bar arrays below.
  if (!wnd || !IsShownOnScreen(wnd) || (nBar != SB_HORZ && nBar != SB_VERT)) return;
  FrameLayout layout = WindowFrameLayout(*wnd);
  if (!(nBar == SB_VERT ? layout.bVScroll : layout.bHScroll)) return;
  HDC hdc = GetFrameDC(*wnd, layout);
  if (!hdc) return;
  ScrollBarPart pressed = Pressed().hwnd == hwnd && Pressed().nBar == nBar ? Pressed().part : ScrollBarPart::kNone;
  PaintScrollBar(hdc, WindowScrollBarGeometry(*wnd, layout, nBar), wnd->scrollArrowsDisabled[nBar], pressed);
  ReleaseDC(hwnd, hdc);
}

}  // namespace px
