/*
 * Checks from the program's side that the shared library takes part in module and resource lookup.
 * The library answers to its module name, its resources are found through the chain that starts at
 * the program, and its dialog and bitmap load without naming the library's handle. Only the last
 * test needs a display session.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/framework/afxwin.h"
#include "platform/framework/module/extension_module.h"
#include "platform/resources/module.h"
#include "platform/resources/resource_table.h"
#include "platform/resources/resources.h"
#include "platform/windows/test_api.h"
#include "tests/common/idle_script.h"

namespace {

TEST(ModuleRegistration, LibraryIsRegisteredUnderItsModuleName) {
  // The lookup must ignore case, and the name differs from the file on disk: the path reported for
  // the module is that of libpellix.so.
  for (const char* name : {"Pellix.dll", "PELLIX.DLL", "pellix.dll"}) {
    HMODULE hModule = GetModuleHandleA(name);
    ASSERT_NE(hModule, nullptr) << name;
    char path[1024];
    ASSERT_GT(GetModuleFileNameA(hModule, path, sizeof path), 0u);
    EXPECT_NE(std::string(path).find("libpellix.so"), std::string::npos) << path;
  }
  EXPECT_NE(GetModuleHandleA("Pellix.dll"), GetModuleHandleA(nullptr));
}

// The library joined the program's resource chain at load: a resource only the library
// carries is found in it from the program.
TEST(ModuleRegistration, LibraryResourcesAreFoundFromTheProgram) {
  static const BYTE data[] = {1, 2, 3, 4};
  static const PxResourceEntry entries[] = {{RT_RCDATA, "ONLYINLIBRARY", data, sizeof data}};
  ASSERT_TRUE(PxRegisterResources("Pellix.dll", entries, 1));
  // The same lookup is made with the entry registered and again after removal. With no module
  // carrying the resource, the answer falls back to the program's own handle.
  EXPECT_EQ(AfxFindResourceHandle("ONLYINLIBRARY", RT_RCDATA), GetModuleHandleA("Pellix.dll"));
  PxUnregisterResources(entries);
  EXPECT_EQ(AfxFindResourceHandle("ONLYINLIBRARY", RT_RCDATA), GetModuleHandleA(nullptr));
}

// A dialog template and a bitmap of the library's module, used from the program as the
// library's dialogs and bitmaps are.
TEST(ModuleRegistration, LibraryDialogsAndBitmapsLoadFromTheProgram) {
  ASSERT_TRUE(PxTestBeginSession(320, 240, 32));
  const HMODULE hLibrary = GetModuleHandleA("Pellix.dll");
  EXPECT_EQ(AfxFindResourceHandle("LIBCHAINASK", RT_DIALOG), hLibrary);
  EXPECT_EQ(AfxFindResourceHandle("LIBCHAINSTRIP", RT_BITMAP), hLibrary);
  {
    // The inner scope destroys the bitmap before the session is ended below.
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.LoadBitmap("LIBCHAINSTRIP"));
    BITMAP bm;
    ASSERT_TRUE(bitmap.GetBitmap(&bm));
    EXPECT_EQ(bm.bmWidth, 8);
    EXPECT_EQ(bm.bmHeight, 4);
  }
  std::string caption;
  {
    IdleScript script;
    // DoModal blocks, so the step is queued first and runs inside the dialog's own loop. It copies
    // the caption there, because the window no longer exists once DoModal returns, and then posts
    // IDOK to end the loop.
    script.Then([&] {
      HWND hDialog = ::GetActiveWindow();
      char text[64] = {};
      ::GetWindowText(hDialog, text, sizeof text);
      caption = text;
      ::PostMessage(hDialog, WM_COMMAND, IDOK, 0);
    });
    CDialog dialog("LIBCHAINASK");
    EXPECT_EQ(dialog.DoModal(), IDOK);
  }
  EXPECT_EQ(caption, "From the library");
  AfxDeleteTempObjects();
  PxTestEndSession();
}

}  // namespace
