// Extension modules: resources and classes of a module that joined the chain are found from
// the program, after the program's own.
#include <gtest/gtest.h>

#include "../extension/extension_ids.h"
#include "../extension/extension_module.h"
#include "platform/windows/test_api.h"
#include "tests/common/session_fixture.h"

namespace {

class ExtensionModuleTest : public test_support::SessionTest {
 protected:
  ExtensionModuleTest() : SessionTest(64, 64) {}
  void TearDown() override {
    AfxDeleteTempObjects();
    SessionTest::TearDown();
  }
};

TEST_F(ExtensionModuleTest, ModuleLoadedInTheDocumentedOrder) {
  EXPECT_TRUE(ExtLoadOrderWasRight());
  EXPECT_TRUE(ExtModuleRecord().bInitialized);
  EXPECT_EQ(ExtModuleRecord().hModule, ::GetModuleHandleA("FwTestExt.dll"));
}

TEST_F(ExtensionModuleTest, ResourcesAreSearchedProgramFirstThenModules) {
  HINSTANCE hExt = ::GetModuleHandleA("FwTestExt.dll");
  ASSERT_NE(hExt, nullptr);
  EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCE(IDB_EXT_STRIP), RT_BITMAP), hExt);
  EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCE(IDD_EXT_PAGE), RT_DIALOG), hExt);  // what dialogs load
  // Nobody has it: the program's resource module, never NULL.
  EXPECT_EQ(AfxFindResourceHandle("NOSUCHTHING", RT_BITMAP), AfxGetResourceHandle());
  EXPECT_NE(AfxGetResourceHandle(), nullptr);

  CString str;
  ASSERT_TRUE(str.LoadString(IDS_EXT_GREETING));
  EXPECT_STREQ(str, "from the extension");
  ASSERT_TRUE(str.LoadString(IDS_SHARED));
  EXPECT_STREQ(str, "program's");  // the program's own wins
  EXPECT_FALSE(str.LoadString(IDS_SHARED + 50));
  EXPECT_STREQ(str, "program's");

  CBitmap bitmap;
  ASSERT_TRUE(bitmap.LoadBitmap(IDB_EXT_STRIP));
  BITMAP bm;
  ASSERT_TRUE(bitmap.GetBitmap(&bm));
  EXPECT_EQ(bm.bmWidth, 8);
  EXPECT_EQ(bm.bmHeight, 4);

  CImageList images;
  ASSERT_TRUE(images.Create(IDB_EXT_STRIP, 4, 0, CLR_NONE));
  EXPECT_EQ(images.GetImageCount(), 2);
}

TEST_F(ExtensionModuleTest, ClassesOfTheModuleAreFoundByName) {
  EXPECT_EQ(CRuntimeClass::FromName("CExtWidget"), RUNTIME_CLASS(CExtWidget));
  CObject* pObject = CRuntimeClass::CreateObject("CExtWidget");
  ASSERT_NE(pObject, nullptr);
  EXPECT_TRUE(pObject->IsKindOf(RUNTIME_CLASS(CExtWidget)));
  delete pObject;
  // The framework's own classes keep their base chains.
  EXPECT_TRUE(RUNTIME_CLASS(CScrollBar)->IsDerivedFrom(RUNTIME_CLASS(CCmdTarget)));
  EXPECT_EQ(CRuntimeClass::FromName("CWnd"), RUNTIME_CLASS(CWnd));
}

// Last: takes the module out of the chain and puts it back as its entry point did.
TEST_F(ExtensionModuleTest, TerminatedModuleLeavesTheChain) {
  AFX_EXTENSION_MODULE& record = ExtModuleRecord();
  AfxTermExtensionModule(record);
  EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCE(IDB_EXT_STRIP), RT_BITMAP), AfxGetResourceHandle());
  EXPECT_EQ(CRuntimeClass::FromName("CExtWidget"), nullptr);
  CString str;
  EXPECT_FALSE(str.LoadString(IDS_EXT_GREETING));

  new CDynLinkLibrary(record);
  EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCE(IDB_EXT_STRIP), RT_BITMAP), ::GetModuleHandleA("FwTestExt.dll"));
  EXPECT_EQ(CRuntimeClass::FromName("CExtWidget"), RUNTIME_CLASS(CExtWidget));
}

}  // namespace
