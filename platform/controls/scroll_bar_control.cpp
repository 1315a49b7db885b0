// The "ScrollBar" class, drawn and laid out by the window scroll bars' code.
//
//   press on an arrow or the track   that scroll at once, then repeated on a timer while the
//                                     pointer stays on the part; the release ends it
//   press on the thumb               the thumb follows the pointer (SB_THUMBTRACK), the
//                                     release sends SB_THUMBPOSITION
//   every press and key ends with SB_ENDSCROLL
// A size box (SBS_SIZEBOX, SBS_SIZEGRIP) shows the sizing grip; a press on it sizes its
// top-level window by the bottom-right corner, as the frame's corner would.
#include "platform/controls/scroll_bar_control.h"

#include <algorithm>

#include "platform/controls/internal/control_support.h"
#include "platform/windows/nonclient/scroll_bar_parts.h"

namespace px::controls {
namespace {

constexpr UINT_PTR kRepeatTimer = 1;
constexpr UINT kFirstRepeatMs = 300;  // as the window scroll bars
constexpr UINT kRepeatMs = 50;

// A press is under way exactly while trackPart is not PX_SBP_NONE. grabOffset and trackPos matter
// for the thumb; bFirstRepeat drives the timer of arrow and track presses.
struct ScrollBarState {
  SCROLLINFO si = {sizeof(SCROLLINFO), SIF_ALL, 0, 100, 0, 0, 0};
  UINT arrowsDisabled = ESB_ENABLE_BOTH;
  int trackPart = PX_SBP_NONE;  // the part held down
  bool bPressedShown = false;
  int grabOffset = 0;
  int trackPos = 0;
  bool bFirstRepeat = true;
  POINT ptPointer = {};
};

bool IsVertical(HWND hwnd) { return (StyleOf(hwnd) & SBS_VERT) != 0; }
bool IsSizeBox(HWND hwnd) { return (StyleOf(hwnd) & (SBS_SIZEBOX | SBS_SIZEGRIP)) != 0; }

// SBS_SIZEBOXBOTTOMRIGHTALIGN / SBS_SIZEBOXTOPLEFTALIGN: the box takes the system size in that
// corner of the rectangle it was made with.
void AlignSizeBox(HWND hwnd, const CREATESTRUCT& cs) {
  DWORD dwStyle = StyleOf(hwnd);
  // Without either alignment style the box keeps the rectangle it was created with.
  if (!(dwStyle & (SBS_SIZEBOXBOTTOMRIGHTALIGN | SBS_SIZEBOXTOPLEFTALIGN))) return;
  int cx = GetSystemMetrics(SM_CXVSCROLL), cy = GetSystemMetrics(SM_CYHSCROLL);
  int x = cs.x, y = cs.y;
  if (dwStyle & SBS_SIZEBOXBOTTOMRIGHTALIGN) {
    // Moves the box so that its far corner stays put: made at 0 with width 100 and a system width
    // of 17, it starts at 83. The top-left style changes the size only.
    x = cs.x + cs.cx - cx;
    y = cs.y + cs.cy - cy;
  }
  SetWindowPos(hwnd, nullptr, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

// The grip: three pairs of diagonal lines, light over dark, in the bottom-right corner.
void PaintSizeGrip(HDC hdc, const RECT& rc) {
  int size = std::min(rc.right - rc.left, rc.bottom - rc.top);
  int nSaved = SaveDC(hdc);
  HPEN hpenLight = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_3DHIGHLIGHT));
  HPEN hpenDark = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_3DSHADOW));
  // Each pair sits 4 pixels further from the corner, and the loop stops when a pair no longer
  // fits. A 16-pixel box gets pairs at 3, 7 and 11.
  for (int offset = 3; offset + 1 < size; offset += 4) {
    for (int line = 0; line < 2; ++line) {
      SelectObject(hdc, line == 0 ? hpenLight : hpenDark);
      int d = offset + line;
      MoveToEx(hdc, rc.right - 1, rc.bottom - 1 - d, nullptr);
      LineTo(hdc, rc.right - 1 - d, rc.bottom - 1);
    }
  }
  // Restoring the DC takes the pens out of it, which has to happen before they are deleted.
  RestoreDC(hdc, nSaved);
  DeleteObject(hpenLight);
  DeleteObject(hpenDark);
}

void StartSizing(HWND hwnd, POINT ptClient) {
  HWND hwndTop = GetAncestor(hwnd, GA_ROOT);
  // Nothing to size when the box is itself top-level, or when its window has no sizing frame or is
  // maximized.
  if (!hwndTop || hwndTop == hwnd || !(GetWindowLong(hwndTop, GWL_STYLE) & WS_THICKFRAME) || IsZoomed(hwndTop)) return;
  POINT ptScreen = ptClient;
  ClientToScreen(hwnd, &ptScreen);
  // The low bits of an SC_SIZE command name the edge or corner, here the bottom-right; the point
  // goes along in screen coordinates.
  SendMessage(hwndTop, WM_SYSCOMMAND, SC_SIZE | WMSZ_BOTTOMRIGHT, MAKELPARAM(ptScreen.x, ptScreen.y));
}

RECT BarRect(HWND hwnd) {
  RECT rc;
  GetClientRect(hwnd, &rc);
  return rc;
}

bool IsEnabled(HWND hwnd, const ScrollBarState& state) {
  // Disabling both arrows disables the whole bar, thumb and track included.
  return IsWindowEnabled(hwnd) && state.arrowsDisabled != ESB_DISABLE_BOTH;
}

// During a drag the thumb is drawn and hit-tested at the drag position, while nPos stays what the
// owner last set. After the release it shows nPos again, so an owner that ignores the messages
// sees the thumb go back.
int ThumbPos(const ScrollBarState& state) { return state.trackPart == PX_SBP_THUMB ? state.trackPos : state.si.nPos; }

int PartAt(HWND hwnd, const ScrollBarState& state, POINT pt) {
  RECT rc = BarRect(hwnd);
  return PxScrollBarPartAt(&rc, IsVertical(hwnd), &state.si, ThumbPos(state), IsEnabled(hwnd, state), pt);
}

void Send(HWND hwnd, UINT code, int pos) {
  HWND hwndTarget = NotifyTarget(hwnd);
  if (!hwndTarget) return;
  // The message has only 16 bits for the position: 70000 arrives as 4464. For a larger range the
  // owner can ask for SIF_TRACKPOS while handling SB_THUMBTRACK.
  SendMessage(hwndTarget, IsVertical(hwnd) ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, static_cast<WORD>(pos)),
              reinterpret_cast<LPARAM>(hwnd));
}

UINT CodeOf(int part) {
  switch (part) {
    case PX_SBP_LINEUP: return SB_LINEUP;
    case PX_SBP_LINEDOWN: return SB_LINEDOWN;
    case PX_SBP_PAGEUP: return SB_PAGEUP;
    case PX_SBP_PAGEDOWN: return SB_PAGEDOWN;
    default: return SB_ENDSCROLL;
  }
}

bool PartEnabled(const ScrollBarState& state, int part) {
  // Up and left share one flag value, as do down and right, so these tests serve horizontal bars
  // too.
  if (part == PX_SBP_LINEUP) return !(state.arrowsDisabled & ESB_DISABLE_UP);
  if (part == PX_SBP_LINEDOWN) return !(state.arrowsDisabled & ESB_DISABLE_DOWN);
  return part != PX_SBP_NONE;
}

// Takes over only the fields named in fMask, so callers may leave the others zero. The result is
// the position after normalizing, which can differ from the one asked for.
int SetInfo(HWND hwnd, ScrollBarState* pState, const SCROLLINFO& si, bool bRedraw) {
  if (si.fMask & SIF_RANGE) {
    pState->si.nMin = si.nMin;
    pState->si.nMax = si.nMax;
  }
  if (si.fMask & SIF_PAGE) pState->si.nPage = si.nPage;
  if (si.fMask & SIF_POS) pState->si.nPos = si.nPos;
  PxNormalizeScrollInfo(&pState->si);
  if (bRedraw) InvalidateRect(hwnd, nullptr, FALSE);
  return pState->si.nPos;
}

void Paint(HWND hwnd, ScrollBarState* pState, HDC hdc) {
  RECT rc = BarRect(hwnd);
  HBRUSH hbr = AskCtlColor(hwnd, NotifyTarget(hwnd), WM_CTLCOLORSCROLLBAR, hdc);
  // The parent chose the brush in its own handler and may have destroyed the control there.
  if (!StillAlive(hwnd, pState)) return;
  if (IsSizeBox(hwnd)) {
    FillWithBrush(hdc, rc, GetSysColorBrush(COLOR_3DFACE));
    PaintSizeGrip(hdc, rc);
    return;
  }
  FillWithBrush(hdc, rc, hbr);
  UINT disabled = IsWindowEnabled(hwnd) ? pState->arrowsDisabled : ESB_DISABLE_BOTH;
  int pressed = pState->bPressedShown ? pState->trackPart : PX_SBP_NONE;
  PxPaintScrollBarParts(hdc, &rc, IsVertical(hwnd), &pState->si, ThumbPos(*pState), disabled, pressed);
}

// Records the press and captures the mouse, so that moves and the release arrive even outside the
// bar. A thumb press sends nothing until the pointer moves; any other part scrolls at once.
void BeginTracking(HWND hwnd, ScrollBarState* pState, POINT pt) {
  int part = PartAt(hwnd, *pState, pt);
  if (!IsEnabled(hwnd, *pState) || !PartEnabled(*pState, part)) return;
  if (StyleOf(hwnd) & WS_TABSTOP) SetFocus(hwnd);
  // Changing the focus runs other windows' handlers, which may destroy this one, so the state is
  // fetched again.
  if (!(pState = StateOf<ScrollBarState>(hwnd))) return;
  pState->trackPart = part;
  pState->bPressedShown = true;
  pState->ptPointer = pt;
  SetCapture(hwnd);
  InvalidateRect(hwnd, nullptr, FALSE);
  if (part == PX_SBP_THUMB) {
    RECT rc = BarRect(hwnd);
    pState->trackPos = pState->si.nPos;
    // Remembers where within the thumb it was grabbed: a thumb starting at 40 and pressed at 46
    // gives 6, so a pointer at 60 puts the start at 54 and the thumb does not jump.
    pState->grabOffset = (IsVertical(hwnd) ? pt.y : pt.x) - PxScrollBarThumbStart(&rc, IsVertical(hwnd), &pState->si, pState->trackPos);
    return;
  }
  pState->bFirstRepeat = true;
  SetTimer(hwnd, kRepeatTimer, kFirstRepeatMs, nullptr);
  // Sent last, with the timer already running: if the owner's handler ends the press, EndTracking
  // finds the timer to stop, and the state is not touched afterwards.
  Send(hwnd, CodeOf(part), 0);
}

void EndTracking(HWND hwnd, ScrollBarState* pState, bool bReleased) {
  int part = pState->trackPart;
  if (part == PX_SBP_NONE) return;
  // Copied out because the owner's handlers below may change or free the state.
  int trackPos = pState->trackPos;
  // Cleared before ReleaseCapture, whose WM_CAPTURECHANGED comes straight back into this function;
  // the nested call then returns at once and SB_ENDSCROLL goes out only once.
  pState->trackPart = PX_SBP_NONE;
  pState->bPressedShown = false;
  KillTimer(hwnd, kRepeatTimer);
  InvalidateRect(hwnd, nullptr, FALSE);
  if (GetCapture() == hwnd) ReleaseCapture();
  // When the capture is lost rather than released, the final position is withheld and only
  // SB_ENDSCROLL follows.
  if (part == PX_SBP_THUMB && bReleased) Send(hwnd, SB_THUMBPOSITION, trackPos);
  // The handler of SB_THUMBPOSITION may have destroyed the control.
  if (IsWindow(hwnd)) Send(hwnd, SB_ENDSCROLL, 0);
}

void Track(HWND hwnd, ScrollBarState* pState, POINT pt) {
  pState->ptPointer = pt;
  if (pState->trackPart == PX_SBP_THUMB) {
    RECT rc = BarRect(hwnd);
    int pos = PxScrollBarPosFromThumbStart(&rc, IsVertical(hwnd), &pState->si, (IsVertical(hwnd) ? pt.y : pt.x) - pState->grabOffset);
    // Pointer moves too small to change the position send no message.
    if (pos == pState->trackPos) return;
    pState->trackPos = pos;
    pState->si.nTrackPos = pos;
    InvalidateRect(hwnd, nullptr, FALSE);
    Send(hwnd, SB_THUMBTRACK, pos);
    return;
  }
  // For arrows and track a move only updates the pressed look; the scrolling itself comes from
  // Repeat.
  bool bOn = PartAt(hwnd, *pState, pt) == pState->trackPart;
  if (bOn != pState->bPressedShown) {
    pState->bPressedShown = bOn;
    InvalidateRect(hwnd, nullptr, FALSE);
  }
}

void Repeat(HWND hwnd, ScrollBarState* pState) {
  // The thumb does not repeat, and a tick that arrives after the press has ended does nothing.
  if (pState->trackPart == PX_SBP_NONE || pState->trackPart == PX_SBP_THUMB) return;
  if (pState->bFirstRepeat) {
    pState->bFirstRepeat = false;
    // The same timer id replaces the running timer, so repeats come about 300 ms after the press
    // and then every 50 ms.
    SetTimer(hwnd, kRepeatTimer, kRepeatMs, nullptr);
  }
  // A page press stops once the thumb has come to the pointer.
  bool bOn = PartAt(hwnd, *pState, pState->ptPointer) == pState->trackPart;
  if (bOn != pState->bPressedShown) {
    pState->bPressedShown = bOn;
    InvalidateRect(hwnd, nullptr, FALSE);
  }
  // With the pointer off the part the timer keeps ticking without sending, so scrolling resumes
  // when it returns.
  if (bOn) Send(hwnd, CodeOf(pState->trackPart), 0);
}

// Sends the request only; moving the thumb is left to the owner. The arrow keys work along the
// bar's own direction, the paging keys and Home and End on both kinds. SB_ENDSCROLL follows on
// WM_KEYUP, so a held key sends many codes and one end.
void KeyScroll(HWND hwnd, ScrollBarState* pState, WPARAM vk) {
  if (!IsEnabled(hwnd, *pState)) return;
  bool bVertical = IsVertical(hwnd);
  switch (vk) {
    case VK_UP: if (bVertical) Send(hwnd, SB_LINEUP, 0); break;
    case VK_DOWN: if (bVertical) Send(hwnd, SB_LINEDOWN, 0); break;
    case VK_LEFT: if (!bVertical) Send(hwnd, SB_LINEUP, 0); break;
    case VK_RIGHT: if (!bVertical) Send(hwnd, SB_LINEDOWN, 0); break;
    case VK_PRIOR: Send(hwnd, SB_PAGEUP, 0); break;
    case VK_NEXT: Send(hwnd, SB_PAGEDOWN, 0); break;
    case VK_HOME: Send(hwnd, SB_TOP, 0); break;
    case VK_END: Send(hwnd, SB_BOTTOM, 0); break;
    default: break;
  }
}

}  // namespace
}  // namespace px::controls

using namespace px::controls;

LRESULT CALLBACK PxScrollBarWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  ScrollBarState* pState = StateForMessage<ScrollBarState>(hwnd, message);
  if (!pState) return DefWindowProc(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_NCDESTROY:
      DeleteState<ScrollBarState>(hwnd);
      return DefWindowProc(hwnd, message, wParam, lParam);
    // Keeps a dialog from using the arrow keys to move the focus away.
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    // Paint covers the whole client area, so erasing first would only add flicker.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT:
    case WM_PRINTCLIENT: {
      PaintDC dc(hwnd, message, wParam);
      if (dc.hdc()) Paint(hwnd, pState, dc.hdc());
      return 0;
    }
    case WM_CREATE:
      // The style test must come first: the alignment styles share their bits with those of
      // ordinary bars, which must not be resized here.
      if (IsSizeBox(hwnd) && lParam) AlignSizeBox(hwnd, *reinterpret_cast<const CREATESTRUCT*>(lParam));
      return 0;
    case WM_SETCURSOR:
      if (!IsSizeBox(hwnd) || LOWORD(lParam) != HTCLIENT) break;
      SetCursor(LoadCursor(nullptr, IDC_SIZENWSE));
      return TRUE;
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, FALSE); return 0;
    case WM_LBUTTONDOWN:
    // The second of two quick presses arrives as a double click and has to scroll like any other.
    case WM_LBUTTONDBLCLK:
      if (IsSizeBox(hwnd)) StartSizing(hwnd, PointOf(lParam));
      else BeginTracking(hwnd, pState, PointOf(lParam));
      return 0;
    case WM_MOUSEMOVE:
      if (pState->trackPart != PX_SBP_NONE) Track(hwnd, pState, PointOf(lParam));
      return 0;
    case WM_LBUTTONUP: EndTracking(hwnd, pState, true); return 0;
    case WM_CAPTURECHANGED:
      // Capturing again while already holding the capture names this window itself and must not
      // end the press.
      if (reinterpret_cast<HWND>(lParam) != hwnd) EndTracking(hwnd, pState, false);
      return 0;
    case WM_TIMER:
      if (wParam == kRepeatTimer) Repeat(hwnd, pState);
      return 0;
    case WM_KEYDOWN: KeyScroll(hwnd, pState, wParam); return 0;
    case WM_KEYUP:
      if (wParam == VK_UP || wParam == VK_DOWN || wParam == VK_LEFT || wParam == VK_RIGHT || wParam == VK_PRIOR ||
          wParam == VK_NEXT || wParam == VK_HOME || wParam == VK_END)
        Send(hwnd, SB_ENDSCROLL, 0);
      return 0;
    case SBM_SETPOS: {
      int old = pState->si.nPos;
      SCROLLINFO si = {sizeof si, SIF_POS, 0, 0, 0, static_cast<int>(wParam), 0};
      SetInfo(hwnd, pState, si, lParam != 0);
      return old;
    }
    case SBM_GETPOS: return pState->si.nPos;
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW: {
      // The answer is the position before the change, read first because a new range may move it.
      int old = pState->si.nPos;
      SCROLLINFO si = {sizeof si, SIF_RANGE, static_cast<int>(wParam), static_cast<int>(lParam), 0, 0, 0};
      SetInfo(hwnd, pState, si, message == SBM_SETRANGEREDRAW);
      return old;
    }
    case SBM_GETRANGE:
      if (wParam) *reinterpret_cast<LPINT>(wParam) = pState->si.nMin;
      if (lParam) *reinterpret_cast<LPINT>(lParam) = pState->si.nMax;
      return 0;
    case SBM_SETSCROLLINFO: {
      auto* psi = reinterpret_cast<const SCROLLINFO*>(lParam);
      if (!psi) return pState->si.nPos;
      return SetInfo(hwnd, pState, *psi, wParam != 0);
    }
    case SBM_GETSCROLLINFO: {
      auto* psi = reinterpret_cast<SCROLLINFO*>(lParam);
      // A mask that asks for none of the known fields fails and leaves the structure untouched.
      if (!psi || !(psi->fMask & SIF_ALL)) return FALSE;
      if (psi->fMask & SIF_RANGE) {
        psi->nMin = pState->si.nMin;
        psi->nMax = pState->si.nMax;
      }
      if (psi->fMask & SIF_PAGE) psi->nPage = pState->si.nPage;
      if (psi->fMask & SIF_POS) psi->nPos = pState->si.nPos;
      // In a thumb drag this is the drag position at full width, otherwise nPos.
      if (psi->fMask & SIF_TRACKPOS) psi->nTrackPos = ThumbPos(*pState);
      return TRUE;
    }
    case SBM_ENABLE_ARROWS:
      pState->arrowsDisabled = static_cast<UINT>(wParam) & ESB_DISABLE_BOTH;
      InvalidateRect(hwnd, nullptr, FALSE);
      return TRUE;
    default: break;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}
