// Frames, documents and views: templates make documents with their frames and views, commands
// route view -> document -> frame -> application, and documents go with their last frame.
#include <string>

#include "program_ids.h"
#include "window_fixture.h"

namespace {

using fwtest::WindowTest;

constexpr UINT ID_IN_VIEW = 0x8101, ID_IN_DOC = 0x8102, ID_IN_FRAME = 0x8103, ID_IN_APP = 0x8104, ID_NOWHERE = 0x8105;

void Note(const std::string& entry) { WindowTest::Log().push_back(entry); }

class CNotesDoc : public CDocument {
  DECLARE_DYNCREATE(CNotesDoc)
 public:
  ~CNotesDoc() override { Note("doc deleted"); }
  void OnInDoc() { Note("doc"); }
  void OnInView() { Note("doc has it too"); }
  DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CNotesDoc, CDocument)
BEGIN_MESSAGE_MAP(CNotesDoc, CDocument)
  ON_COMMAND(ID_IN_DOC, &CNotesDoc::OnInDoc)
  ON_COMMAND(ID_IN_VIEW, &CNotesDoc::OnInView)
END_MESSAGE_MAP()

class CNotesView : public CView {
  DECLARE_DYNCREATE(CNotesView)
 public:
  int m_nUpdates = 0;
  void OnDraw(CDC* pDC) override {
    CRect rcClient;
    GetClientRect(&rcClient);
    pDC->FillSolidRect(&rcClient, RGB(0, 128, 0));
  }
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override {
    ++m_nUpdates;
    CView::OnUpdate(pSender, lHint, pHint);
  }
  void OnInView() { Note("view"); }
  DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CNotesView, CView)
BEGIN_MESSAGE_MAP(CNotesView, CView)
  ON_COMMAND(ID_IN_VIEW, &CNotesView::OnInView)
END_MESSAGE_MAP()

class CNotesFrame : public CFrameWnd {
  DECLARE_DYNCREATE(CNotesFrame)
 public:
  void OnInFrame() { Note("frame"); }
  void OnInDoc() { Note("frame has it too"); }
  DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CNotesFrame, CFrameWnd)
BEGIN_MESSAGE_MAP(CNotesFrame, CFrameWnd)
  ON_COMMAND(ID_IN_FRAME, &CNotesFrame::OnInFrame)
  ON_COMMAND(ID_IN_DOC, &CNotesFrame::OnInDoc)
END_MESSAGE_MAP()

class CNotesApp : public CWinApp {
 public:
  void OnInApp() { Note("app"); }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CNotesApp, CWinApp)
  ON_COMMAND(ID_IN_APP, &CNotesApp::OnInApp)
END_MESSAGE_MAP()

CView* FirstView(CDocument* pDoc) {
  POSITION pos = pDoc->GetFirstViewPosition();
  return pos ? pDoc->GetNextView(pos) : nullptr;
}

TEST_F(WindowTest, SingleDocumentTemplateMakesAndReusesItsDocument) {
  CNotesApp app;
  auto* pTemplate = new CSingleDocTemplate(IDR_NOTES, RUNTIME_CLASS(CNotesDoc), RUNTIME_CLASS(CNotesFrame),
                                           RUNTIME_CLASS(CNotesView));
  app.AddDocTemplate(pTemplate);
  POSITION posTemplate = app.GetFirstDocTemplatePosition();
  EXPECT_EQ(app.GetNextDocTemplate(posTemplate), pTemplate);
  EXPECT_EQ(posTemplate, nullptr);

  CDocument* pDoc = pTemplate->OpenDocumentFile(nullptr, TRUE);
  ASSERT_NE(pDoc, nullptr);
  EXPECT_TRUE(pDoc->IsKindOf(RUNTIME_CLASS(CNotesDoc)));
  EXPECT_EQ(pDoc->GetDocTemplate(), pTemplate);
  EXPECT_STREQ(pDoc->GetTitle(), "Untitled");
  auto* pView = static_cast<CNotesView*>(FirstView(pDoc));
  ASSERT_NE(pView, nullptr);
  EXPECT_EQ(pView->GetDocument(), pDoc);
  EXPECT_EQ(pView->m_nUpdates, 1);  // the initial update
  CFrameWnd* pFrame = pView->GetParentFrame();
  ASSERT_NE(pFrame, nullptr);
  EXPECT_TRUE(pFrame->IsWindowVisible());
  EXPECT_EQ(pFrame->GetActiveView(), pView);
  EXPECT_EQ(pFrame->GetActiveDocument(), pDoc);
  char szTitle[64];
  pFrame->GetWindowText(szTitle, sizeof szTitle);
  EXPECT_STREQ(szTitle, "Untitled");

  // The view fills the client area and has a client edge instead of a border.
  CRect rcClient, rcViewScreen, rcFrameClientScreen;
  pFrame->GetClientRect(&rcClient);
  rcFrameClientScreen = rcClient;
  pFrame->ClientToScreen(&rcFrameClientScreen);
  pView->GetWindowRect(&rcViewScreen);
  EXPECT_EQ(rcViewScreen, rcFrameClientScreen);
  EXPECT_TRUE(pView->GetExStyle() & WS_EX_CLIENTEDGE);
  EXPECT_FALSE(pView->GetStyle() & WS_BORDER);

  // A second open reuses the document and its frame.
  EXPECT_EQ(pTemplate->OpenDocumentFile(nullptr, TRUE), pDoc);
  EXPECT_EQ(FirstView(pDoc), pView);
  EXPECT_EQ(pView->m_nUpdates, 2);
  POSITION posDoc = pTemplate->GetFirstDocPosition();
  EXPECT_EQ(pTemplate->GetNextDoc(posDoc), pDoc);
  EXPECT_EQ(posDoc, nullptr);

  // Closing the frame takes the view and the document with it.
  Log().clear();
  pFrame->DestroyWindow();
  EXPECT_EQ(Log(), std::vector<std::string>{"doc deleted"});
  EXPECT_EQ(pTemplate->GetFirstDocPosition(), nullptr);
}

TEST_F(WindowTest, CommandsRouteFromTheViewThroughDocumentFrameAndApplication) {
  CNotesApp app;
  auto* pTemplate = new CMultiDocTemplate(IDR_NOTES, RUNTIME_CLASS(CNotesDoc), RUNTIME_CLASS(CNotesFrame),
                                          RUNTIME_CLASS(CNotesView));
  app.AddDocTemplate(pTemplate);
  app.OnFileNew();
  POSITION pos = pTemplate->GetFirstDocPosition();
  ASSERT_NE(pos, nullptr);
  CDocument* pDoc = pTemplate->GetNextDoc(pos);
  CFrameWnd* pFrame = FirstView(pDoc)->GetParentFrame();

  struct Case {
    UINT nID;
    std::vector<std::string> expected;
  } cases[] = {
      {ID_IN_VIEW, {"view"}},   // the view before its document
      {ID_IN_DOC, {"doc"}},     // the document before the frame
      {ID_IN_FRAME, {"frame"}},
      {ID_IN_APP, {"app"}},
      {ID_NOWHERE, {}},
  };
  for (const Case& c : cases) {
    Log().clear();
    pFrame->SendMessage(WM_COMMAND, c.nID, 0);  // as from the frame's menu
    EXPECT_EQ(Log(), c.expected) << c.nID;
  }
  // Command UI follows the same route: an item nobody handles is disabled.
  CCmdUI ui;
  HWND hWndItem = PlainWindow(pFrame->m_hWnd, 77);
  ui.m_pOther = CWnd::FromHandle(hWndItem);
  for (UINT nID : {ID_IN_VIEW, ID_IN_DOC, ID_IN_FRAME, ID_IN_APP, ID_NOWHERE}) {
    ui.m_nID = nID;
    ui.DoUpdate(pFrame, TRUE);
    EXPECT_EQ(::IsWindowEnabled(hWndItem), nID != ID_NOWHERE) << nID;
  }
  Log().clear();
}

// A view closed on its own (WM_CLOSE destroys and deletes it) stops being the frame's active
// view, so the frame never reaches the deleted object.
TEST_F(WindowTest, ClosedViewIsNoLongerTheActiveView) {
  CNotesApp app;
  auto* pTemplate = new CSingleDocTemplate(IDR_NOTES, RUNTIME_CLASS(CNotesDoc), RUNTIME_CLASS(CNotesFrame),
                                           RUNTIME_CLASS(CNotesView));
  app.AddDocTemplate(pTemplate);
  CDocument* pDoc = pTemplate->OpenDocumentFile(nullptr, TRUE);
  ASSERT_NE(pDoc, nullptr);
  CView* pView = FirstView(pDoc);
  CFrameWnd* pFrame = pView->GetParentFrame();
  ASSERT_EQ(pFrame->GetActiveView(), pView);
  pView->SendMessage(WM_CLOSE);
  EXPECT_EQ(pFrame->GetActiveView(), nullptr);
  EXPECT_EQ(pFrame->GetActiveDocument(), nullptr);  // the document went with its last view
  pFrame->Invalidate();
  PxRunUntilIdle();  // erases the frame's background without the view
  pFrame->SendMessage(WM_SETFOCUS);
}

TEST_F(WindowTest, MultiDocumentTemplateKeepsEachDocumentWithItsFrame) {
  CNotesApp app;
  auto* pTemplate = new CMultiDocTemplate(IDR_NOTES, RUNTIME_CLASS(CNotesDoc), RUNTIME_CLASS(CNotesFrame),
                                          RUNTIME_CLASS(CNotesView));
  app.AddDocTemplate(pTemplate);
  CDocument* pFirst = pTemplate->OpenDocumentFile(nullptr);
  CDocument* pSecond = pTemplate->OpenDocumentFile(nullptr);
  ASSERT_TRUE(pFirst && pSecond && pFirst != pSecond);
  EXPECT_STREQ(pFirst->GetTitle(), "Untitled1");
  EXPECT_STREQ(pSecond->GetTitle(), "Untitled2");
  POSITION pos = pTemplate->GetFirstDocPosition();
  EXPECT_EQ(pTemplate->GetNextDoc(pos), pFirst);
  EXPECT_EQ(pTemplate->GetNextDoc(pos), pSecond);
  EXPECT_EQ(pos, nullptr);

  auto* pView = static_cast<CNotesView*>(FirstView(pFirst));
  pFirst->UpdateAllViews(nullptr);
  EXPECT_EQ(pView->m_nUpdates, 2);
  pFirst->UpdateAllViews(pView);  // not back to the sender
  EXPECT_EQ(pView->m_nUpdates, 2);

  // The view paints through OnDraw.
  PxRunUntilIdle();
  CRect rcViewScreen;
  pView->GetWindowRect(&rcViewScreen);
  EXPECT_EQ(PxTestScreenPixel(rcViewScreen.CenterPoint().x, rcViewScreen.CenterPoint().y), RGB(0, 128, 0));

  // Dynamic creation by name finds the program's classes.
  CObject* pObject = CRuntimeClass::CreateObject("CNotesView");
  ASSERT_NE(pObject, nullptr);
  EXPECT_TRUE(pObject->IsKindOf(RUNTIME_CLASS(CView)));
  delete pObject;

  Log().clear();
  pView->GetParentFrame()->DestroyWindow();
  EXPECT_EQ(Log(), std::vector<std::string>{"doc deleted"});
  pos = pTemplate->GetFirstDocPosition();
  EXPECT_EQ(pTemplate->GetNextDoc(pos), pSecond);
  // The application deletes its templates, which close their documents.
}

}  // namespace
