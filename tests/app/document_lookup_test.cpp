// Templates, documents and views found by number, and command-UI updates of one window.
#include <gtest/gtest.h>

#include "app/document_lookup.h"
#include "platform/framework/afxwin.h"
#include "platform/windows/test_api.h"

namespace {

// The template below creates its document, frame and view from runtime classes, so all three
// classes need the DYNCREATE macros.
class CLookupDoc : public CDocument {
  DECLARE_DYNCREATE(CLookupDoc)
};
IMPLEMENT_DYNCREATE(CLookupDoc, CDocument)

class CLookupView : public CView {
  DECLARE_DYNCREATE(CLookupView)
 public:
  // CView leaves OnDraw pure virtual; without this override the class could not be instantiated.
  void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(CLookupView, CView)

class CLookupFrame : public CFrameWnd {
  DECLARE_DYNCREATE(CLookupFrame)
};
IMPLEMENT_DYNCREATE(CLookupFrame, CFrameWnd)

constexpr UINT IDR_FIRST = 0x7201, IDR_SECOND = 0x7202;

class DocumentLookupTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(PxTestBeginSession(320, 240, 32)); }
  void TearDown() override {
    // Temporary wrappers are deleted while the session with their windows still runs.
    AfxDeleteTempObjects();
    PxTestEndSession();
  }
};

TEST_F(DocumentLookupTest, NothingWithoutAnApplicationOrTemplates) {
  EXPECT_EQ(GetDocTemplateCount(), 0);
  EXPECT_EQ(GetDocTemplate(1), nullptr);
  EXPECT_EQ(NewDocument(1), nullptr);
  // Constructing the application makes it the current one. The lookups now reach an application
  // with no templates and must give the same answers as without one.
  CWinApp app;
  EXPECT_EQ(GetDocTemplateCount(), 0);
  EXPECT_EQ(GetDocTemplate(1), nullptr);
  EXPECT_EQ(NewDocument(1), nullptr);
  EXPECT_EQ(GetDoc(1, 0), nullptr);
  EXPECT_EQ(GetView(1, 0, 0), nullptr);
  EXPECT_EQ(GetView(nullptr, 0), nullptr);
}

TEST_F(DocumentLookupTest, TemplatesCountFromOneDocumentsAndViewsFromZero) {
  CWinApp app;
  auto* pFirst = new CMultiDocTemplate(IDR_FIRST, RUNTIME_CLASS(CLookupDoc), RUNTIME_CLASS(CLookupFrame),
                                       RUNTIME_CLASS(CLookupView));
  auto* pSecond = new CMultiDocTemplate(IDR_SECOND, RUNTIME_CLASS(CLookupDoc), RUNTIME_CLASS(CLookupFrame),
                                        RUNTIME_CLASS(CLookupView));
  // The application owns a template once it is added, so the test does not delete them.
  app.AddDocTemplate(pFirst);
  app.AddDocTemplate(pSecond);
  EXPECT_EQ(GetDocTemplateCount(), 2);
  // Template numbers run from 1 to the count: 0 and 3 are both refused.
  EXPECT_EQ(GetDocTemplate(0), nullptr);
  EXPECT_EQ(GetDocTemplate(1), pFirst);
  EXPECT_EQ(GetDocTemplate(2), pSecond);
  EXPECT_EQ(GetDocTemplate(3), nullptr);

  CDocument* pDocA = NewDocument(1);
  CDocument* pDocB = NewDocument(1);
  CDocument* pDocC = NewDocument(2);
  ASSERT_TRUE(pDocA && pDocB && pDocC);
  EXPECT_EQ(NewDocument(3), nullptr);
  EXPECT_EQ(GetDoc(1, 0), pDocA);
  EXPECT_EQ(GetDoc(1, 1), pDocB);
  // Document numbers restart at 0 for each template. Template 1 holds A and B, so index 2 is past
  // its end although three documents exist.
  EXPECT_EQ(GetDoc(1, 2), nullptr);
  EXPECT_EQ(GetDoc(2, 0), pDocC);
  EXPECT_EQ(GetDoc(0, 0), nullptr);
  EXPECT_EQ(GetDoc(1, -1), nullptr);

  // Arguments are template, document, view. NewDocument has already created the view and shown it.
  CView* pViewB = GetView(1, 1, 0);
  ASSERT_NE(pViewB, nullptr);
  EXPECT_EQ(pViewB->GetDocument(), pDocB);
  EXPECT_TRUE(pViewB->IsWindowVisible());
  EXPECT_EQ(GetView(pDocB, 0), pViewB);
  EXPECT_EQ(GetView(pDocB, 1), nullptr);
  EXPECT_EQ(GetView(1, 2, 0), nullptr);
  // Template 2 has just document C, whose view is its number 0.
  EXPECT_EQ(GetView(2, 0, 0)->GetDocument(), pDocC);
}

}  // namespace
