// The clipboard shared with the desktop's while the SDL display runs (under a private Xvfb).
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "../display/xvfb_server.h"
#include "platform/display/sdl_display.h"
#include "platform/services/clipboard.h"
#include "platform/windows/test_api.h"
#include "platform/windows/user.h"
#include "tests/common/system_library_allocations.h"

namespace {

// Puts text on the emulated clipboard and reads it through SDL, then goes the other way. The
// session begins before the display opens and ends after it closes.
TEST(DesktopClipboardTest, TextGoesBothWaysWhileTheSdlDisplayRuns) {
  XvfbServer server;
  if (!server.Start()) GTEST_SKIP() << "Xvfb is not available";
  // These variables must be set before the display opens, because SDL reads them when it starts
  // its video driver. Clearing WAYLAND_DISPLAY and naming x11 keep it on the private server.
  setenv("DISPLAY", server.DisplayName().c_str(), 1);
  unsetenv("WAYLAND_DISPLAY");
  setenv("SDL_VIDEODRIVER", "x11", 1);
  setenv("SDL_RENDER_DRIVER", "software", 1);
  ASSERT_TRUE(PxTestBeginSession(64, 48, 32));
  // The X libraries SDL loads keep allocations of their own.
  {
    test_support::SystemLibraryAllocations ignored;
    ASSERT_TRUE(PxSdlDisplay()->Open(64, 48, 32));
  }
  PxSetDisplay(PxSdlDisplay());

  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  // The text takes 15 bytes with its terminator, so 16 are enough.
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 16);
  std::strcpy(static_cast<char*>(GlobalLock(h)), "to the desktop");
  GlobalUnlock(h);
  ASSERT_EQ(SetClipboardData(CF_TEXT, h), h);
  CloseClipboard();
  char* pszDesktop = SDL_GetClipboardText();
  EXPECT_STREQ(pszDesktop, "to the desktop");
  // SDL hands out a copy that the caller must release with SDL_free.
  SDL_free(pszDesktop);

  ASSERT_EQ(SDL_SetClipboardText("from the desktop"), 0);
  // No messages are pumped in between, so the query itself must notice the desktop's new text.
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
  ASSERT_TRUE(OpenClipboard(nullptr));
  HANDLE hGot = GetClipboardData(CF_TEXT);
  ASSERT_NE(hGot, nullptr);
  EXPECT_STREQ(static_cast<const char*>(GlobalLock(hGot)), "from the desktop");
  GlobalUnlock(hGot);
  CloseClipboard();

  {
    test_support::SystemLibraryAllocations ignored;
    PxSdlDisplay()->Close();
  }
  PxTestEndSession();
}

}  // namespace
