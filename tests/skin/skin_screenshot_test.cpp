// The picture a person sees: a skinned dialog with labels and bitmap buttons in their four
// states, beside a frame shaped to its skin, on both screen modes. The pixels that tell the
// states apart are checked; with PELLIX_SCREENSHOT_DIR set the screen is saved there as
// "skin_<bits>bit.png".
#include <cstdlib>
#include <string>

#include "platform/resources/png_writer.h"
#include "skin/dib_button.h"
#include "skin/dib_dialog.h"
#include "skin/dib_frame_wnd.h"
#include "skin/dib_static.h"
#include "skin/dib_view.h"
#include "tests/skin/skin_fixture.h"

namespace {

using namespace skin_test;

// Adds nothing to the fixture; it gives these tests a suite name of their own to instantiate.
class SkinScreenshot : public SkinTest {};

TEST_P(SkinScreenshot, DialogWithButtonsInEachStateBesideAShapedFrame) {
  CDibWnd::SetGlobalFont(80, const_cast<char*>("MS Sans Serif"), 700, 0, 0);
  CDibDialog dialog(IDD_SKINNED, &m_parent);
  ASSERT_TRUE(dialog.Create(IDD_SKINNED, &m_parent));
  ASSERT_TRUE(dialog.Init(nullptr, IDB_TILE, 0, 1));
  dialog.SetTextColor(RGB(255, 255, 255));
  dialog.SetWindowPos(nullptr, 14, 14, 230, 150, SWP_NOZORDER);
  dialog.ShowWindow(SW_SHOW);

  const char* names[] = {"Normal", "Hover", "Pressed", "Disabled"};
  CDibButton buttons[4];
  for (int i = 0; i < 4; ++i) {
    // The tops fall at 6, 30, 54 and 78, which leaves the label its place at 104.
    const CPoint pt(118, 6 + i * 24);
    ASSERT_TRUE(buttons[i].CreateButton(pt, &dialog, 400 + i, nullptr, IDB_BUTTON_NORMAL, IDB_BUTTON_PRESSED,
                                        IDB_BUTTON_HOVER, IDB_BUTTON_DISABLED));
    buttons[i].SetTextColor(RGB(255, 255, 255));
    buttons[i].SetEtchedColor(RGB(0, 0, 0));
    buttons[i].SetText(const_cast<char*>(names[i]), CPoint(6, 3));
  }
  buttons[3].EnableWindow(FALSE);
  CDibStatic label;
  CRect rcLabel(118, 104, 218, 124);
  ASSERT_TRUE(label.Create(0, rcLabel, &dialog, 410));
  CDib shape;
  ASSERT_TRUE(shape.Load(nullptr, IDB_SHAPE));
  shape.SetPalette(CDibWnd::GetPalette());
  // The part of the shape used as the label's skin is 100 by 20, the same size as rcLabel.
  CRect rcLabelSkin(10, 35, 110, 55);
  ASSERT_TRUE(label.Init(shape, rcLabelSkin, 0));
  label.SetTextColor(RGB(255, 255, 255));
  label.SetEtchedColor(RGB(0, 0, 0));
  label.SetText(const_cast<char*>("Etched label"), CPoint(8, 3));

  auto* pFrame = static_cast<CDibFrameWnd*>(CRuntimeClass::FromName("CDibFrameWnd")->CreateObject());
  CCreateContext context;
  // The frame makes its view from this class while it is being created, so the view can be looked
  // up by its pane id right afterwards.
  context.m_pNewViewClass = CRuntimeClass::FromName("CDibView");
  ASSERT_TRUE(pFrame->Create(nullptr, "Shaped", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(196, 140, 396, 300), nullptr,
                             nullptr, 0, &context));
  auto* pView = dynamic_cast<CDibView*>(CWnd::FromHandlePermanent(::GetDlgItem(*pFrame, AFX_IDW_PANE_FIRST)));
  ASSERT_NE(pView, nullptr);
  ASSERT_TRUE(pView->Init(nullptr, IDB_SHAPE, 1, 0));
  ASSERT_TRUE(pView->SetCaption(CPoint(48, 6), nullptr, IDB_CAPTION));
  PxRunUntilIdle();

  // A person sees one state at a time; the picture keeps the hover state of the second
  // button as it was on the screen while the third is pressed.
  CPoint ptHover(24, 10), ptPressed(24, 4);
  buttons[1].ClientToScreen(&ptHover);
  buttons[2].ClientToScreen(&ptPressed);
  PxTestMouseMove(ptHover.x, ptHover.y);
  PxRunUntilIdle();
  // The samples are taken at x = 3 because the button text starts at x = 6, so they read the skin
  // and not a letter.
  EXPECT_EQ(ClientPixel(buttons[1], 3, 10), Color(kButtonHover));
  CRect rcHoverScreen;
  buttons[1].GetWindowRect(&rcHoverScreen);
  // A window DC on no window covers the whole screen, so screen coordinates serve both for this
  // copy and for putting it back.
  CWindowDC screen(nullptr);
  CDC dcHover;
  CBitmap bmHover;
  ASSERT_TRUE(dcHover.CreateCompatibleDC(&screen));
  // Made compatible with the screen and not with dcHover, whose initial bitmap is monochrome and
  // would lose the colors.
  ASSERT_TRUE(bmHover.CreateCompatibleBitmap(&screen, rcHoverScreen.Width(), rcHoverScreen.Height()));
  CBitmap* pOldBitmap = dcHover.SelectObject(&bmHover);
  // The copy has to be taken before the mouse moves on, since the button then returns to its
  // normal skin.
  dcHover.BitBlt(0, 0, rcHoverScreen.Width(), rcHoverScreen.Height(), &screen, rcHoverScreen.left, rcHoverScreen.top,
                 SRCCOPY);
  PxTestMouseMove(ptPressed.x, ptPressed.y);
  PxTestMouseDown(PX_BUTTON_LEFT);
  PxRunUntilIdle();
  EXPECT_EQ(ClientPixel(buttons[0], 3, 10), Color(kButtonNormal));
  EXPECT_EQ(ClientPixel(buttons[1], 3, 10), Color(kButtonNormal));  // the mouse left it
  EXPECT_EQ(ClientPixel(buttons[2], 3, 10), Color(kButtonPressed));
  EXPECT_EQ(ClientPixel(buttons[3], 3, 10), Color(kButtonDisabled));
  EXPECT_EQ(ClientPixel(*pView, 60, 45), Color(kShapeBody));
  // Put back only after the checks, which expect the second button to be normal again. It is drawn
  // straight on the screen without the button knowing, so messages must not run before the picture
  // is saved, or a repaint could cover it.
  screen.BitBlt(rcHoverScreen.left, rcHoverScreen.top, rcHoverScreen.Width(), rcHoverScreen.Height(), &dcHover, 0, 0,
                SRCCOPY);
  // The bitmap has to be out of the DC before both are destroyed at the end of the scope.
  dcHover.SelectObject(pOldBitmap);

  if (const char* pszDir = std::getenv("PELLIX_SCREENSHOT_DIR")) {
    const std::string path = std::string(pszDir) + "/skin_" + std::to_string(GetParam()) + "bit.png";
    EXPECT_TRUE(PxSaveScreenPng(nullptr, path.c_str()));
  }
  // Released only now, so that the third button is still pressed in the saved picture.
  PxTestMouseUp(PX_BUTTON_LEFT);
  PxRunUntilIdle();
}

// The parameter is the screen's bits per pixel, which SetUp passes to the session; it also names
// the tests 32Bit and 8Bit and keeps the two picture files apart.
INSTANTIATE_TEST_SUITE_P(ScreenModes, SkinScreenshot, ::testing::Values(32, 8), ModeName);

}  // namespace
