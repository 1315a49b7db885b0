// Sleep shows what was drawn before it waits: a loop that draws and sleeps without pumping
// messages is seen step by step.
#include <gtest/gtest.h>

#include <vector>

#include "platform/graphics/gdi.h"
#include "platform/windows/test_api.h"
#include "platform/windows/user.h"
#include "tests/common/session_fixture.h"

namespace {

// The Present lambda captures nothing, so the rectangles it receives are collected in a global
// that the test clears before use.
std::vector<RECT> g_presented;

PxDisplay RecordingDisplay() {
  PxDisplay display = {};
  display.pszName = "recording";
  display.Present = [](const RECT* prc) { g_presented.push_back(*prc); };
  return display;
}

class SleepPresentTest : public test_support::SessionTest {
 protected:
  SleepPresentTest() : SessionTest(64, 64) {}
  void SetUp() override {
    SessionTest::SetUp();
    m_pOldDisplay = PxGetDisplay();
  }
  void TearDown() override {
    // The session's own display goes back in before the session ends.
    PxSetDisplay(m_pOldDisplay);
    SessionTest::TearDown();
  }

  const PxDisplay* m_pOldDisplay = nullptr;
};

TEST_F(SleepPresentTest, DrawingOnTheScreenIsPresentedBeforeEachSleep) {
  // PxSetDisplay is given an address, and TearDown replaces the display only after the test body
  // has returned, so the object is static.
  static PxDisplay s_display = RecordingDisplay();
  PxSetDisplay(&s_display);
  g_presented.clear();
  HDC hdc = GetDC(nullptr);
  for (int step = 0; step < 3; ++step) {
    // Each step draws a separate 8 pixel square: step 1 covers x 10 to 17.
    RECT rc = {step * 10, 0, step * 10 + 8, 8};
    FillRect(hdc, &rc, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    GdiFlush();
    Sleep(30);
    // The exact count means one presentation per step: none missing, none doubled.
    ASSERT_EQ(g_presented.size(), static_cast<size_t>(step + 1));
    // The presented area may be larger than the square but must cover its full width.
    EXPECT_TRUE(g_presented.back().left <= rc.left && g_presented.back().right >= rc.right);
  }
  ReleaseDC(nullptr, hdc);
}

}  // namespace
