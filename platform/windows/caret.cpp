// The caret: inverted on the screen in its owner's client area, blinking on the clock while
// its hide count is 0.
#include "platform/windows/caret.h"

#include "platform/graphics/gdi.h"
#include "platform/graphics/system_metrics.h"
#include "platform/windows/clock.h"
#include "platform/windows/internal/caret_blink.h"
#include "platform/windows/internal/window_object.h"
#include "platform/windows/paint.h"

namespace px {
namespace {

struct Caret {
  HWND hwndOwner = nullptr;
  HBITMAP hBitmap = nullptr;  // null: solid; (HBITMAP)1: gray
  int cx = 0;
  int cy = 0;
  POINT ptClient = {};
  int nHideCount = 1;       // created hidden
  bool bInverted = false;   // drawn on the screen now
  ULONGLONG nextBlink = 0;
};

Caret g_caret;
bool g_bHasCaret = false;
UINT g_nBlinkTime = 500;

void Invert() {
  HDC hdc = GetDC(g_caret.hwndOwner);
  if (!hdc) return;
  const POINT& pt = g_caret.ptClient;
  if (g_caret.hBitmap && g_caret.hBitmap != reinterpret_cast<HBITMAP>(1)) {
    HDC hdcMem = CreateCompatibleDC(hdc);
    HGDIOBJ hOld = SelectObject(hdcMem, g_caret.hBitmap);
    BitBlt(hdc, pt.x, pt.y, g_caret.cx, g_caret.cy, hdcMem, 0, 0, SRCINVERT);
    SelectObject(hdcMem, hOld);
    DeleteDC(hdcMem);
  } else if (g_caret.hBitmap) {
    HGDIOBJ hOld = SelectObject(hdc, GetStockObject(GRAY_BRUSH));
    PatBlt(hdc, pt.x, pt.y, g_caret.cx, g_caret.cy, PATINVERT);
    SelectObject(hdc, hOld);
  } else {
    PatBlt(hdc, pt.x, pt.y, g_caret.cx, g_caret.cy, DSTINVERT);
  }
  ReleaseDC(g_caret.hwndOwner, hdc);
  g_caret.bInverted = !g_caret.bInverted;
}

void TurnOff() {
  if (g_bHasCaret && g_caret.bInverted) Invert();
}

void TurnOnIfShown() {
  if (g_bHasCaret && g_caret.nHideCount == 0 && !g_caret.bInverted) Invert();
  g_caret.nextBlink = GetTickCount64() + g_nBlinkTime;
}

bool Owns(HWND hwnd) { return g_bHasCaret && (!hwnd || hwnd == g_caret.hwndOwner); }

}  // namespace

void BlinkCaretIfDue() {
  if (!g_bHasCaret || g_caret.nHideCount != 0 || !LookupWindow(g_caret.hwndOwner)) return;
  ULONGLONG now = GetTickCount64();
  if (now < g_caret.nextBlink) return;
  Invert();
  g_caret.nextBlink = now + g_nBlinkTime;
}

bool NextCaretBlink(ULONGLONG* pDue) {
  if (!g_bHasCaret || g_caret.nHideCount != 0) return false;
  *pDue = g_caret.nextBlink;
  return true;
}

void HideCaretForDrawing(HWND hwnd) {
  if (!g_bHasCaret || g_caret.hwndOwner != hwnd) return;
  TurnOff();
  ++g_caret.nHideCount;
}

void ShowCaretAfterDrawing(HWND hwnd) {
  if (!g_bHasCaret || g_caret.hwndOwner != hwnd || g_caret.nHideCount == 0) return;
  if (--g_caret.nHideCount == 0) TurnOnIfShown();
}

void DestroyCaretOf(HWND hwnd) {
  if (g_bHasCaret && g_caret.hwndOwner == hwnd) DestroyCaret();
}

}  // namespace px

BOOL CreateCaret(HWND hWnd, HBITMAP hBitmap, int nWidth, int nHeight) {
  if (!px::LookupWindow(hWnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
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
  px::g_caret = caret;
  px::g_bHasCaret = true;
  return TRUE;
}

BOOL DestroyCaret() {
  if (!px::g_bHasCaret) return FALSE;
  px::TurnOff();
  px::g_bHasCaret = false;
  px::g_caret = px::Caret{};
  return TRUE;
}

BOOL ShowCaret(HWND hWnd) {
  if (!px::Owns(hWnd) || px::g_caret.nHideCount == 0) return FALSE;
  if (--px::g_caret.nHideCount == 0) px::TurnOnIfShown();
  return TRUE;
}

BOOL HideCaret(HWND hWnd) {
  if (!px::Owns(hWnd)) return FALSE;
  px::TurnOff();
  ++px::g_caret.nHideCount;
  return TRUE;
}

BOOL SetCaretPos(int X, int Y) {
  if (!px::g_bHasCaret) return FALSE;
  px::TurnOff();
  px::g_caret.ptClient = POINT{X, Y};
  px::TurnOnIfShown();
  return TRUE;
}

BOOL GetCaretPos(LPPOINT lpPoint) {
  if (!px::g_bHasCaret || !lpPoint) return FALSE;
  *lpPoint = px::g_caret.ptClient;
  return TRUE;
}

UINT GetCaretBlinkTime() { return px::g_nBlinkTime; }

BOOL SetCaretBlinkTime(UINT uMSeconds) {
  if (uMSeconds == 0) return FALSE;
  px::g_nBlinkTime = uMSeconds;
  return TRUE;
}
