// The caret: inverted on the screen in its owner's client area, blinking on the clock while
// its hide count is 0.
#include "platform/windows/caret.h"

#include "platform/graphics/gdi.h"
#include "platform/graphics/system_metrics.h"
#include "platform/windows/clock.h"
#include "platform/windows/internal/caret_blink.h"
#include "platform/windows/internal/window_object.h"
#include "platform/windows/internal/window_system.h"
#include "platform/windows/paint.h"

namespace px {
namespace {

CaretState& State() { return WindowSystem::Current().caret; }
Caret& TheCaret() { return State().caret; }

// Inverting the same rectangle twice restores the screen, so one routine both draws and erases.
// bInverted flips only after drawing; without a DC it stays as it was.
void Invert() {
  Caret& caret = TheCaret();
  HDC hdc = GetDC(caret.hwndOwner);
  if (!hdc) return;
  const POINT& ptClient = caret.ptClient;
  // The value 1 is a marker for the gray caret, not a bitmap, and must not be selected into a DC.
  if (caret.hBitmap && caret.hBitmap != reinterpret_cast<HBITMAP>(1)) {
    HDC hdcMem = CreateCompatibleDC(hdc);
    HGDIOBJ hOld = SelectObject(hdcMem, caret.hBitmap);
    BitBlt(hdc, ptClient.x, ptClient.y, caret.cx, caret.cy, hdcMem, 0, 0, SRCINVERT);
    SelectObject(hdcMem, hOld);
    DeleteDC(hdcMem);
  } else if (caret.hBitmap) {
    HGDIOBJ hOld = SelectObject(hdc, GetStockObject(GRAY_BRUSH));
    PatBlt(hdc, ptClient.x, ptClient.y, caret.cx, caret.cy, PATINVERT);
    SelectObject(hdc, hOld);
  } else {
    PatBlt(hdc, ptClient.x, ptClient.y, caret.cx, caret.cy, DSTINVERT);
  }
  ReleaseDC(caret.hwndOwner, hdc);
  caret.bInverted = !caret.bInverted;
}

// Has to run before the position, size or owner changes, because erasing inverts the rectangle now
// stored.
void TurnOff() {
  if (State().bHasCaret && TheCaret().bInverted) Invert();
}

void TurnOnIfShown() {
  if (State().bHasCaret && TheCaret().nHideCount == 0 && !TheCaret().bInverted) Invert();
  // Restarts the interval, so a caret just shown or moved stays visible for a full period.
  TheCaret().nextBlink = GetTickCount64() + State().nBlinkTime;
}

// A null window stands for whichever window owns the caret.
bool Owns(HWND hwnd) { return State().bHasCaret && (!hwnd || hwnd == TheCaret().hwndOwner); }

}  // namespace

void BlinkCaretIfDue() {
  if (!State().bHasCaret || TheCaret().nHideCount != 0 || !LookupWindow(TheCaret().hwndOwner)) return;
  ULONGLONG now = GetTickCount64();
  if (now < TheCaret().nextBlink) return;
  Invert();
  // Counts from now and not from the missed time, so a late call blinks once: due at 1000 and
  // called at 2700 with an interval of 500, the next is 3200.
  TheCaret().nextBlink = now + State().nBlinkTime;
}

bool NextCaretBlink(ULONGLONG* pDue) {
  // With no blink to wait for, *pDue is left untouched.
  if (!State().bHasCaret || TheCaret().nHideCount != 0) return false;
  *pDue = TheCaret().nextBlink;
  return true;
}

void HideCaretForDrawing(HWND hwnd) {
  if (!State().bHasCaret || TheCaret().hwndOwner != hwnd) return;
  // Erased before the drawing: inverting afterwards over changed pixels would leave a mark instead
  // of removing the caret. The raised count keeps blinks away until ShowCaretAfterDrawing.
  TurnOff();
  ++TheCaret().nHideCount;
}

void ShowCaretAfterDrawing(HWND hwnd) {
  if (!State().bHasCaret || TheCaret().hwndOwner != hwnd || TheCaret().nHideCount == 0) return;
  if (--TheCaret().nHideCount == 0) TurnOnIfShown();
}

void DestroyCaretOf(HWND hwnd) {
  if (State().bHasCaret && TheCaret().hwndOwner == hwnd) DestroyCaret();
}

}  // namespace px

BOOL CreateCaret(HWND hWnd, HBITMAP hBitmap, int nWidth, int nHeight) {
  if (!px::LookupWindow(hWnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // Comes after the window check, so a bad window leaves the old caret alone, while a bad bitmap
  // further down leaves none.
  DestroyCaret();
  px::Caret caret;
  caret.hwndOwner = hWnd;
  caret.hBitmap = hBitmap;
  if (hBitmap && hBitmap != reinterpret_cast<HBITMAP>(1)) {
    BITMAP bm;
    if (!GetObject(hBitmap, sizeof bm, &bm)) return FALSE;
    caret.cx = bm.bmWidth;
    caret.cy = bm.bmHeight;
  } else {
    caret.cx = nWidth > 0 ? nWidth : GetSystemMetrics(SM_CXBORDER);
    caret.cy = nHeight > 0 ? nHeight : GetSystemMetrics(SM_CYBORDER);
  }
  px::TheCaret() = caret;
  px::State().bHasCaret = true;
  return TRUE;
}

BOOL DestroyCaret() {
  if (!px::State().bHasCaret) return FALSE;
  // Must precede clearing bHasCaret, without which TurnOff does nothing and the inverted rectangle
  // would stay on the screen.
  px::TurnOff();
  px::State().bHasCaret = false;
  px::TheCaret() = px::Caret{};
  return TRUE;
}

BOOL ShowCaret(HWND hWnd) {
  if (!px::Owns(hWnd) || px::TheCaret().nHideCount == 0) return FALSE;
  // Hides add up: after two HideCaret calls the first ShowCaret only lowers the count and the
  // second draws.
  if (--px::TheCaret().nHideCount == 0) px::TurnOnIfShown();
  return TRUE;
}

BOOL HideCaret(HWND hWnd) {
  if (!px::Owns(hWnd)) return FALSE;
  px::TurnOff();
  ++px::TheCaret().nHideCount;
  return TRUE;
}

BOOL SetCaretPos(int X, int Y) {
  if (!px::State().bHasCaret) return FALSE;
  // Erase, move, redraw, in this order. While the caret is hidden only the position changes.
  px::TurnOff();
  px::TheCaret().ptClient = POINT{X, Y};
  px::TurnOnIfShown();
  return TRUE;
}

BOOL GetCaretPos(LPPOINT lpPoint) {
  if (!px::State().bHasCaret || !lpPoint) return FALSE;
  *lpPoint = px::TheCaret().ptClient;
  return TRUE;
}

UINT GetCaretBlinkTime() { return px::State().nBlinkTime; }

BOOL SetCaretBlinkTime(UINT uMSeconds) {
  if (uMSeconds == 0) return FALSE;
  // The blink already scheduled keeps its time; the new interval counts from the one after.
  px::State().nBlinkTime = uMSeconds;
  return TRUE;
}
