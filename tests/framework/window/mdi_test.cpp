// Multiple documents: an MDI frame with its client window, document frames made by a
// multiple-document template inside it, their activation, arrangement and window menu, the
// menu bar that follows the active document, and commands routed to the active document.
#include <string>

#include "idle_script.h"
#include "program_ids.h"
#include "window_fixture.h"

namespace {

using fwtest::ClickAt;
using fwtest::IdleScript;
using fwtest::PressKey;
using fwtest::WindowTest;

class CSheetDoc : public CDocument {
  DECLARE_DYNCREATE(CSheetDoc)
 public:
  int m_nStamps = 0;
  void OnStamp() { ++m_nStamps; }
  DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CSheetDoc, CDocument)
BEGIN_MESSAGE_MAP(CSheetDoc, CDocument)
  ON_COMMAND(ID_SHEET_STAMP, &CSheetDoc::OnStamp)
END_MESSAGE_MAP()

class CSheetView : public CView {
  DECLARE_DYNCREATE(CSheetView)
 public:
  void OnDraw(CDC* pDC) override {
    CRect rcClient;
    GetClientRect(&rcClient);
    pDC->FillSolidRect(&rcClient, RGB(255, 255, 255));
    pDC->TextOut(4, 4, GetDocument()->GetTitle());
  }
};
IMPLEMENT_DYNCREATE(CSheetView, CView)

class CSheetFrame : public CMDIChildWnd {
  DECLARE_DYNCREATE(CSheetFrame)
};
IMPLEMENT_DYNCREATE(CSheetFrame, CMDIChildWnd)

class CMdiApp : public CWinApp {
 public:
  CMdiApp() : CWinApp("Sheets") {}
};

class MdiTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    m_pFrame = new CMDIFrameWnd;
    ASSERT_TRUE(m_pFrame->LoadFrame(IDR_MDIMAIN, WS_OVERLAPPEDWINDOW));
    m_pFrame->MoveWindow(0, 0, 320, 240);
    m_pFrame->ShowWindow(SW_SHOW);
    m_app.m_pMainWnd = m_pFrame;
    m_pTemplate = new CMultiDocTemplate(IDR_SHEET, RUNTIME_CLASS(CSheetDoc), RUNTIME_CLASS(CSheetFrame),
                                        RUNTIME_CLASS(CSheetView));
    m_app.AddDocTemplate(m_pTemplate);
  }
  void TearDown() override {
    if (m_app.m_pMainWnd) m_app.m_pMainWnd->DestroyWindow();
    WindowTest::TearDown();
  }
  CMDIChildWnd* Active() const { return m_pFrame->MDIGetActive(); }
  std::string Title(CWnd* pWnd) const {
    CString str;
    pWnd->GetWindowText(str);
    return str.GetString();
  }
  std::string MenuText(HMENU hMenu, int nPos) const {
    char szText[64] = "";
    ::GetMenuString(hMenu, static_cast<UINT>(nPos), szText, sizeof szText, MF_BYPOSITION);
    return szText;
  }

  CMdiApp m_app;
  CMDIFrameWnd* m_pFrame = nullptr;  // deletes itself with its window
  CMultiDocTemplate* m_pTemplate = nullptr;
};

TEST_F(MdiTest, TheClientIsAPlainWindowFillingTheFrame) {
  HWND hWndClient = m_pFrame->m_hWndMDIClient;
  ASSERT_TRUE(::IsWindow(hWndClient));
  char szClass[32] = "";
  ::GetClassName(hWndClient, szClass, sizeof szClass);
  EXPECT_STREQ(szClass, "MDIClient");
  EXPECT_EQ(CWnd::FromHandlePermanent(hWndClient), nullptr);  // free for a program to subclass
  EXPECT_EQ(::GetDlgCtrlID(hWndClient), AFX_IDW_PANE_FIRST);
  EXPECT_TRUE(::GetWindowLong(hWndClient, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
  EXPECT_TRUE(::GetWindowLong(hWndClient, GWL_STYLE) & WS_CLIPCHILDREN);
  CRect rcFrameClient, rcClientWindow;
  m_pFrame->GetClientRect(&rcFrameClient);
  ::GetWindowRect(hWndClient, &rcClientWindow);
  EXPECT_EQ(rcClientWindow.Size(), rcFrameClient.Size());
  EXPECT_EQ(Active(), nullptr);
}

TEST_F(MdiTest, DocumentFramesComeAndGoWithTheirMenus) {
  HMENU hMenuDefault = ::GetMenu(m_pFrame->m_hWnd);
  m_app.OnFileNew();
  CMDIChildWnd* pFirst = Active();
  ASSERT_NE(pFirst, nullptr);
  m_app.OnFileNew();
  CMDIChildWnd* pSecond = Active();
  ASSERT_NE(pSecond, nullptr);
  ASSERT_NE(pFirst, pSecond);
  EXPECT_TRUE(pFirst->IsKindOf(RUNTIME_CLASS(CSheetFrame)));
  EXPECT_EQ(pSecond->GetParent()->m_hWnd, m_pFrame->m_hWndMDIClient);
  EXPECT_EQ(Title(pFirst), "Sheet1");
  EXPECT_EQ(Title(pSecond), "Sheet2");
  EXPECT_EQ(Title(m_pFrame), "Sheets - Sheet2");

  // The bar is the active document kind's; its Window menu lists the frames.
  HMENU hMenuBar = ::GetMenu(m_pFrame->m_hWnd);
  EXPECT_EQ(hMenuBar, m_pTemplate->m_hMenuShared);
  HMENU hWindow = ::GetSubMenu(hMenuBar, 2);
  ASSERT_EQ(::GetMenuItemCount(hWindow), 5);
  EXPECT_EQ(::GetMenuItemID(hWindow, 2), 0u);
  EXPECT_EQ(MenuText(hWindow, 3), "&1 Sheet1");
  EXPECT_EQ(MenuText(hWindow, 4), "&2 Sheet2");
  EXPECT_TRUE(::GetMenuState(hWindow, 4, MF_BYPOSITION) & MF_CHECKED);

  // Choosing a frame from the list, and the next one in turn.
  m_pFrame->SendMessage(WM_COMMAND, AFX_IDM_FIRST_MDICHILD, 0);
  EXPECT_EQ(Active(), pFirst);
  EXPECT_TRUE(::GetMenuState(hWindow, 3, MF_BYPOSITION) & MF_CHECKED);
  m_pFrame->MDINext();
  EXPECT_EQ(Active(), pSecond);

  // Commands reach the active document through the main frame.
  m_pFrame->SendMessage(WM_COMMAND, ID_SHEET_STAMP, 0);
  EXPECT_EQ(static_cast<CSheetDoc*>(pSecond->GetActiveDocument())->m_nStamps, 1);
  EXPECT_EQ(static_cast<CSheetDoc*>(pFirst->GetActiveDocument())->m_nStamps, 0);

  // Tiled side by side, then cascaded with the active one on top.
  m_pFrame->SendMessage(WM_COMMAND, IDM_WINDOW_TILE_VERT, 0);
  CRect rcFirst, rcSecond, rcClient;
  pFirst->GetWindowRect(&rcFirst);
  pSecond->GetWindowRect(&rcSecond);
  ::GetClientRect(m_pFrame->m_hWndMDIClient, &rcClient);
  EXPECT_EQ(rcFirst.Width() + rcSecond.Width(), rcClient.Width());
  EXPECT_EQ(rcFirst.Height(), rcClient.Height());
  EXPECT_EQ(rcFirst.right, rcSecond.left);
  m_pFrame->SendMessage(WM_COMMAND, IDM_WINDOW_CASCADE, 0);
  pFirst->GetWindowRect(&rcFirst);
  pSecond->GetWindowRect(&rcSecond);
  EXPECT_GT(rcSecond.top, rcFirst.top);
  EXPECT_EQ(::GetWindow(m_pFrame->m_hWndMDIClient, GW_CHILD), pSecond->m_hWnd);

  // Closing: the next frame becomes active; after the last the frame's own menu is back.
  pSecond->MDIDestroy();
  EXPECT_EQ(Active(), pFirst);
  EXPECT_EQ(::GetMenuItemCount(hWindow), 4);
  pFirst->SendMessage(WM_CLOSE);
  EXPECT_EQ(Active(), nullptr);
  EXPECT_EQ(::GetMenu(m_pFrame->m_hWnd), hMenuDefault);
  EXPECT_EQ(::GetMenuItemCount(hWindow), 2);
  EXPECT_EQ(m_pTemplate->GetFirstDocPosition(), nullptr);
}

TEST_F(MdiTest, ClosingTheFrameOverADocumentMenuKeepsTheSharedMenu) {
  m_app.OnFileNew();
  ASSERT_EQ(::GetMenu(m_pFrame->m_hWnd), m_pTemplate->m_hMenuShared);
  // The window system destroys the menu a window shows; the frame puts its own back first.
  m_pFrame->DestroyWindow();
  m_app.m_pMainWnd = nullptr;
  EXPECT_TRUE(::IsMenu(m_pTemplate->m_hMenuShared));
}

TEST_F(MdiTest, TheUserSwitchesDocumentsWithMouseAndKeyboard) {
  m_app.OnFileNew();
  CMDIChildWnd* pFirst = Active();
  m_app.OnFileNew();
  m_pFrame->SendMessage(WM_COMMAND, IDM_WINDOW_TILE_VERT, 0);
  CMDIChildWnd* pSecond = Active();
  ASSERT_TRUE(pFirst && pSecond);
  IdleScript script({
      [&] {
        CRect rcFirstScreen;
        pFirst->GetWindowRect(&rcFirstScreen);
        ClickAt(rcFirstScreen.CenterPoint().x, rcFirstScreen.top + 4);  // its caption
      },
      [&] {
        EXPECT_EQ(Active(), pFirst);
        PxTestKeyDown(VK_CONTROL);
        PressKey('T');  // the document kind's accelerator
        PxTestKeyUp(VK_CONTROL);
      },
  });
  script.RunProgramLoop();
  EXPECT_EQ(static_cast<CSheetDoc*>(pFirst->GetActiveDocument())->m_nStamps, 1);
  EXPECT_EQ(static_cast<CSheetDoc*>(pSecond->GetActiveDocument())->m_nStamps, 0);
}

}  // namespace
