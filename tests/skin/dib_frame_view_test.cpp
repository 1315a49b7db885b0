// Skinned frames and views: dynamic creation by name, fitting and shaping the frame to the
// view's skin, dragging the frame by the caption image, palette realization of the frame,
// and the view's handling of system keys and child activation.
#include <functional>

#include "skin/dib_button.h"
#include "skin/dib_frame_wnd.h"
#include "skin/dib_view.h"
#include "platform/graphics/screen.h"
#include "tests/skin/skin_fixture.h"

namespace {

using namespace skin_test;

// Steps the test runs while code under test loops on its own (the frame's move loop).
struct Script {
  std::vector<std::function<void()>> steps;
  size_t next = 0;
  static BOOL Run(void* context) {
    auto* script = static_cast<Script*>(context);
    if (script->next >= script->steps.size()) return FALSE;
    script->steps[script->next++]();
    return TRUE;
  }
};

class DibFrameViewTest : public SkinTest {
 protected:
  void TearDown() override {
    PxSetIdleHook(nullptr, nullptr);
    SkinTest::TearDown();
  }
  // A frame made by name with a view made by name, as document templates make them.
  CDibFrameWnd* MakeFrame(const CRect& rcScreen, CDibView** ppView) {
    auto* pFrame = static_cast<CDibFrameWnd*>(CRuntimeClass::FromName("CDibFrameWnd")->CreateObject());
    CCreateContext context;
    context.m_pNewViewClass = CRuntimeClass::FromName("CDibView");
    EXPECT_TRUE(pFrame->Create(nullptr, "Skinned", WS_OVERLAPPEDWINDOW | WS_VISIBLE, rcScreen, nullptr, nullptr, 0,
                               &context));
    *ppView = dynamic_cast<CDibView*>(CWnd::FromHandlePermanent(::GetDlgItem(*pFrame, AFX_IDW_PANE_FIRST)));
    EXPECT_NE(*ppView, nullptr);
    PxRunUntilIdle();
    return pFrame;
  }
  static CSize Extra(CWnd& wnd) {
    CRect rcWindow, rcClient;
    wnd.GetWindowRect(&rcWindow);
    wnd.GetClientRect(&rcClient);
    return rcWindow.Size() - rcClient.Size();
  }
  static CRect WindowRect(CWnd& wnd) {
    CRect rc;
    wnd.GetWindowRect(&rc);
    return rc;
  }
};

TEST_P(DibFrameViewTest, ClassesAreCreatedByName) {
  for (const auto& [name, base] : {std::pair{"CDibFrameWnd", RUNTIME_CLASS(CFrameWnd)},
                                   std::pair{"CDibView", RUNTIME_CLASS(CView)}}) {
    CRuntimeClass* pClass = CRuntimeClass::FromName(name);
    ASSERT_NE(pClass, nullptr) << name;
    EXPECT_EQ(pClass->m_pBaseClass, base);
    EXPECT_EQ(pClass->m_wSchema, 0xFFFFu);
  }
}

TEST_P(DibFrameViewTest, UntiledViewFitsTheFrameAndStopsItsResizing) {
  CDibView* pView = nullptr;
  CDibFrameWnd* pFrame = MakeFrame(CRect(20, 20, 300, 220), &pView);
  const CSize extra = Extra(*pFrame);
  ASSERT_TRUE(pView->Init(nullptr, IDB_SHAPE, 0, 0));
  EXPECT_EQ(WindowRect(*pFrame).Size(), CSize(120 + extra.cx - 2, 90 + extra.cy - 2));
  EXPECT_EQ(pFrame->GetStyle() & (WS_THICKFRAME | WS_MAXIMIZEBOX), 0u);
  EXPECT_NE(pFrame->GetStyle() & WS_CAPTION, 0u);
}

TEST_P(DibFrameViewTest, TiledViewLeavesTheFrameAloneAndAFailedInitTouchesNothing) {
  CDibView* pView = nullptr;
  CDibFrameWnd* pFrame = MakeFrame(CRect(20, 20, 300, 220), &pView);
  const DWORD dwStyle = pFrame->GetStyle();
  EXPECT_FALSE(pView->Init(nullptr, 9999, 1, 0));
  ASSERT_TRUE(pView->Init(nullptr, IDB_TILE, 0, 1));
  EXPECT_EQ(WindowRect(*pFrame), CRect(20, 20, 300, 220));
  EXPECT_EQ(pFrame->GetStyle(), dwStyle);
  RepaintCounting(*pView);
  int nMax = 0;
  bool bAllWritten = false;
  WriteCounts(*pView, nMax, bAllWritten);
  EXPECT_EQ(nMax, 1);  // a view without children: one write per pixel
  EXPECT_TRUE(bAllWritten);
}

TEST_P(DibFrameViewTest, TransparentViewShapesTheFrameToTheSkinsOpaquePixels) {
  CDibView* pView = nullptr;
  CDibFrameWnd* pFrame = MakeFrame(CRect(20, 20, 300, 220), &pView);
  ASSERT_TRUE(pView->Init(nullptr, IDB_SHAPE, 1, 0));
  EXPECT_EQ(pFrame->GetStyle() & WS_CAPTION, 0u);
  EXPECT_EQ(pFrame->GetExStyle() & WS_EX_CLIENTEDGE, 0u);
  EXPECT_EQ(pView->GetExStyle() & WS_EX_CLIENTEDGE, 0u);
  EXPECT_FALSE(pView->IsSet(DIBWND_TRANSPARENT));  // the region alone gives the shape
  ASSERT_NE(pView->m_pRgn, nullptr);
  CRgn rgnFrame;
  ASSERT_TRUE(rgnFrame.CreateRectRgn(0, 0, 0, 0));
  ASSERT_NE(pFrame->GetWindowRgn(rgnFrame), ERROR);
  EXPECT_TRUE(rgnFrame.EqualRgn(pView->m_pRgn));
  PxRunUntilIdle();

  // Inside the outline the skin, outside it the desktop's windows.
  CPoint ptCenter(60, 45), ptCorner(1, 1);
  EXPECT_EQ(ClientPixel(*pView, ptCenter.x, ptCenter.y), Color(kShapeBody));
  EXPECT_EQ(ClientPixel(*pView, ptCorner.x, ptCorner.y), kDesktop);
}

TEST_P(DibFrameViewTest, TheCaptionImageDragsTheFrameOnlyOnItsOpaquePixels) {
  CDibView* pView = nullptr;
  CDibFrameWnd* pFrame = MakeFrame(CRect(20, 20, 300, 220), &pView);
  ASSERT_TRUE(pView->Init(nullptr, IDB_SHAPE, 1, 0));
  ASSERT_TRUE(pView->SetCaption(CPoint(48, 4), nullptr, IDB_CAPTION));
  PxRunUntilIdle();
  const CRect rcBefore = WindowRect(*pFrame);

  auto dragFrom = [&](CPoint ptClient) {
    pView->ClientToScreen(&ptClient);
    Script script;
    script.steps = {[=] { PxTestMouseMove(ptClient.x + 15, ptClient.y + 10); },
                    [] { PxTestMouseUp(PX_BUTTON_LEFT); }};
    PxSetIdleHook(Script::Run, &script);
    PxTestMouseMove(ptClient.x, ptClient.y);
    PxRunUntilIdle();
    PxTestMouseDown(PX_BUTTON_LEFT);
    PxRunUntilIdle();
    PxTestMouseMove(ptClient.x + 15, ptClient.y + 10);
    PxTestMouseUp(PX_BUTTON_LEFT);
    PxRunUntilIdle();
    PxSetIdleHook(nullptr, nullptr);
  };
  dragFrom(CPoint(48 + 1, 4 + 1));  // a transparent caption pixel: no drag
  EXPECT_EQ(WindowRect(*pFrame), rcBefore);
  dragFrom(CPoint(48 + 12, 4 + 2));  // opaque
  EXPECT_EQ(WindowRect(*pFrame), rcBefore + CPoint(15, 10));
}

TEST_P(DibFrameViewTest, SetPaletteReturnsThePreviousAndRealizesOnlyWhatChanges) {
  CDibView* pView = nullptr;
  CDibFrameWnd* pFrame = MakeFrame(CRect(20, 20, 300, 220), &pView);
  EXPECT_EQ(pFrame->m_pPalette, CDibWnd::GetPalette());
  const bool b8Bit = GetParam() == 8;
  EXPECT_EQ(pFrame->OnQueryNewPalette(), 0);  // realized on activation already, or 32-bit
  EXPECT_EQ(pFrame->SetPalette(nullptr), CDibWnd::GetPalette());
  EXPECT_EQ(pFrame->OnQueryNewPalette(), 0);

  // Another window takes the system palette; a change the frame's own child reports is not
  // the frame's business, one from outside makes it realize again.
  CPalette other;
  {
    std::vector<BYTE> block(sizeof(LOGPALETTE) + 199 * sizeof(PALETTEENTRY));
    auto* pLog = reinterpret_cast<LOGPALETTE*>(block.data());
    pLog->palVersion = 0x300;
    pLog->palNumEntries = 200;
    for (int i = 0; i < 200; ++i) pLog->palPalEntry[i] = PALETTEENTRY{BYTE(i), 10, BYTE(255 - i), 0};
    ASSERT_TRUE(other.CreatePalette(pLog));
  }
  EXPECT_EQ(pFrame->SetPalette(CDibWnd::GetPalette()), nullptr);
  {
    CClientDC dc(&m_parent);
    dc.SelectPalette(&other, FALSE);
    EXPECT_EQ(dc.RealizePalette() > 0, b8Bit);
  }
  PxRunUntilIdle();  // the broadcast reaches the frame, which realizes in the background
  PxScreenInfo info;
  ASSERT_TRUE(PxGetScreenInfo(&info));
  const unsigned nVersion = info.paletteVersion;
  pFrame->SendMessage(WM_PALETTECHANGED, reinterpret_cast<WPARAM>(pView->GetSafeHwnd()));
  ASSERT_TRUE(PxGetScreenInfo(&info));
  EXPECT_EQ(info.paletteVersion, nVersion);
  EXPECT_EQ(pFrame->SendMessage(WM_QUERYNEWPALETTE) != 0, b8Bit);  // the foreground takes it back
}

TEST_P(DibFrameViewTest, ButtonPressRaisesTheFrameAndAltReleasesTheCapture) {
  CDibView* pBackView = nullptr;
  CDibFrameWnd* pBack = MakeFrame(CRect(20, 20, 200, 160), &pBackView);
  CDibView* pFrontView = nullptr;
  CDibFrameWnd* pFront = MakeFrame(CRect(150, 100, 300, 220), &pFrontView);
  EXPECT_EQ(::GetTopWindow(nullptr), pFront->GetSafeHwnd());
  CDibButton button;
  ASSERT_TRUE(button.CreateButton(CPoint(4, 4), pBackView, 100, nullptr, IDB_BUTTON_NORMAL, IDB_BUTTON_PRESSED, 0, 0));
  PxRunUntilIdle();
  CPoint ptButton(20, 10);
  button.ClientToScreen(&ptButton);
  PxTestMouseMove(ptButton.x, ptButton.y);
  PxTestMouseDown(PX_BUTTON_LEFT);
  PxRunUntilIdle();
  EXPECT_EQ(::GetTopWindow(nullptr), pBack->GetSafeHwnd());
  EXPECT_EQ(::GetCapture(), button.GetSafeHwnd());

  pBackView->SetFocus();
  PxTestKeyDown(VK_MENU);
  PxTestKeyDown('X');
  PxRunUntilIdle();
  EXPECT_EQ(::GetCapture(), nullptr);
  PxTestKeyUp('X');
  PxTestKeyUp(VK_MENU);
  PxTestMouseUp(PX_BUTTON_LEFT);
  PxRunUntilIdle();
}

INSTANTIATE_TEST_SUITE_P(ScreenModes, DibFrameViewTest, ::testing::Values(32, 8), ModeName);

}  // namespace
