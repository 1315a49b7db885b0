// The frame's status bar: made as the frame's AFX_IDW_STATUS_BAR child and laid out under the
// view, indicator panes from string resources, the window text in the message pane, panes
// that follow the frame's width; and the control wrapper's parts and texts.
#include <cstdlib>
#include <string>
#include <vector>

#include "bar_dialog_ids.h"
#include "window_fixture.h"

namespace {

// The bar made in OnCreate, as programs do; the view after it.
class CMainFrame : public CFrameWnd {
 public:
  CStatusBar m_wndStatusBar;
  CWnd m_wndView;

  BOOL CreateWithBar() { return Create(nullptr, "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(10, 10, 310, 210)); }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CFrameWnd::OnCreate(lpCreateStruct) == -1) return -1;
    static const UINT kIndicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM};
    if (!m_wndStatusBar.Create(this) || !m_wndStatusBar.SetIndicators(kIndicators, 3)) return -1;
    if (!m_wndView.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, AFX_IDW_PANE_FIRST)) return -1;
    return 0;
  }

  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
  ON_WM_CREATE()
END_MESSAGE_MAP()

class StatusBarTest : public fwtest::WindowTest {
 protected:
  static CRect PartRect(const CStatusBar& bar, int nIndex) {
    CRect rcPart;
    bar.GetItemRect(nIndex, &rcPart);
    return rcPart;
  }
};

TEST_F(StatusBarTest, FramesBarUnderTheViewWithIndicatorPanes) {
  auto* pFrame = new CMainFrame;  // deletes itself with its window
  ASSERT_TRUE(pFrame->CreateWithBar());
  CStatusBar& bar = pFrame->m_wndStatusBar;
  HWND hWndBar = ::GetDlgItem(pFrame->m_hWnd, AFX_IDW_STATUS_BAR);
  ASSERT_EQ(hWndBar, bar.m_hWnd);
  EXPECT_EQ(CWnd::FromHandlePermanent(hWndBar), &bar);

  // The bar along the bottom, the view above it.
  CRect rcClient, rcBar, rcView;
  pFrame->GetClientRect(&rcClient);
  bar.GetWindowRect(&rcBar);
  pFrame->ScreenToClient(&rcBar);
  pFrame->m_wndView.GetWindowRect(&rcView);
  pFrame->ScreenToClient(&rcView);
  EXPECT_EQ(rcBar.bottom, rcClient.bottom);
  EXPECT_EQ(rcBar.Width(), rcClient.Width());
  EXPECT_GT(rcBar.Height(), 0);
  EXPECT_EQ(rcView, CRect(0, 0, rcClient.right, rcBar.top));

  struct Lookup {
    UINT nID;
    int nIndex;
  };
  for (Lookup l : {Lookup{ID_SEPARATOR, 0}, {ID_INDICATOR_CAPS, 1}, {ID_INDICATOR_NUM, 2}, {ID_INDICATOR_NONE, -1}})
    EXPECT_EQ(bar.CommandToIndex(l.nID), l.nIndex) << l.nID;
  EXPECT_EQ(bar.GetItemID(2), static_cast<UINT>(ID_INDICATOR_NUM));
  EXPECT_STREQ(bar.GetPaneText(1), "CAP");
  EXPECT_STREQ(bar.GetStatusBarCtrl().GetText(2), "NUM");

  // What the frame's messages and the helpers write goes to the message pane.
  ::SetWindowText(hWndBar, "Ready");
  pFrame->SetMessageText("Saved 3 films");
  EXPECT_STREQ(bar.GetPaneText(0), "Saved 3 films");
  EXPECT_STREQ(bar.GetStatusBarCtrl().GetText(0), "Saved 3 films");
  EXPECT_STREQ(bar.GetPaneText(1), "CAP");

  // The message pane takes what the indicators leave; they stay as wide as their texts.
  CRect rcCaps = PartRect(bar, 1), rcNum = PartRect(bar, 2);
  EXPECT_EQ(rcNum.right, CRect(rcBar).Width());
  const int cxCaps = rcCaps.Width();
  pFrame->SetWindowPos(nullptr, 0, 0, 240, 180, SWP_NOMOVE | SWP_NOZORDER);
  bar.GetWindowRect(&rcBar);
  EXPECT_EQ(PartRect(bar, 2).right, rcBar.Width());
  EXPECT_EQ(PartRect(bar, 1).Width(), cxCaps);
  EXPECT_GT(PartRect(bar, 0).Width(), 0);

  pFrame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  if (const char* pszShots = std::getenv("PELLIX_SCREENSHOT_DIR"))
    PxTestSaveWindowPng(pFrame->m_hWnd, (std::string(pszShots) + "/frame_status_bar.png").c_str());
  pFrame->DestroyWindow();
}

TEST_F(StatusBarTest, PanesByIndexAndStyles) {
  auto* pFrame = new CMainFrame;
  ASSERT_TRUE(pFrame->Create(nullptr, "Main", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 150)));
  CStatusBar bar;
  ASSERT_TRUE(bar.Create(pFrame));
  // An indicator without a string fails the call and stays empty.
  const UINT kIndicators[] = {ID_SEPARATOR, ID_INDICATOR_NONE};
  EXPECT_FALSE(bar.SetIndicators(kIndicators, 2));
  EXPECT_EQ(bar.GetCount(), 2);
  EXPECT_STREQ(bar.GetPaneText(1), "");

  bar.SetPaneInfo(1, ID_INDICATOR_NONE, SBPS_NORMAL, 40);
  EXPECT_TRUE(bar.SetPaneText(1, "Line 4"));
  UINT nID = 0, nStyle = 0;
  int cxWidth = 0;
  bar.GetPaneInfo(1, nID, nStyle, cxWidth);
  EXPECT_EQ(nID, static_cast<UINT>(ID_INDICATOR_NONE));
  EXPECT_EQ(nStyle, static_cast<UINT>(SBPS_NORMAL));
  EXPECT_EQ(cxWidth, 40);
  // A disabled pane keeps its text and shows none.
  bar.SetPaneStyle(1, SBPS_DISABLED);
  EXPECT_STREQ(bar.GetPaneText(1), "Line 4");
  EXPECT_STREQ(bar.GetStatusBarCtrl().GetText(1), "");
  // Indexes outside the panes are refused.
  EXPECT_FALSE(bar.SetPaneText(2, "x"));
  EXPECT_FALSE(bar.SetPaneText(-1, "x"));
  EXPECT_STREQ(bar.GetPaneText(5), "");
  CRect rcNone(1, 2, 3, 4);
  bar.GetItemRect(7, &rcNone);
  EXPECT_TRUE(rcNone.IsRectEmpty());
  bar.DestroyWindow();
  pFrame->DestroyWindow();
}

TEST_F(StatusBarTest, ControlPartsTextsAndSimpleMode) {
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, "parent", WS_POPUP | WS_VISIBLE, 0, 0, 300, 100, nullptr, nullptr));
  CStatusBarCtrl ctrl;
  ASSERT_TRUE(ctrl.Create(WS_VISIBLE, CRect(0, 0, 0, 0), &parent, 7));
  int rights[] = {100, 200, -1};
  ASSERT_TRUE(ctrl.SetParts(3, rights));
  int got[3] = {};
  EXPECT_EQ(ctrl.GetParts(3, got), 3);
  EXPECT_EQ(got[1], 200);
  EXPECT_TRUE(ctrl.SetText("left", 1, SBT_POPOUT));
  int nType = 0;
  EXPECT_STREQ(ctrl.GetText(1, &nType), "left");
  EXPECT_EQ(nType, SBT_POPOUT);
  EXPECT_EQ(ctrl.GetTextLength(1), 4);
  EXPECT_STREQ(ctrl.GetText(9), "");
  ctrl.SetSimple(TRUE);
  EXPECT_TRUE(ctrl.IsSimple());
  int nHorz = -1, nVert = -1, nSpacing = -1;
  EXPECT_TRUE(ctrl.GetBorders(nHorz, nVert, nSpacing));
  EXPECT_GE(nSpacing, 0);
  parent.DestroyWindow();
}

}  // namespace
