// The bitmap button driven by injected mouse input: the image chosen in each state, capture,
// shaped hit testing, the text shift, and the click sent to the parent.
#include "skin/dib_button.h"
#include "tests/skin/skin_fixture.h"

namespace {

using namespace skin_test;

// The same id appears in kClick below, so a logged click can be tied to this button.
constexpr int kId = 100;
// The margin leaves room on the parent above and left of the button; client point (-5, -5) is
// parent point (15, 15).
const CPoint kButtonInParent(20, 20);
const CPoint kBody(24, 10);   // an opaque pixel of the button
const CPoint kCorner(0, 0);   // a transparent one

class DibButtonTest : public SkinTest {
 protected:
  // An image id of 0 means the button has no such image. A failed assertion here only leaves this
  // helper, and the calling test goes on. The log is cleared last, so tests can compare it whole
  // without entries from creation.
  void Create(CDibButton& button, int nHover = IDB_BUTTON_HOVER, int nDisabled = IDB_BUTTON_DISABLED) {
    ASSERT_TRUE(button.CreateButton(kButtonInParent, &m_parent, kId, nullptr, IDB_BUTTON_NORMAL, IDB_BUTTON_PRESSED,
                                    nHover, nDisabled));
    PxRunUntilIdle();
    m_parent.m_log.clear();
  }
  // Moves the mouse to a point of the button's client area and runs the queue.
  void MoveTo(CDibButton& button, CPoint ptClient) {
    // The point is a copy, so the shared constants stay unchanged. Points outside the client area
    // are allowed: (100, 60) lands on the parent, beyond the 64 x 20 button.
    button.ClientToScreen(&ptClient);
    PxTestMouseMove(ptClient.x, ptClient.y);
    PxRunUntilIdle();
  }
  // Acts wherever the last MoveTo left the pointer, so the move must come first.
  static void Press() {
    PxTestMouseDown(PX_BUTTON_LEFT);
    PxRunUntilIdle();
  }
  static void Release() {
    PxTestMouseUp(PX_BUTTON_LEFT);
    PxRunUntilIdle();
  }
  COLORREF Body(CDibButton& button) { return ClientPixel(button, kBody.x, kBody.y); }
  static bool Captured(CDibButton& button) { return ::GetCapture() == button.GetSafeHwnd(); }
  // The one log entry a click gives, here "command 100 0 from window".
  const std::vector<std::string> kClick{"command " + std::to_string(kId) + " 0 from window"};
};

TEST_P(DibButtonTest, CreatedAtItsPointSizedToTheNormalImageAndPaintedTransparentInOneWrite) {
  CDibButton button;
  Create(button);
  CRect rcWindow;
  button.GetWindowRect(&rcWindow);
  EXPECT_EQ(rcWindow, CRect(m_rcParentScreen.TopLeft() + kButtonInParent, CSize(64, 20)));
  EXPECT_TRUE(button.IsWindowVisible());
  RepaintCounting(button);
  EXPECT_EQ(Body(button), Color(kButtonNormal));
  EXPECT_EQ(ClientPixel(button, kCorner.x, kCorner.y), kDesktop);
  int nMax = 0;
  bool bAllWritten = false;
  WriteCounts(button, nMax, bAllWritten);
  // Only the maximum is checked, not bAllWritten: the transparent corners are never written.
  EXPECT_EQ(nMax, 1);
}

TEST_P(DibButtonTest, PressLeaveReenterAndReleaseFollowTheStateTable) {
  CDibButton button;
  Create(button);
  MoveTo(button, kBody);  // hover image: tracking starts on the move
  EXPECT_TRUE(Captured(button));
  EXPECT_EQ(Body(button), Color(kButtonHover));

  Press();
  EXPECT_EQ(m_parent.m_log, std::vector<std::string>{"childactivate"});
  EXPECT_EQ(Body(button), Color(kButtonPressed));

  MoveTo(button, kCorner);  // off the opaque pixels: capture given up, normal image
  EXPECT_FALSE(Captured(button));
  EXPECT_EQ(Body(button), Color(kButtonNormal));

  // No release came in between, so the pressed image returns instead of the hover image.
  MoveTo(button, kBody);  // back on, still pressed
  EXPECT_TRUE(Captured(button));
  EXPECT_EQ(Body(button), Color(kButtonPressed));

  Release();
  EXPECT_FALSE(Captured(button));
  EXPECT_EQ(m_parent.m_log, (std::vector<std::string>{"childactivate", kClick[0]}));
}

TEST_P(DibButtonTest, ReleasingElsewhereOrOnATransparentPixelSendsNoClick) {
  CDibButton button;
  Create(button, 0);
  MoveTo(button, kBody);
  EXPECT_FALSE(Captured(button));  // no hover image: a move does not capture
  Press();
  EXPECT_TRUE(Captured(button));
  MoveTo(button, CPoint(100, 60));  // outside the button
  EXPECT_FALSE(Captured(button));
  Release();
  EXPECT_EQ(m_parent.m_log, std::vector<std::string>{"childactivate"});

  m_parent.m_log.clear();
  MoveTo(button, kCorner);
  // Counting starts after the move, so only a redraw caused by the press could raise the count.
  PxTestCountScreenWrites(TRUE);
  Press();
  EXPECT_FALSE(Captured(button));
  int nMax = 0;
  bool bAllWritten = false;
  WriteCounts(button, nMax, bAllWritten);
  EXPECT_EQ(nMax, 0);  // no redraw
  Release();
  EXPECT_TRUE(m_parent.m_log.empty());
}

TEST_P(DibButtonTest, ReleaseOnAnOpaquePixelClicksWhereverThePressWas) {
  CDibButton button;
  Create(button, 0);
  // The press goes to the parent, so the button logs no "childactivate" and the click stands
  // alone.
  MoveTo(button, CPoint(-5, -5));  // on the parent
  Press();
  MoveTo(button, kBody);
  Release();
  EXPECT_EQ(m_parent.m_log, kClick);
}

TEST_P(DibButtonTest, DisabledButtonsShowTheirImageIgnoreTheMouseAndSendNothing) {
  // The second pass has no disabled image and expects the normal one instead.
  for (int nDisabled : {IDB_BUTTON_DISABLED, 0}) {
    CDibButton button;
    Create(button, IDB_BUTTON_HOVER, nDisabled);
    button.EnableWindow(FALSE);
    RepaintCounting(button);
    EXPECT_EQ(Body(button), Color(nDisabled ? kButtonDisabled : kButtonNormal));
    MoveTo(button, kBody);
    EXPECT_FALSE(Captured(button));
    Press();
    EXPECT_FALSE(Captured(button));
    Release();
    EXPECT_TRUE(m_parent.m_log.empty());
    // The next pass creates a button with the same id at the same place.
    button.DestroyWindow();
  }
}

TEST_P(DibButtonTest, PressedTextMovesOnePixelAndAPressWithoutPressedImageShowsTheNormalOne) {
  auto inkBox = [&](CDibButton& button) {
    // Starts inverted, beyond the 64 x 20 scan. The first black pixel (5, 3) makes it (5, 3, 6,
    // 4), with right and bottom exclusive. Without any ink the width stays -101, which the
    // caller's width check catches.
    CRect box(100, 100, -1, -1);
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 64; ++x)
        if (ClientPixel(button, x, y) == Color(kBlack)) {
          box.left = std::min<LONG>(box.left, x), box.top = std::min<LONG>(box.top, y);
          box.right = std::max<LONG>(box.right, x + 1), box.bottom = std::max<LONG>(box.bottom, y + 1);
        }
    return box;
  };
  CDibButton button;
  Create(button);
  button.SetText(const_cast<char*>("OK"), CPoint(14, 3));
  RepaintCounting(button);
  const CRect rcNormal = inkBox(button);
  ASSERT_GT(rcNormal.Width(), 0);
  MoveTo(button, kBody);
  Press();
  CRect rcPressed = inkBox(button);
  // Undoes the expected shift of one pixel right and down, so equal boxes prove both the offset
  // and an unchanged text shape.
  rcPressed.OffsetRect(-1, -1);
  EXPECT_EQ(rcPressed, rcNormal);
  Release();

  CDibButton plain;
  // The first button spans x 20 to 84 in the parent, so this one at 100 does not overlap it.
  ASSERT_TRUE(plain.CreateButton(CPoint(100, 20), &m_parent, kId + 1, nullptr, IDB_BUTTON_NORMAL, 0, 0, 0));
  plain.SetText(const_cast<char*>("OK"), CPoint(14, 3));
  PxRunUntilIdle();
  const CRect rcPlain = inkBox(plain);
  MoveTo(plain, kBody);
  Press();
  // kBody could lie under the text, which starts at x = 14.
  EXPECT_EQ(ClientPixel(plain, 42, 10), Color(kButtonNormal));  // beside the text
  EXPECT_EQ(inkBox(plain), rcPlain);  // not shifted
  Release();
}

TEST_P(DibButtonTest, AnImageThatCannotLoadFailsTheButtonAndLeavesItHidden) {
  CDibButton button;
  EXPECT_FALSE(button.CreateButton(kButtonInParent, &m_parent, kId, nullptr, IDB_BUTTON_NORMAL, 9999, 0, 0));
  // The window exists despite the failure, so the next check shows it is hidden, not missing.
  ASSERT_NE(button.GetSafeHwnd(), nullptr);
  EXPECT_FALSE(button.IsWindowVisible());
}

// Runs each test twice, on a 32-bit and on an 8-bit screen.
INSTANTIATE_TEST_SUITE_P(ScreenModes, DibButtonTest, ::testing::Values(32, 8), ModeName);

}  // namespace
