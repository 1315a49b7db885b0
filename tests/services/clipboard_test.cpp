// The clipboard: the open / empty / set / get protocol, ownership of blocks, bad input.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/services/clipboard.h"
#include "platform/windows/test_api.h"
#include "platform/windows/user.h"
#include "tests/common/session_fixture.h"

namespace {

// Returns a movable block holding the text and its terminator. The caller owns it until
// SetClipboardData accepts it.
HGLOBAL TextBlock(const char* psz) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, std::strlen(psz) + 1);
  std::memcpy(GlobalLock(h), psz, std::strlen(psz) + 1);
  GlobalUnlock(h);
  return h;
}

class ClipboardTest : public test_support::SessionTest {
 protected:
  ClipboardTest() : SessionTest(64, 64) {}
  // Some tests end with the clipboard still open, so it is closed here while the session is still
  // running.
  void TearDown() override {
    CloseClipboard();
    SessionTest::TearDown();
  }
};

TEST_F(ClipboardTest, TextGoesInAndComesOut) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  ASSERT_TRUE(EmptyClipboard());
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
  // The literal is split before the "e", which would otherwise be read as another digit of the hex
  // escape.
  HGLOBAL h = TextBlock("Gr\xC3\xBC\xC3\x9F" "e; \"x\"");
  // From here on the clipboard owns the block, so the test does not free it.
  EXPECT_EQ(SetClipboardData(CF_TEXT, h), h);
  EXPECT_TRUE(CloseClipboard());

  // Asking which formats are there works on a closed clipboard, while reading the data needs an
  // open one.
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_BITMAP));
  EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);  // not open
  ASSERT_TRUE(OpenClipboard(nullptr));
  HANDLE hGot = GetClipboardData(CF_TEXT);
  ASSERT_NE(hGot, nullptr);
  EXPECT_STREQ(static_cast<const char*>(GlobalLock(hGot)), "Gr\xC3\xBC\xC3\x9F" "e; \"x\"");
  GlobalUnlock(hGot);
  EXPECT_EQ(GetClipboardData(CF_UNICODETEXT), nullptr);

  // Replacing the text frees the clipboard's old block.
  HGLOBAL h2 = TextBlock("second");
  ASSERT_TRUE(EmptyClipboard());
  // A size of zero shows that EmptyClipboard freed the first block.
  EXPECT_EQ(GlobalSize(h), 0u);
  EXPECT_EQ(SetClipboardData(CF_TEXT, h2), h2);
  EXPECT_STREQ(static_cast<const char*>(GlobalLock(GetClipboardData(CF_TEXT))), "second");
}

TEST_F(ClipboardTest, OneOpenerAtATimeAndOwnership) {
  WNDCLASS wc = {};
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = "ClipOwner";
  RegisterClass(&wc);
  HWND hwnd = CreateWindowEx(0, "ClipOwner", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(OpenClipboard(hwnd));
  EXPECT_EQ(GetOpenClipboardWindow(), hwnd);
  EXPECT_FALSE(OpenClipboard(nullptr));
  // Emptying is what makes the window that opened the clipboard its owner.
  ASSERT_TRUE(EmptyClipboard());
  EXPECT_EQ(GetClipboardOwner(), hwnd);
  ASSERT_TRUE(CloseClipboard());
  EXPECT_FALSE(CloseClipboard());
  DestroyWindow(hwnd);
  // Ownership ends with the window, not with the closing of the clipboard.
  EXPECT_EQ(GetClipboardOwner(), nullptr);
  EXPECT_FALSE(OpenClipboard(hwnd));  // a stale window
}

TEST_F(ClipboardTest, BadBlocksAndCallsOutOfOrderFail) {
  HGLOBAL h = TextBlock("x");
  // A refused block stays with the caller, which is why h can be tried again below and then freed.
  EXPECT_EQ(SetClipboardData(CF_TEXT, h), nullptr);  // not open
  EXPECT_FALSE(EmptyClipboard());
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_EQ(SetClipboardData(CF_TEXT, nullptr), nullptr);
  EXPECT_EQ(SetClipboardData(CF_BITMAP, h), nullptr);
  GlobalFree(h);
  EXPECT_EQ(SetClipboardData(CF_TEXT, h), nullptr);  // freed
  EXPECT_EQ(GlobalLock(h), nullptr);
  // GlobalFree returns null on success and the handle itself on failure, so this second call
  // failed.
  EXPECT_EQ(GlobalFree(h), h);
  // Text without a terminator ends at the block's end.
  HGLOBAL hRaw = GlobalAlloc(GMEM_MOVEABLE, 3);
  std::memcpy(GlobalLock(hRaw), "abc", 3);
  GlobalUnlock(hRaw);
  ASSERT_EQ(SetClipboardData(CF_TEXT, hRaw), hRaw);
  // The block keeps its three bytes, with no terminator added.
  EXPECT_EQ(GlobalSize(GetClipboardData(CF_TEXT)), 3u);
}

}  // namespace
