// The skinned MDI frame: its client subclassed and painted with the skin, the frame fitted
// and shaped to it, the transparent client's shift by its former client edge.
#include "platform/windows/menu.h"
#include "skin/dib_mdi_frame.h"
#include "tests/skin/skin_fixture.h"

namespace {

using namespace skin_test;

class DibMdiTest : public SkinTest {
 protected:
  CDibMDIFrame* MakeFrame() {
    auto* pFrame = new CDibMDIFrame;  // deletes itself with its window
    EXPECT_TRUE(pFrame->Create(nullptr, "MDI", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(20, 20, 300, 220)));
    HMENU hMenu = ::CreateMenu();
    ::AppendMenu(hMenu, MF_STRING, 100, "&File");
    ::SetMenu(*pFrame, hMenu);
    PxRunUntilIdle();
    return pFrame;
  }
};

TEST_P(DibMdiTest, TransparentClientShapesTheFrameDropsItsMenuAndPaintsShifted) {
  CDibMDIFrame* pFrame = MakeFrame();
  ASSERT_NE(pFrame->m_hWndMDIClient, nullptr);
  EXPECT_EQ(pFrame->CDibWnd::m_nFlags, DIBWND_TRANSPARENT);
  EXPECT_EQ(::GetWindowLong(pFrame->m_hWndMDIClient, GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL), 0);
  ASSERT_TRUE(pFrame->Init(nullptr, IDB_SHAPE, 1, 0));
  EXPECT_EQ(CWnd::FromHandlePermanent(pFrame->m_hWndMDIClient), &pFrame->m_wndClient);
  EXPECT_EQ(pFrame->GetStyle() & WS_CAPTION, 0u);
  EXPECT_EQ(pFrame->m_wndClient.GetStyle() & WS_CAPTION, 0u);
  EXPECT_EQ(pFrame->m_wndClient.GetExStyle() & WS_EX_CLIENTEDGE, 0u);
  EXPECT_EQ(::GetMenu(*pFrame), nullptr);
  EXPECT_EQ(pFrame->CDibWnd::m_nFlags, DIBWND_TRANSPARENT);  // the frame records the flags
  EXPECT_FALSE(pFrame->m_wndClient.IsSet(DIBWND_TRANSPARENT));  // shaped by its region now
  CRgn rgnFrame;
  ASSERT_TRUE(rgnFrame.CreateRectRgn(0, 0, 0, 0));
  ASSERT_NE(pFrame->GetWindowRgn(rgnFrame), ERROR);
  EXPECT_TRUE(rgnFrame.EqualRgn(pFrame->m_wndClient.m_pRgn));

  // The client paints through its skin at (-2, -2): client pixel (x, y) shows skin (x + 2, y + 2).
  RepaintCounting(pFrame->m_wndClient);
  CDib& skin = pFrame->m_wndClient.m_dib;
  for (const CPoint& pt : {CPoint(58, 43), CPoint(3, 42), CPoint(60, 2)}) {
    unsigned char nIndex = 0;
    ASSERT_TRUE(skin.GetPixel(pt.x + 2, pt.y + 2, nIndex));
    EXPECT_EQ(ClientPixel(pFrame->m_wndClient, pt.x, pt.y), Color(nIndex)) << pt.x << ", " << pt.y;
  }
}

TEST_P(DibMdiTest, TiledClientPaintsAtTheOriginAndLeavesTheFrameAlone) {
  CDibMDIFrame* pFrame = MakeFrame();
  CRect rcBefore;
  pFrame->GetWindowRect(&rcBefore);
  EXPECT_FALSE(pFrame->Init(nullptr, 9999, 0, 1));
  EXPECT_EQ(CWnd::FromHandlePermanent(pFrame->m_hWndMDIClient), &pFrame->m_wndClient);  // stays subclassed
  ASSERT_TRUE(pFrame->Init(nullptr, IDB_TILE, 0, 1));
  CRect rcAfter;
  pFrame->GetWindowRect(&rcAfter);
  EXPECT_EQ(rcAfter, rcBefore);
  EXPECT_NE(::GetMenu(*pFrame), nullptr);
  RepaintCounting(pFrame->m_wndClient);
  int nMax = 0;
  bool bAllWritten = false;
  WriteCounts(pFrame->m_wndClient, nMax, bAllWritten);
  EXPECT_EQ(nMax, 1);
  EXPECT_TRUE(bAllWritten);
  unsigned char nIndex = 0;
  ASSERT_TRUE(pFrame->m_wndClient.m_dib.GetPixel(0, 0, nIndex));
  EXPECT_EQ(ClientPixel(pFrame->m_wndClient, 16, 16), Color(nIndex));
  EXPECT_EQ(pFrame->SetPalette(nullptr), CDibWnd::GetPalette());
  EXPECT_EQ(pFrame->OnQueryNewPalette(), 0);
}

INSTANTIATE_TEST_SUITE_P(ScreenModes, DibMdiTest, ::testing::Values(32, 8), ModeName);

}  // namespace
