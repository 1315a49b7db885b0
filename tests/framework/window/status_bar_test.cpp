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

// A frame with the key indicators and one of its own, updated by its handler.
class CIndicatorFrame : public CFrameWnd {
 public:
  CStatusBar m_wndStatusBar;
  CString m_strLine = "Ln 1";
  BOOL m_bLineOn = TRUE;
  BOOL m_bOverwrite = FALSE;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CFrameWnd::OnCreate(lpCreateStruct) == -1) return -1;
    static const UINT kIndicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL,
                                       ID_INDICATOR_OVR, ID_INDICATOR_LINE};
    return m_wndStatusBar.Create(this) && m_wndStatusBar.SetIndicators(kIndicators, 6) ? 0 : -1;
  }
  afx_msg void OnUpdateLine(CCmdUI* pCmdUI) {
    pCmdUI->SetText(m_strLine);
    pCmdUI->Enable(m_bLineOn);
  }
  afx_msg void OnUpdateOverwrite(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_bOverwrite); }
  void PostNcDestroy() override {}  // on the test's stack

  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CIndicatorFrame, CFrameWnd)
  ON_WM_CREATE()
  ON_UPDATE_COMMAND_UI(ID_INDICATOR_LINE, &CIndicatorFrame::OnUpdateLine)
  ON_UPDATE_COMMAND_UI(ID_INDICATOR_OVR, &CIndicatorFrame::OnUpdateOverwrite)
END_MESSAGE_MAP()

TEST_F(StatusBarTest, IndicatorsFollowTheirCommandUIAtIdle) {
  CWinApp app;
  CIndicatorFrame frame;
  ASSERT_TRUE(frame.Create(nullptr, "Indicators", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(10, 10, 420, 160)));
  app.m_pMainWnd = &frame;
  CStatusBar& bar = frame.m_wndStatusBar;
  CStatusBarCtrl& ctrl = bar.GetStatusBarCtrl();
  auto idle = [&] {
    PxRunUntilIdle();
    app.OnIdle(0);
  };
  auto shown = [&](int nIndex) { return std::string(ctrl.GetText(nIndex)); };
  auto disabled = [&](int nIndex) { return (bar.GetPaneStyle(nIndex) & SBPS_DISABLED) != 0; };

  // The key indicators show while their key is toggled on; the frame's own handler sets its
  // pane's text and state.
  idle();
  for (int nIndex : {1, 2, 3}) {
    EXPECT_TRUE(disabled(nIndex)) << nIndex;
    EXPECT_EQ(shown(nIndex), "") << nIndex;
  }
  EXPECT_STREQ(bar.GetPaneText(1), "CAP");  // kept while hidden
  EXPECT_EQ(shown(5), "Ln 1");
  EXPECT_FALSE(disabled(5));

  PxTestKeyPress(VK_CAPITAL);
  PxTestKeyPress(VK_SCROLL);
  frame.m_strLine = "Ln 42";
  frame.m_bOverwrite = TRUE;
  idle();
  EXPECT_EQ(shown(1), "CAP");
  EXPECT_TRUE(disabled(2));
  EXPECT_EQ(shown(3), "SCRL");
  EXPECT_EQ(shown(5), "Ln 42");
  EXPECT_NE(bar.GetPaneStyle(4) & SBPS_POPOUT, 0u);  // checked

  frame.m_bLineOn = FALSE;
  PxTestKeyPress(VK_CAPITAL);
  idle();
  EXPECT_EQ(shown(1), "");
  EXPECT_TRUE(disabled(5));
  EXPECT_EQ(shown(5), "");

  // A hidden bar is left alone.
  bar.ShowWindow(SW_HIDE);
  frame.m_bLineOn = TRUE;
  idle();
  EXPECT_TRUE(disabled(5));

  bar.ShowWindow(SW_SHOW);
  idle();
  frame.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  if (const char* pszShots = std::getenv("PELLIX_SCREENSHOT_DIR"))
    PxTestSaveWindowPng(frame.m_hWnd, (std::string(pszShots) + "/status_indicators.png").c_str());
  app.m_pMainWnd = nullptr;
  frame.DestroyWindow();
}

// Bars on both sides, and the view between them.
TEST_F(StatusBarTest, RepositionBarsGivesEachBarItsSideAndTheViewTheRest) {
  auto* pFrame = new CFrameWnd;
  ASSERT_TRUE(pFrame->Create(nullptr, "Bars", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 300, 200)));
  CStatusBar bottom, top, hidden;
  ASSERT_TRUE(bottom.Create(pFrame));
  ASSERT_TRUE(top.Create(pFrame, WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_STATUS_BAR + 1));
  ASSERT_TRUE(hidden.Create(pFrame, WS_CHILD | CBRS_TOP, AFX_IDW_STATUS_BAR + 2));
  CWnd view;
  ASSERT_TRUE(view.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), pFrame, AFX_IDW_PANE_FIRST));
  EXPECT_EQ(bottom.GetBarStyle() & CBRS_ALIGN_ANY, static_cast<DWORD>(CBRS_ALIGN_BOTTOM));
  pFrame->RecalcLayout();

  auto rectIn = [&](const CWnd& wnd) {
    CRect rc;
    wnd.GetWindowRect(&rc);
    pFrame->ScreenToClient(&rc);
    return rc;
  };
  CRect rcClient;
  pFrame->GetClientRect(&rcClient);
  const CRect rcTop = rectIn(top), rcBottom = rectIn(bottom);
  EXPECT_EQ(rcTop.TopLeft(), CPoint(0, 0));
  EXPECT_EQ(rcTop.Width(), rcClient.Width());
  EXPECT_EQ(rcBottom.bottom, rcClient.bottom);
  EXPECT_EQ(rectIn(view), CRect(0, rcTop.bottom, rcClient.right, rcBottom.top));

  // A query moves nothing and tells what is left.
  CRect rcLeft;
  pFrame->RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, AFX_IDW_PANE_FIRST, CWnd::reposQuery,
                         &rcLeft, CRect(0, 0, 100, 100));
  EXPECT_EQ(rcLeft, CRect(0, rcTop.Height(), 100, 100 - rcBottom.Height()));
  EXPECT_EQ(rectIn(top), rcTop);

  // A client too small for both bars leaves the view empty, not inverted.
  pFrame->RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, AFX_IDW_PANE_FIRST, CWnd::reposDefault,
                         nullptr, CRect(0, 0, 50, rcTop.Height() + 3));
  EXPECT_EQ(rectIn(view).Height(), 0);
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
