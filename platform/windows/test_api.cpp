/*
 * Drives the windowing code from a script, with injected input, a virtual clock and a screen whose
 * pixels can be read back. The input helpers hand events over, and PxRunUntilIdle dispatches the
 * messages that result and then presents the screen. A session has to be begun first, since that
 * sets up the clock, the screen and the desktop window.
 */
#include "platform/windows/test_api.h"

#include "platform/graphics/screen.h"
#include "platform/resources/png_writer.h"
#include "platform/windows/clock.h"
#include "platform/windows/display.h"
#include "platform/windows/internal/paint_scheduler.h"
#include "platform/windows/internal/painting.h"
#include "platform/windows/internal/timer_list.h"
#include "platform/windows/internal/window_object.h"
#include "platform/windows/internal/window_system.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/window.h"

namespace px {
namespace {

constexpr int kMaxDispatchesUntilIdle = 100000;

// Unicode code points of a UTF-8 string; bad bytes are skipped.
template <typename Fn>
void ForEachCodePoint(const char* psz, Fn fn) {
  const auto* p = reinterpret_cast<const unsigned char*>(psz);
  while (*p) {
    unsigned c = *p;
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0) {
      ++p;
      continue;
    }
    // The lead byte keeps 5, 4 or 3 payload bits for 1, 2 or 3 continuation bytes. E2 82 AC starts
    // as 2, becomes 0x82 and ends as 0x20AC.
    unsigned cp = extra == 0 ? c : c & (0x3F >> extra);
    int i = 1;
    // The terminating zero is not a continuation byte, so a sequence cut short by the end of the
    // string stops here without reading past it.
    for (; i <= extra && (p[i] & 0xC0) == 0x80; ++i) cp = (cp << 6) | (p[i] & 0x3F);
    if (i <= extra) {
      p += i;
      continue;
    }
    fn(cp);
    p += extra + 1;
  }
}

}  // namespace
}  // namespace px

BOOL PxTestBeginSession(int cxScreen, int cyScreen, int nBitsPerPixel) {
  PxUseVirtualClock(TRUE);
  // The old session ends before its screen is replaced, and the desktop is looked up only once the
  // new screen exists.
  px::WindowSystem::EndSession();
  PxSetDisplay(nullptr);
  if (!PxInitScreen(cxScreen, cyScreen, nBitsPerPixel)) return FALSE;
  px::WindowObject* pDesktop = px::DesktopObject();
  SetRect(&pDesktop->rcWindowScreen, 0, 0, cxScreen, cyScreen);
  pDesktop->rcClientScreen = pDesktop->rcWindowScreen;
  px::ClearUpdateState(pDesktop);
  px::InvalidateWholeWindow(pDesktop);
  RECT rcDirtyScreen;
  PxTakeScreenDirtyRect(&rcDirtyScreen);
  return TRUE;
}

void PxTestEndSession() { px::WindowSystem::EndSession(); }

int PxRunUntilIdle() {
  int nDispatched = 0;
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    // PeekMessage has already removed the quit message, so it is posted again with its exit code
    // for a later loop to find.
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    TranslateMessage(&msg);
    DispatchMessage(&msg);
    if (++nDispatched >= px::kMaxDispatchesUntilIdle) {
      px::PresentScreenChanges();
      return -1;
    }
  }
  px::PresentScreenChanges();
  return nDispatched;
}

void PxTestMouseMove(int xScreen, int yScreen) { PxInputMouseMove(xScreen, yScreen); }

void PxTestMouseDown(int nButton) { PxInputMouseButton(nButton, TRUE); }

void PxTestMouseUp(int nButton) { PxInputMouseButton(nButton, FALSE); }

void PxTestClick(int xScreen, int yScreen, int nButton) {
  PxInputMouseMove(xScreen, yScreen);
  PxRunUntilIdle();
  PxInputMouseButton(nButton, TRUE);
  PxRunUntilIdle();
  PxInputMouseButton(nButton, FALSE);
  PxRunUntilIdle();
}

// Nothing here moves the virtual clock between the two clicks.
void PxTestDoubleClick(int xScreen, int yScreen, int nButton) {
  PxTestClick(xScreen, yScreen, nButton);
  PxTestClick(xScreen, yScreen, nButton);
}

void PxTestKeyDown(int nVirtKey) { PxInputKey(nVirtKey, TRUE); }

void PxTestKeyUp(int nVirtKey) { PxInputKey(nVirtKey, FALSE); }

void PxTestKeyPress(int nVirtKey) {
  PxInputKey(nVirtKey, TRUE);
  PxRunUntilIdle();
  PxInputKey(nVirtKey, FALSE);
  PxRunUntilIdle();
}

void PxTestType(const char* pszUtf8) {
  if (!pszUtf8) return;
  px::ForEachCodePoint(pszUtf8, [](unsigned cp) {
    PxInputChar(cp);
    PxRunUntilIdle();
  });
}

void PxTestAdvanceClock(DWORD dwMilliseconds) {
  // Time passes in steps from one due timer to the next, the queue running at each, as it
  // would for an application that keeps up.
  ULONGLONG target = GetTickCount64() + dwMilliseconds;
  PxRunUntilIdle();
  // With one 100 ms timer set at 0, advancing by 250 stops at 100 and 200. The next due time, 300,
  // lies past the target, so the clock then goes straight to 250.
  for (;;) {
    ULONGLONG due = 0;
    ULONGLONG now = GetTickCount64();
    if (!px::NextTimerDue(&due, true) || due > target) break;
    if (due > now) PxAdvanceClock(static_cast<DWORD>(due - now));
    if (PxRunUntilIdle() < 0) return;
    // A timer was already due before the run and one still is: without this exit the loop could
    // spin with the clock standing still.
    if (due <= now && px::NextTimerDue(&due, true) && due <= now) break;  // a timer nobody takes
  }
  ULONGLONG now = GetTickCount64();
  // A handler may have moved the clock past the target itself; the unsigned difference would then
  // wrap.
  if (target > now) PxAdvanceClock(static_cast<DWORD>(target - now));
  PxRunUntilIdle();
}

void PxTestCountScreenWrites(BOOL bOn) { PxCountScreenWrites(bOn); }

int PxTestScreenWrites(int xScreen, int yScreen) { return PxScreenWriteCount(xScreen, yScreen); }

COLORREF PxTestScreenPixel(int xScreen, int yScreen) {
  PxScreenInfo info;
  if (!PxGetScreenInfo(&info) || xScreen < 0 || yScreen < 0 || xScreen >= info.width || yScreen >= info.height)
    return CLR_INVALID;
  const BYTE* row = info.bits + static_cast<size_t>(yScreen) * static_cast<size_t>(info.stride);
  if (info.bitsPerPixel == 8) {
    const RGBQUAD& q = info.systemPalette[row[xScreen]];
    return RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
  }
  const BYTE* px = row + static_cast<size_t>(xScreen) * 4;
  // 0x00RRGGBB little-endian: blue, green, red.
  return RGB(px[2], px[1], px[0]);
}

BOOL PxTestSaveScreenPng(const RECT* prcScreen, const char* pszPath) { return PxSaveScreenPng(prcScreen, pszPath); }

// The pixels come from the screen, so other windows lying over this one appear in the picture.
BOOL PxTestSaveWindowPng(HWND hwnd, const char* pszPath) {
  RECT rcWindowScreen;
  if (!GetWindowRect(hwnd, &rcWindowScreen)) return FALSE;
  return PxSaveScreenPng(&rcWindowScreen, pszPath);
}

px::HandleCounts PxTestLiveHandles() { return px::Handles().CountsByType(); }
