/*
 * Checks the demo's windows by comparing their state before and after a simulated gesture. Each
 * check picks a screen point from the window's current geometry, confirms with Reaches that the
 * mouse would hit the intended part there, and then calls Drag or Click, which queue the input and
 * run the message queue until it is empty. Checks leave windows moved, resized or scrolled, so
 * later ones measure again instead of reusing coordinates. One Checker collects the results, and a
 * failed check does not stop the rest.
 */
#include "self_test.h"

#include <algorithm>
#include <cstdio>

#include "notes_window.h"
#include "platform/graphics/system_metrics.h"

namespace {

// Dispatches what is waiting (the tracking loops take their queued input from here).
void RunQueue() {
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    // PeekMessage has already removed the quit message, so it is posted again for the caller's own
    // loop. Returning at once matters, as this loop would otherwise keep fetching the message it
    // has just posted.
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}

void Drag(POINT from, POINT to) {
  PxInputMouseMove(from.x, from.y);
  PxInputMouseButton(PX_BUTTON_LEFT, TRUE);
  constexpr int kSteps = 4;
  for (int i = 1; i <= kSteps; ++i) {
    // Multiplying before dividing makes the last step land exactly on the target: an offset of 70
    // gives 17, 35, 52 and 70.
    PxInputMouseMove(from.x + (to.x - from.x) * i / kSteps, from.y + (to.y - from.y) * i / kSteps);
  }
  // The release is queued before anything is dispatched, so a tracking loop started by the press
  // finds both the moves and its end waiting.
  PxInputMouseButton(PX_BUTTON_LEFT, FALSE);
  RunQueue();
}

void Click(POINT pt) { Drag(pt, pt); }

class Checker {
 public:
  void Check(bool ok, const char* what) {
    std::printf("self-test: %-58s %s\n", what, ok ? "ok" : "FAILED");
    // One failure sticks: later successes cannot set the result back to true.
    m_allPassed = m_allPassed && ok;
  }
  bool AllPassed() const { return m_allPassed; }

 private:
  bool m_allPassed = true;
};

// A point over the window that the mouse really reaches there (nothing covers it).
bool Reaches(HWND hwnd, POINT pt, LRESULT nHitTest) {
  return WindowFromPoint(pt) == hwnd &&
         SendMessage(hwnd, WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y)) == nHitTest;
}

// The result excludes the scroll bars, so its right and bottom edges are where the bars begin.
RECT ClientOnScreen(HWND hwnd) {
  RECT rc;
  GetClientRect(hwnd, &rc);
  POINT topLeft = {rc.left, rc.top};
  POINT bottomRight = {rc.right, rc.bottom};
  ClientToScreen(hwnd, &topLeft);
  ClientToScreen(hwnd, &bottomRight);
  return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

// The middle of the caption: the windows overlap by a share of the screen's width, so a point
// a fixed distance from the window's edge lies under its neighbour on large screens.
POINT CaptionMiddle(HWND hwnd) {
  RECT rcWindowScreen;
  GetWindowRect(hwnd, &rcWindowScreen);
  return {(rcWindowScreen.left + rcWindowScreen.right) / 2,
          rcWindowScreen.top + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2};
}

void CheckCaptionDrag(Checker& checker, HWND hwnd) {
  RECT before;
  GetWindowRect(hwnd, &before);
  POINT grab = CaptionMiddle(hwnd);
  checker.Check(Reaches(hwnd, grab, HTCAPTION), "the caption point hits the caption");
  Drag(grab, {grab.x + 70, grab.y + 45});
  RECT after;
  GetWindowRect(hwnd, &after);
  // The width is compared too, so a drag that sized the window instead of moving it fails.
  checker.Check(after.left == before.left + 70 && after.top == before.top + 45 &&
                    after.right - after.left == before.right - before.left,
                "a caption drag moves the window by the mouse's offset");
}

void CheckFrameSizing(Checker& checker, HWND hwnd) {
  RECT before;
  GetWindowRect(hwnd, &before);
  // A window rectangle's right and bottom lie just outside the window, so subtracting 2 gives a
  // point on the frame, one pixel in from the last.
  POINT grab = {before.right - 2, before.bottom - 2};
  checker.Check(Reaches(hwnd, grab, HTBOTTOMRIGHT), "the frame's corner hits HTBOTTOMRIGHT");
  Drag(grab, {grab.x + 40, grab.y + 30});
  RECT after;
  GetWindowRect(hwnd, &after);
  checker.Check(after.left == before.left && after.top == before.top && after.right == before.right + 40 &&
                    after.bottom == before.bottom + 30,
                "a corner drag sizes the window by the mouse's offset");
}

// On a large screen a window may show all of its content, and then it has no bar to scroll
// with: make it half as large as its content in that direction first.
void MakeContentOverflow(HWND hwnd, int nBar) {
  SCROLLINFO si = {};
  si.cbSize = sizeof si;
  si.fMask = SIF_RANGE | SIF_PAGE;
  GetScrollInfo(hwnd, nBar, &si);
  // Scroll ranges include both ends, hence the + 1; the wider type keeps the subtraction from
  // overflowing.
  long long nUnits = static_cast<long long>(si.nMax) - si.nMin + 1;
  // A page of 0 would divide by zero below, and content larger than the page can be scrolled
  // already.
  if (si.nPage == 0 || nUnits > si.nPage) return;
  RECT rcWindowScreen;
  RECT rcClient;
  GetWindowRect(hwnd, &rcWindowScreen);
  GetClientRect(hwnd, &rcClient);
  const int nClientPixels = nBar == SB_HORZ ? rcClient.right : rcClient.bottom;
  // The page stands for the client's pixels, which converts units to pixels. With 400 pixels, a
  // page of 40 and 20 units, the content takes 200 pixels, so the client should keep 100 and the
  // window shrinks by 300.
  const int nShrink = nClientPixels - static_cast<int>(nClientPixels * nUnits / si.nPage / 2);
  const int cx = rcWindowScreen.right - rcWindowScreen.left - (nBar == SB_HORZ ? nShrink : 0);
  const int cy = rcWindowScreen.bottom - rcWindowScreen.top - (nBar == SB_VERT ? nShrink : 0);
  SetWindowPos(hwnd, nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  RunQueue();
}

void CheckScrollBarClicks(Checker& checker, HWND hwnd) {
  MakeContentOverflow(hwnd, SB_VERT);
  // Measured only after the possible resize, which moves the bar and its arrows.
  RECT client = ClientOnScreen(hwnd);
  int cxBar = GetSystemMetrics(SM_CXVSCROLL);
  int cyArrow = GetSystemMetrics(SM_CYVSCROLL);
  POINT downArrow = {client.right + cxBar / 2, client.bottom - cyArrow / 2};
  checker.Check(Reaches(hwnd, downArrow, HTVSCROLL), "the down arrow hits HTVSCROLL");
  int before = GetScrollPos(hwnd, SB_VERT);
  Click(downArrow);
  checker.Check(GetScrollPos(hwnd, SB_VERT) == before + 1, "a click on the down arrow scrolls one line");

  SCROLLINFO si = {};
  si.cbSize = sizeof si;
  si.fMask = SIF_ALL;
  // Read after the arrow click, so nPos is the position the page click starts from.
  GetScrollInfo(hwnd, SB_VERT, &si);
  Click({downArrow.x, client.bottom - cyArrow - 3});
  // A tall window shows most rows at once: the page then stops at the last position.
  int nLastPos = si.nMax - static_cast<int>(si.nPage) + 1;
  int afterPage = GetScrollPos(hwnd, SB_VERT);
  // With nMax 99 and a page of 30 the last position is 70: a page from 1 reaches 31, while one
  // from 50 stops at 70.
  checker.Check(afterPage == std::min(si.nPos + static_cast<int>(si.nPage), nLastPos),
                "a click on the track below the thumb scrolls a page");
}

void CheckThumbDrag(Checker& checker, HWND hwnd) {
  // A click on the caption brings the window to the top, as its left end may lie under another.
  Click(CaptionMiddle(hwnd));
  MakeContentOverflow(hwnd, SB_HORZ);
  RECT client = ClientOnScreen(hwnd);
  int cxArrow = GetSystemMetrics(SM_CXHSCROLL);
  int cyBar = GetSystemMetrics(SM_CYHSCROLL);
  // At position 0 the thumb starts right after the left arrow, so 4 pixels further is on it; the
  // check below therefore also requires that position.
  POINT thumb = {client.left + cxArrow + 4, client.bottom + cyBar / 2};
  checker.Check(Reaches(hwnd, thumb, HTHSCROLL) && GetScrollPos(hwnd, SB_HORZ) == 0,
                "the horizontal thumb sits at the left end");
  Drag(thumb, {thumb.x + 60, thumb.y});
  checker.Check(GetScrollPos(hwnd, SB_HORZ) > 0, "dragging the thumb scrolls the content");
}

void CheckBodyDrag(Checker& checker, HWND hwnd) {
  RECT before;
  GetWindowRect(hwnd, &before);
  POINT grab = {(before.left + before.right) / 2, (before.top + before.bottom) / 2};
  checker.Check(Reaches(hwnd, grab, HTCLIENT), "the status window's body hits HTCLIENT");
  // The press lands in the client area, so this passes only if StatusWindow turns it into a
  // caption drag.
  Drag(grab, {grab.x - 30, grab.y - 20});
  RECT after;
  GetWindowRect(hwnd, &after);
  checker.Check(after.left == before.left - 30 && after.top == before.top - 20,
                "a window that sends itself WM_NCLBUTTONDOWN moves too");
}

void CheckNotesFit(Checker& checker, HWND hwnd) {
  RECT rcClient = {};
  RECT rcWindowScreen = {};
  GetClientRect(hwnd, &rcClient);
  GetWindowRect(hwnd, &rcWindowScreen);
  SIZE sizeText = NotesWindow::TextSize();
  // A client rectangle starts at 0, 0, so right and bottom are its width and height.
  checker.Check(rcClient.right >= sizeText.cx && rcClient.bottom >= sizeText.cy, "the notes window holds all its text");
  checker.Check(rcWindowScreen.left >= 0 && rcWindowScreen.top >= 0 &&
                    rcWindowScreen.right <= GetSystemMetrics(SM_CXSCREEN) &&
                    rcWindowScreen.bottom <= GetSystemMetrics(SM_CYSCREEN),
                "the notes window lies wholly on the screen");
}

}  // namespace

bool RunSelfTest(const DemoWindows& windows) {
  // Handles messages still waiting from before the test, so that the first check measures settled
  // windows.
  RunQueue();
  Checker checker;
  CheckNotesFit(checker, windows.hwndNotes);
  CheckCaptionDrag(checker, windows.hwndCheckerboard);
  CheckFrameSizing(checker, windows.hwndRows);
  CheckScrollBarClicks(checker, windows.hwndRows);
  CheckThumbDrag(checker, windows.hwndCheckerboard);
  CheckBodyDrag(checker, windows.hwndStatus);
  std::printf("self-test: %s\n", checker.AllPassed() ? "passed" : "FAILED");
  return checker.AllPassed();
}
