// The "Button" class.
//
// Input, for every kind but the group box (which takes no input):
//   state        left press             move                  release / Space up
//   idle         capture, pushed, focus -                     -
//   tracking     -                      pushed = pointer in   uncapture; inside: click
//   space down   -                      -                     Space up: click
// Losing the capture or the focus while tracking cancels without a click. A click updates
// the check of the automatic kinds, then sends BN_CLICKED to the parent.
#include "platform/controls/button.h"

#include <algorithm>

#include "platform/controls/internal/control_support.h"
#include "platform/resources/resources.h"

namespace px::controls {
namespace {

// Runs a button window whose kind (push, check, radio, group box, owner-drawn) is read from the
// low style bits at each message. One ButtonState per window holds what input has done so far;
// mouse, key and focus messages change it and mark the window invalid, and painting later draws
// from it. A completed press goes through Click, which updates the check and then notifies the
// parent. Focus, capture and notification calls can run other code that destroys the window, so
// the input paths fetch the state again before they go on. WM_NCDESTROY frees the state.
struct ButtonState {
  UINT check = BST_UNCHECKED;
  bool bPushed = false;     // drawn pushed in (BST_PUSHED)
  bool bFocus = false;
  // Set from the left press until the release, a lost capture or a lost focus; without it moves
  // and releases are ignored.
  bool bMouseTracking = false;
  // Set by the first Space press seen here, so a Space release whose press went to another window
  // does not click.
  bool bSpaceDown = false;
  // Only borrowed: nothing here deletes the font, and null leaves the choice to FontOrDefault.
  HFONT hFont = nullptr;
  HANDLE hImage = nullptr;  // BS_BITMAP / BS_ICON
  // ODA_* flags gathered since the last paint. Only the owner-drawn kind reads them; the other
  // kinds just reset them.
  UINT pendingDrawAction = 0;
};

// Side in pixels of the check box and of the square around the radio circle.
constexpr int kCheckBoxSize = 13;

// The kinds are numbers in a bit field, not separate flags, so they must be masked out and
// compared with ==.
UINT TypeOf(DWORD dwStyle) { return dwStyle & BS_TYPEMASK; }

bool IsCheckType(UINT type) {
  return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE;
}
bool IsRadioType(UINT type) { return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON; }
bool Is3StateType(UINT type) { return type == BS_3STATE || type == BS_AUTO3STATE; }

// Adds the reason to those already waiting, since several changes can share one paint. A press
// that also takes the focus gathers ODA_FOCUS (4) and ODA_SELECT (2), which makes 6 and is later
// reported as a full draw. No erase is asked for, as WM_ERASEBKGND does nothing here.
void Redraw(HWND hwnd, ButtonState* pState, UINT action) {
  pState->pendingDrawAction |= action;
  InvalidateRect(hwnd, nullptr, FALSE);
}

// Returns early when nothing changes, so mouse moves that stay inside the button cause no repaint.
void SetPushed(HWND hwnd, ButtonState* pState, bool bPushed) {
  if (pState->bPushed == bPushed) return;
  pState->bPushed = bPushed;
  Redraw(hwnd, pState, ODA_SELECT);
}

// Brings the value into the range of the kind before comparing: 5 becomes BST_CHECKED, and
// BST_INDETERMINATE becomes BST_CHECKED on a two-state button. Push buttons and group boxes have
// no check and ignore the call. No notification is sent from here.
void SetCheck(HWND hwnd, ButtonState* pState, UINT check) {
  UINT type = TypeOf(StyleOf(hwnd));
  if (!IsCheckType(type) && !IsRadioType(type)) return;
  if (check > BST_INDETERMINATE) check = BST_CHECKED;
  if (check == BST_INDETERMINATE && !Is3StateType(type)) check = BST_CHECKED;
  if (pState->check == check) return;
  pState->check = check;
  Redraw(hwnd, pState, ODA_DRAWENTIRE);
}

// Unchecks the other automatic radio buttons of hwnd's group (WS_GROUP starts a group).
void UncheckGroupSiblings(HWND hwnd) {
  HWND hwndParent = GetParent(hwnd);
  if (!hwndParent) return;
  HWND hwndStart = hwnd;
  // Walks back to the window that starts the group, or to the first sibling when none carries
  // WS_GROUP.
  while (!(StyleOf(hwndStart) & WS_GROUP)) {
    HWND hwndPrev = GetWindow(hwndStart, GW_HWNDPREV);
    if (!hwndPrev) break;
    hwndStart = hwndPrev;
  }
  // Walks forward until the next WS_GROUP window. With A (WS_GROUP), B, C, D (WS_GROUP) and a
  // click on C, the walk starts at A, unchecks A and B, skips C and stops at D.
  for (HWND hwndSibling = hwndStart; hwndSibling; hwndSibling = GetWindow(hwndSibling, GW_HWNDNEXT)) {
    if (hwndSibling != hwndStart && (StyleOf(hwndSibling) & WS_GROUP)) break;
    if (hwndSibling == hwnd) continue;
    // The low style bits mean something else in other window classes, so the sibling must first
    // say that it is a radio button before its kind is compared.
    UINT code = static_cast<UINT>(SendMessage(hwndSibling, WM_GETDLGCODE, 0, 0));
    if ((code & DLGC_RADIOBUTTON) && TypeOf(StyleOf(hwndSibling)) == BS_AUTORADIOBUTTON)
      SendMessage(hwndSibling, BM_SETCHECK, BST_UNCHECKED, 0);
  }
}

// Only the automatic kinds change their own check; for the others the parent gets BN_CLICKED and
// has to send BM_SETCHECK itself. The check is updated first, so a handler that asks for it during
// BN_CLICKED reads the new value.
void Click(HWND hwnd, ButtonState* pState) {
  switch (TypeOf(StyleOf(hwnd))) {
    case BS_AUTOCHECKBOX: SetCheck(hwnd, pState, pState->check ? BST_UNCHECKED : BST_CHECKED); break;
    // Cycles unchecked (0), checked (1), indeterminate (2) and back to 0.
    case BS_AUTO3STATE: SetCheck(hwnd, pState, (pState->check + 1) % 3); break;
    case BS_AUTORADIOBUTTON:
      SetCheck(hwnd, pState, BST_CHECKED);
      UncheckGroupSiblings(hwnd);
      break;
    default: break;
  }
  // The messages to the siblings may have destroyed this button, in which case pState must not be
  // used and no click is reported.
  if (!StillAlive(hwnd, pState)) return;
  SendCommand(hwnd, NotifyTarget(hwnd), BN_CLICKED);
}

// Ends a mouse or Space press without a click and may be called twice in a row. It leaves the
// capture alone, so callers that hold it release it themselves.
void EndTracking(HWND hwnd, ButtonState* pState) {
  pState->bMouseTracking = false;
  pState->bSpaceDown = false;
  SetPushed(hwnd, pState, false);
}

// --- Painting --------------------------------------------------------------------------------

UINT TextFormat(DWORD dwStyle, UINT defaultHorz) {
  UINT format = (dwStyle & BS_MULTILINE) ? DT_WORDBREAK : DT_SINGLELINE;
  // BS_CENTER is BS_LEFT and BS_RIGHT together and so serves as the mask. With neither bit set the
  // caller's default applies: centred for push buttons, left for check boxes and radio buttons.
  switch (dwStyle & BS_CENTER) {
    case BS_LEFT: format |= DT_LEFT; break;
    case BS_RIGHT: format |= DT_RIGHT; break;
    case BS_CENTER: format |= DT_CENTER; break;
    default: format |= defaultHorz; break;
  }
  // BS_VCENTER is the mask in the same way; both bits or neither give vertical centring.
  switch (dwStyle & BS_VCENTER) {
    case BS_TOP: format |= DT_TOP; break;
    case BS_BOTTOM: format |= DT_BOTTOM; break;
    default: format |= DT_VCENTER; break;
  }
  return format;
}

// The content (text, bitmap or icon) inside rc; returns the rectangle the text covers.
RECT DrawContent(HDC hdc, HWND hwnd, const ButtonState& state, RECT rc, UINT format, bool bEnabled) {
  DWORD dwStyle = StyleOf(hwnd);
  // An image style without an image set falls through to the text. With both style bits set the
  // handle is taken as a bitmap.
  if ((dwStyle & (BS_BITMAP | BS_ICON)) && state.hImage) {
    bool bBitmap = (dwStyle & BS_BITMAP) != 0;
    SIZE size = ImageSizeOf(state.hImage, bBitmap);
    int x = (format & DT_RIGHT) ? rc.right - size.cx : (format & DT_CENTER) ? (rc.left + rc.right - size.cx) / 2 : rc.left;
    // Images are centred vertically whatever the vertical format says; only the horizontal
    // alignment is followed.
    int y = (rc.top + rc.bottom - size.cy) / 2;
    DrawImage(hdc, x, y, state.hImage, bBitmap);
    return RECT{x, y, x + size.cx, y + size.cy};
  }
  std::string text = WindowTextOf(hwnd);
  // The empty rectangle tells PaintCheckOrRadio that there is nothing to draw a focus rectangle
  // around.
  if (text.empty()) return RECT{};
  RECT rcText = rc;
  // Only measures. The block is then placed by hand because DT_VCENTER and DT_BOTTOM work for
  // single lines only: a text 40 wide in a rectangle from 0 to 100 starts at 30 when centred.
  DrawText(hdc, text.c_str(), -1, &rcText, (format & ~(DT_VCENTER | DT_BOTTOM)) | DT_CALCRECT);
  int cxText = rcText.right - rcText.left, cyText = rcText.bottom - rcText.top;
  int x = (format & DT_RIGHT) ? rc.right - cxText : (format & DT_CENTER) ? (rc.left + rc.right - cxText) / 2 : rc.left;
  int y = (format & DT_BOTTOM) ? rc.bottom - cyText : (format & DT_VCENTER) ? (rc.top + rc.bottom - cyText) / 2 : rc.top;
  rcText = RECT{x, y, x + cxText, y + cyText};
  // The rectangle already has its final place, so the alignment flags are taken out to keep them
  // from being applied a second time.
  DrawControlText(hdc, text.c_str(), rcText, (format & ~(DT_VCENTER | DT_BOTTOM | DT_RIGHT | DT_CENTER)) | DT_LEFT,
                  bEnabled);
  return rcText;
}

void PaintPushButton(HDC hdc, HWND hwnd, const ButtonState& state, RECT rc, bool bEnabled) {
  DWORD dwStyle = StyleOf(hwnd);
  HBRUSH hbr = AskCtlColor(hwnd, NotifyTarget(hwnd), WM_CTLCOLORBTN, hdc);
  FillWithBrush(hdc, rc, hbr);
  // The default button gets a one-pixel outer ring, and everything after it is laid out inside
  // that ring.
  if (TypeOf(dwStyle) == BS_DEFPUSHBUTTON) {
    FrameRect(hdc, &rc, GetSysColorBrush(COLOR_WINDOWFRAME));
    InflateRect(&rc, -1, -1);
  }
  RECT rcFace = rc;
  if (state.bPushed) {
    FrameRect(hdc, &rcFace, GetSysColorBrush(COLOR_3DSHADOW));
    InflateRect(&rcFace, -1, -1);
    FillRect(hdc, &rcFace, GetSysColorBrush(COLOR_3DFACE));
  } else {
    FillRect(hdc, &rcFace, GetSysColorBrush(COLOR_3DFACE));
    DrawEdge(hdc, &rcFace, EDGE_RAISED, BF_RECT);
  }
  RECT rcContent = rc;
  InflateRect(&rcContent, -4, -3);
  // Moves the content one pixel right and down, so that the button seems to sink.
  if (state.bPushed) OffsetRect(&rcContent, 1, 1);
  // The background mode is set for the content only; restoring matters for WM_PRINTCLIENT, where
  // the device context belongs to the sender.
  int nSaved = SaveDC(hdc);
  SetBkMode(hdc, TRANSPARENT);
  DrawContent(hdc, hwnd, state, rcContent, TextFormat(dwStyle, DT_CENTER), bEnabled);
  RestoreDC(hdc, nSaved);
  if (state.bFocus) {
    RECT rcFocus = rc;
    InflateRect(&rcFocus, -3, -3);
    DrawFocusRect(hdc, &rcFocus);
  }
}

void DrawCheckMark(HDC hdc, const RECT& rcBox, COLORREF color) {
  HPEN hPen = CreatePen(PS_SOLID, 1, color);
  HGDIOBJ hOld = SelectObject(hdc, hPen);
  int x = rcBox.left + 3, y = rcBox.top + 5;
  // Draws the same two-part stroke three times, each one pixel lower, which makes the mark three
  // pixels thick.
  for (int i = 0; i < 3; ++i) {
    MoveToEx(hdc, x, y + i, nullptr);
    LineTo(hdc, x + 2, y + 2 + i);
    LineTo(hdc, x + 7, y - 3 + i);
  }
  // The pen has to be out of the device context before it can be deleted.
  SelectObject(hdc, hOld);
  DeleteObject(hPen);
}

void DrawCheckBox(HDC hdc, RECT rcBox, UINT check, bool bPushed, bool bEnabled) {
  // BF_ADJUST shrinks rcBox to the inside of the edge, so the fill below leaves the edge standing.
  // The caller's rectangle is a copy and stays whole.
  DrawEdge(hdc, &rcBox, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  bool bFaceInside = bPushed || !bEnabled || check == BST_INDETERMINATE;
  FillRect(hdc, &rcBox, GetSysColorBrush(bFaceInside ? COLOR_3DFACE : COLOR_WINDOW));
  if (check == BST_CHECKED)
    DrawCheckMark(hdc, rcBox, GetSysColor(bEnabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
  else if (check == BST_INDETERMINATE)
    DrawCheckMark(hdc, rcBox, GetSysColor(COLOR_3DSHADOW));
}

void DrawRadioCircle(HDC hdc, const RECT& rcBox, UINT check, bool bPushed, bool bEnabled) {
  int nSaved = SaveDC(hdc);
  HPEN hShadow = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_3DSHADOW));
  SelectObject(hdc, hShadow);
  SelectObject(hdc, GetSysColorBrush(bPushed || !bEnabled ? COLOR_3DFACE : COLOR_WINDOW));
  Ellipse(hdc, rcBox.left, rcBox.top, rcBox.right - 1, rcBox.bottom - 1);
  if (check) {
    // Without a pen the dot is drawn as a plain filled circle with no outline around it.
    SelectObject(hdc, GetStockObject(NULL_PEN));
    SelectObject(hdc, GetSysColorBrush(bEnabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    Ellipse(hdc, rcBox.left + 4, rcBox.top + 4, rcBox.right - 4, rcBox.bottom - 4);
  }
  // Restoring takes the pen out of the device context, which must happen before it is deleted.
  RestoreDC(hdc, nSaved);
  DeleteObject(hShadow);
}

void PaintCheckOrRadio(HDC hdc, HWND hwnd, const ButtonState& state, RECT rc, bool bEnabled) {
  DWORD dwStyle = StyleOf(hwnd);
  HBRUSH hbr = AskCtlColor(hwnd, NotifyTarget(hwnd), WM_CTLCOLORSTATIC, hdc);
  FillWithBrush(hdc, rc, hbr);
  bool bBoxRight = (dwStyle & BS_LEFTTEXT) != 0;
  // Centres the box vertically: in a client area 21 high it starts at (21 - 13) / 2 = 4.
  int yBox = (rc.top + rc.bottom - kCheckBoxSize) / 2;
  int xBox = bBoxRight ? rc.right - kCheckBoxSize : rc.left;
  RECT rcBox = {xBox, yBox, xBox + kCheckBoxSize, yBox + kCheckBoxSize};
  if (IsRadioType(TypeOf(dwStyle)))
    DrawRadioCircle(hdc, rcBox, state.check, state.bPushed, bEnabled);
  else
    DrawCheckBox(hdc, rcBox, state.check, state.bPushed, bEnabled);
  // The text gets what the box leaves, less a gap of 4, so it starts 17 pixels from the box's
  // side.
  RECT rcText = rc;
  if (bBoxRight)
    rcText.right -= kCheckBoxSize + 4;
  else
    rcText.left += kCheckBoxSize + 4;
  RECT rcDrawn = DrawContent(hdc, hwnd, state, rcText, TextFormat(dwStyle, DT_LEFT), bEnabled);
  // The focus rectangle goes one pixel outside the drawn content, cut to the client area; without
  // content there is none.
  if (state.bFocus && !IsRectEmpty(&rcDrawn)) {
    InflateRect(&rcDrawn, 1, 1);
    IntersectRect(&rcDrawn, &rcDrawn, &rc);
    DrawFocusRect(hdc, &rcDrawn);
  }
}

void PaintGroupBox(HDC hdc, HWND hwnd, RECT rc, bool bEnabled) {
  HBRUSH hbr = AskCtlColor(hwnd, NotifyTarget(hwnd), WM_CTLCOLORSTATIC, hdc);
  std::string text = WindowTextOf(hwnd);
  int cyText = FontLineHeight(hdc);
  // Starts with no width; DT_CALCRECT below widens it to the label, which then gets two pixels of
  // margin on both sides.
  RECT rcText = {rc.left + 8, rc.top, rc.left + 8, rc.top + cyText};
  if (!text.empty()) {
    DrawText(hdc, text.c_str(), -1, &rcText, DT_SINGLELINE | DT_LEFT | DT_TOP | DT_CALCRECT);
    rcText.left -= 2;
    rcText.right = std::min(rcText.right + 2, rc.right - 2);
  }
  RECT rcFrame = rc;
  // Lowers the frame by half a text line, so that its top edge runs through the middle of the
  // label: a line height of 16 puts it at 8.
  rcFrame.top += cyText / 2;
  int nSaved = SaveDC(hdc);
  // Keeps the frame out of the label's rectangle. The clip must be lifted again before the label
  // itself is drawn there.
  if (!text.empty()) ExcludeClipRect(hdc, rcText.left, rcText.top, rcText.right, rcText.bottom);
  DrawEdge(hdc, &rcFrame, EDGE_ETCHED, BF_RECT);
  RestoreDC(hdc, nSaved);
  if (text.empty()) return;
  FillWithBrush(hdc, rcText, hbr);
  RECT rcLabel = rcText;
  rcLabel.left += 2;
  DrawControlText(hdc, text.c_str(), rcLabel, DT_SINGLELINE | DT_LEFT | DT_TOP, bEnabled);
}

void PaintOwnerDraw(HDC hdc, HWND hwnd, ButtonState* pState, const RECT& rc, bool bEnabled) {
  DRAWITEMSTRUCT dis = {};
  dis.CtlType = ODT_BUTTON;
  dis.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
  UINT action = pState->pendingDrawAction;
  // A single select or focus change is passed on as it is; a mix of reasons, or none (0, when the
  // window was uncovered), asks for the whole item.
  dis.itemAction = (action == ODA_SELECT || action == ODA_FOCUS) ? action : ODA_DRAWENTIRE;
  dis.itemState = (pState->bPushed ? ODS_SELECTED : 0) | (pState->bFocus ? ODS_FOCUS : 0) | (bEnabled ? 0 : ODS_DISABLED);
  dis.hwndItem = hwnd;
  dis.hDC = hdc;
  dis.rcItem = rc;
  // Cleared before the message goes out, so that a change made by the handler counts for the next
  // paint.
  pState->pendingDrawAction = 0;
  HWND hwndTarget = NotifyTarget(hwnd);
  if (hwndTarget) SendMessage(hwndTarget, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
}

void Paint(HWND hwnd, ButtonState* pState, HDC hdc) {
  RECT rc;
  GetClientRect(hwnd, &rc);
  SelectObject(hdc, FontOrDefault(pState->hFont));
  bool bEnabled = IsWindowEnabled(hwnd) != FALSE;
  UINT type = TypeOf(StyleOf(hwnd));
  if (type == BS_OWNERDRAW) {
    PaintOwnerDraw(hdc, hwnd, pState, rc, bEnabled);
    return;
  }
  pState->pendingDrawAction = 0;
  if ((IsCheckType(type) || IsRadioType(type)) && (StyleOf(hwnd) & BS_PUSHLIKE)) {
    // A push-like check box or radio button stays pushed in while it is checked.
    ButtonState shown = *pState;
    // Changed in a copy, so BM_GETSTATE and SetPushed still see whether the button is really held
    // down.
    shown.bPushed = pState->bPushed || pState->check != BST_UNCHECKED;
    PaintPushButton(hdc, hwnd, shown, rc, bEnabled);
  } else if (type == BS_GROUPBOX)
    PaintGroupBox(hdc, hwnd, rc, bEnabled);
  else if (IsCheckType(type) || IsRadioType(type))
    PaintCheckOrRadio(hdc, hwnd, *pState, rc, bEnabled);
  else
    PaintPushButton(hdc, hwnd, *pState, rc, bEnabled);
}

// Tells the dialog manager how to treat the button. UncheckGroupSiblings also relies on the radio
// answer to recognise its siblings.
UINT DialogCode(DWORD dwStyle) {
  UINT type = TypeOf(dwStyle);
  if (type == BS_GROUPBOX) return DLGC_STATIC;
  if (type == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
  if (IsRadioType(type)) return DLGC_BUTTON | DLGC_RADIOBUTTON;
  if (IsCheckType(type)) return DLGC_BUTTON;
  return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
}

// For the optional notifications only; BN_CLICKED is sent with or without BS_NOTIFY.
void NotifyIfAsked(HWND hwnd, UINT code) {
  if (StyleOf(hwnd) & BS_NOTIFY) SendCommand(hwnd, NotifyTarget(hwnd), code);
}

}  // namespace
}  // namespace px::controls

using namespace px::controls;

LRESULT CALLBACK PxButtonWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  ButtonState* pState = StateForMessage<ButtonState>(hwnd, message);
  if (!pState) return DefWindowProc(hwnd, message, wParam, lParam);
  UINT type = TypeOf(StyleOf(hwnd));
  switch (message) {
    case WM_NCDESTROY:
      DeleteState<ButtonState>(hwnd);
      return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_NCHITTEST:
      // Lets the mouse through to the windows that the group box surrounds.
      if (type == BS_GROUPBOX) return HTTRANSPARENT;
      break;
    case WM_GETDLGCODE: return DialogCode(StyleOf(hwnd));
    // Reports the background as erased, which avoids a flash before the paint code fills it.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT:
    case WM_PRINTCLIENT: {
      PaintDC dc(hwnd, message, wParam);
      if (dc.hdc()) Paint(hwnd, pState, dc.hdc());
      return 0;
    }
    case WM_SETTEXT: {
      // The text has to be stored first, since the repaint reads it back from the window.
      LRESULT result = DefWindowProc(hwnd, message, wParam, lParam);
      InvalidateRect(hwnd, nullptr, FALSE);
      return result;
    }
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, FALSE); return 0;
    case WM_SETFONT:
      pState->hFont = reinterpret_cast<HFONT>(wParam);
      if (LOWORD(lParam)) InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(pState->hFont);
    case WM_SETFOCUS:
      pState->bFocus = true;
      Redraw(hwnd, pState, ODA_FOCUS);
      NotifyIfAsked(hwnd, BN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      pState->bFocus = false;
      Redraw(hwnd, pState, ODA_FOCUS);
      // ReleaseCapture sends WM_CAPTURECHANGED at once, and its handler already ends the tracking.
      // The EndTracking that follows also covers a held Space key, for which there is no capture.
      if (pState->bMouseTracking && GetCapture() == hwnd) ReleaseCapture();
      if ((pState = StateOf<ButtonState>(hwnd))) EndTracking(hwnd, pState);
      NotifyIfAsked(hwnd, BN_KILLFOCUS);
      return 0;
    case WM_LBUTTONDBLCLK:
      if (type == BS_GROUPBOX) return 0;
      // The second press of a double click presses the button again, after the notification.
      if ((StyleOf(hwnd) & BS_NOTIFY) || IsRadioType(type) || type == BS_OWNERDRAW || type == BS_USERBUTTON) {
        // A failed send or a missing state means that the window did not outlive the handler, so
        // the second press is dropped.
        if (!SendCommand(hwnd, NotifyTarget(hwnd), BN_DOUBLECLICKED)) return 0;
        if (!(pState = StateOf<ButtonState>(hwnd))) return 0;
      }
      [[fallthrough]];
    case WM_LBUTTONDOWN:
      if (type == BS_GROUPBOX) return 0;
      // Taking the focus runs the handlers of both windows, hence the new look at the state before
      // the capture is set.
      if (GetFocus() != hwnd) SetFocus(hwnd);
      if (!(pState = StateOf<ButtonState>(hwnd))) return 0;
      SetCapture(hwnd);
      pState->bMouseTracking = true;
      SetPushed(hwnd, pState, true);
      return 0;
    case WM_MOUSEMOVE:
      if (pState->bMouseTracking) {
        RECT rc;
        GetClientRect(hwnd, &rc);
        SetPushed(hwnd, pState, PtInRect(&rc, PointOf(lParam)) != FALSE);
      }
      return 0;
    case WM_LBUTTONUP: {
      if (!pState->bMouseTracking) return 0;
      RECT rc;
      GetClientRect(hwnd, &rc);
      bool bInside = PtInRect(&rc, PointOf(lParam)) != FALSE;
      // Cleared before the capture goes, so that WM_CAPTURECHANGED does not take this release for
      // a cancelled press.
      pState->bMouseTracking = false;
      ReleaseCapture();
      if (!(pState = StateOf<ButtonState>(hwnd))) return 0;
      // The button is drawn up again before Click, as the click handler may destroy it.
      EndTracking(hwnd, pState);
      if (bInside) Click(hwnd, pState);
      return 0;
    }
    case WM_CAPTURECHANGED:
      if (pState->bMouseTracking) EndTracking(hwnd, pState);
      return 0;
    case WM_KEYDOWN:
      // Bit 30 of lParam is set for auto-repeat, so a held Space counts as one press. Space is
      // also ignored while the mouse holds the button.
      if (wParam == VK_SPACE && type != BS_GROUPBOX && !pState->bMouseTracking && !(lParam & 0x40000000)) {
        pState->bSpaceDown = true;
        SetPushed(hwnd, pState, true);
      }
      return 0;
    case WM_KEYUP:
      if (wParam == VK_SPACE && pState->bSpaceDown) {
        EndTracking(hwnd, pState);
        Click(hwnd, pState);
      }
      return 0;
    case BM_GETCHECK: return (IsCheckType(type) || IsRadioType(type)) ? pState->check : 0;
    case BM_SETCHECK: SetCheck(hwnd, pState, static_cast<UINT>(wParam)); return 0;
    case BM_GETSTATE:
      // The check takes the values 0 to 2 and the flags the bits above: checked with the focus
      // gives 1 + 8 = 9.
      return pState->check | (pState->bPushed ? BST_PUSHED : 0) | (pState->bFocus ? BST_FOCUS : 0);
    // Changes only the pushed look; no click follows from it.
    case BM_SETSTATE: SetPushed(hwnd, pState, wParam != 0); return 0;
    case BM_SETSTYLE: {
      // Only the kind changes: the dialog manager moves the default border with it.
      DWORD dwStyle = (StyleOf(hwnd) & ~static_cast<DWORD>(BS_TYPEMASK)) | (static_cast<DWORD>(wParam) & BS_TYPEMASK);
      SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>(dwStyle));
      if (LOWORD(lParam)) InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    }
    case BM_CLICK:
      if (type == BS_GROUPBOX || !IsWindowEnabled(hwnd)) return 0;
      Click(hwnd, pState);
      return 0;
    case BM_GETIMAGE: return reinterpret_cast<LRESULT>(pState->hImage);
    case BM_SETIMAGE: {
      if (wParam != IMAGE_BITMAP && wParam != IMAGE_ICON) return 0;
      HANDLE hOld = pState->hImage;
      pState->hImage = reinterpret_cast<HANDLE>(lParam);
      InvalidateRect(hwnd, nullptr, FALSE);
      // The former handle goes back to the caller, as nothing here deletes images.
      return reinterpret_cast<LRESULT>(hOld);
    }
    default: break;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}
