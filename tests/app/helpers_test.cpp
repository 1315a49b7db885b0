// The application helpers: messages, localized strings, window chores, document lookup and
// the desktop's services, in a headless session on the virtual clock.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/desktop_helpers.h"
#include "app/document_lookup.h"
#include "app/language_strings.h"
#include "app/message_helpers.h"
#include "app/window_helpers.h"
#include "platform/controls/statusbar/status_bar.h"
#include "platform/dialogs/message_box.h"
#include "platform/framework/afxwin.h"
#include "platform/services/shell.h"
#include "platform/services/sound.h"
#include "platform/windows/test_api.h"

namespace {

constexpr const char* kPlainClass = "AppTestPlain";

// Runs each test in a fresh session with no recorded message boxes or sounds, and offers bare
// windows whose class does nothing beyond DefWindowProc.
class HelpersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(PxTestBeginSession(320, 240, 32));
    PxTestClearMessageBoxes();
    PxTestClearSounds();
    WNDCLASS wc = {};
    wc.lpfnWndProc = &::DefWindowProc;
    wc.lpszClassName = kPlainClass;
    // Registering a name twice fails, so the class is registered only when the lookup does not
    // find it.
    if (!::GetClassInfo(nullptr, kPlainClass, &wc)) {
      ASSERT_NE(::RegisterClass(&wc), 0);
    }
  }
  void TearDown() override {
    // The language is a global that would carry over into the next test.
    SetLanguage(0);
    PxTestClearMessageBoxes();
    PxTestClearSounds();
    AfxDeleteTempObjects();
    PxTestEndSession();
  }
  // With a parent the window is a child and nID becomes its control ID, which CreateWindowEx takes
  // through the menu argument. Without one it is a popup. A dwStyle of 0 leaves it hidden.
  static HWND PlainWindow(HWND hWndParent = nullptr, int nID = 0, DWORD dwStyle = WS_VISIBLE) {
    const DWORD dwKind = hWndParent ? WS_CHILD : WS_POPUP;
    return ::CreateWindowEx(0, kPlainClass, "", dwKind | dwStyle, 10, 10, 100, 80, hWndParent,
                            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), nullptr, nullptr);
  }
  static std::string TextOf(HWND hWnd) {
    char text[256] = {};
    ::GetWindowText(hWnd, text, sizeof text);
    return text;
  }
};

TEST_F(HelpersTest, LoadStringAddsTheLanguageAndSharesOneBuffer) {
  HINSTANCE hInstance = ::GetModuleHandleA(nullptr);
  char* pszSeven = LoadStringA(hInstance, 7);
  ASSERT_NE(pszSeven, nullptr);
  EXPECT_STREQ(pszSeven, "seven");
  char* pszEight = LoadStringA(hInstance, 8);
  // Both calls return the same buffer, so loading "eight" also changed what pszSeven points to. A
  // caller that needs a string beyond the next load must copy it.
  EXPECT_EQ(pszEight, pszSeven);
  EXPECT_STREQ(pszSeven, "eight");
  EXPECT_EQ(LoadStringA(hInstance, 10), nullptr);

  SetLanguage(2000);
  EXPECT_EQ(GetLanguage(), 2000);
  EXPECT_EQ(g_nLanguage, 2000);
  EXPECT_STREQ(LoadStringA(hInstance, 7), "sieben");
  // String 8 exists under language 0, but there is no fallback to it: a string absent in the
  // current language gives null.
  EXPECT_EQ(LoadStringA(hInstance, 8), nullptr);

  // A longer string is cut to 999 bytes and terminated.
  SetLanguage(0);
  const char* pszLong = LoadStringA(hInstance, 9);
  ASSERT_NE(pszLong, nullptr);
  EXPECT_EQ(std::string(pszLong), std::string(999, 'x'));
}

TEST_F(HelpersTest, ErrorShowsTheFormattedTextOwnedByTheFocus) {
  HWND hWndOwner = PlainWindow();
  // The focus goes to a child, while the window disabled for the box is its top-level parent.
  HWND hWndChild = PlainWindow(hWndOwner, 5);
  ::SetFocus(hWndChild);
  // Must come before Error, which does not return until its box is answered.
  PxTestAnswerNextMessageBox(IDOK);
  Error("%s failed: %d%%", "Saving", 42);
  ASSERT_EQ(PxTestMessageBoxCount(), 1);
  PxMessageBoxRecord box = {};
  ASSERT_TRUE(PxTestGetMessageBox(0, &box));
  EXPECT_STREQ(box.pszCaption, "Error");
  EXPECT_STREQ(box.pszText, "Saving failed: 42%");
  EXPECT_EQ(box.uType, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));
  // The owner was disabled while the box ran and has the focus back.
  EXPECT_TRUE(::IsWindowEnabled(hWndOwner));
  EXPECT_EQ(::GetFocus(), hWndChild);
}

TEST_F(HelpersTest, StatusMessageWritesTheMainWindowsStatusBar) {
  // The first three calls each lack one more link of the chain, namely application, main window
  // and status bar, and must return without writing.
  StatusMessage("no thread %d", 1);  // nothing to write to
  CWinApp app;
  StatusMessage("no main window %d", 2);
  CWnd mainWnd;
  mainWnd.Attach(::CreateWindowEx(0, kPlainClass, "", WS_POPUP | WS_VISIBLE | WS_BORDER, 20, 20, 240, 120, nullptr,
                                  nullptr, nullptr, nullptr));
  app.m_pMainWnd = &mainWnd;
  // A child that is not a status bar; its text must stay empty before and after the bar exists.
  HWND hWndOther = PlainWindow(mainWnd.m_hWnd, 7, 0);
  StatusMessage("no status bar %d", 3);
  EXPECT_EQ(TextOf(hWndOther), "");

  HWND hWndStatusBar = ::CreateWindowEx(0, STATUSCLASSNAME, "", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, mainWnd.m_hWnd,
                                        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(AFX_IDW_STATUS_BAR)),
                                        nullptr, nullptr);
  ASSERT_NE(hWndStatusBar, nullptr);
  StatusMessage("%d of %d records", 3, 10);
  char szPart[64] = {};
  ::SendMessage(hWndStatusBar, SB_GETTEXT, 0, reinterpret_cast<LPARAM>(szPart));
  EXPECT_STREQ(szPart, "3 of 10 records");
  EXPECT_EQ(TextOf(hWndOther), "");
  PxRunUntilIdle();
  if (const char* pszShots = std::getenv("PELLIX_SCREENSHOT_DIR")) {
    CRect rcScreen;
    mainWnd.GetWindowRect(&rcScreen);
    PxTestSaveScreenPng(&rcScreen, (std::string(pszShots) + "/status_message.png").c_str());
  }
  // The application points at a local object, so the pointer is cleared before the window goes.
  // Detach then takes the handle away from mainWnd, whose destructor has nothing left to destroy.
  app.m_pMainWnd = nullptr;
  ::DestroyWindow(mainWnd.Detach());
}

TEST_F(HelpersTest, WindowTextAsNumber) {
  CWnd wnd;
  wnd.Attach(PlainWindow());
  // Leading blanks and a sign are accepted, and reading stops at the first other character, so "12
  // 34" gives 12. Text without a number gives 0, and values beyond int are clamped: 99999999999
  // becomes INT_MAX.
  struct Case {
    const char* pszText;
    int n;
  } cases[] = {{"  -42abc", -42}, {"+7", 7},     {"abc", 0}, {"", 0}, {"2147483647", INT_MAX}, {"99999999999", INT_MAX},
               {"-2147483648", INT_MIN}, {"-99999999999999999999999", INT_MIN}, {"12 34", 12}};
  for (const Case& c : cases) {
    // Passed through "%s" so the case text is never read as a format.
    SetWindowFormattedText(&wnd, "%s", c.pszText);
    EXPECT_EQ(TextOf(wnd.m_hWnd), c.pszText);
    EXPECT_EQ(GetWindowInt(&wnd), c.n) << c.pszText;
  }
  SetWindowFormattedText(&wnd, "%05.1f|%-3s|", 2.25, "a");
  // 2.25 lies exactly between 2.2 and 2.3 and rounds to the even digit; zeros then fill the width
  // of five. The "a" is padded on the right to three.
  EXPECT_EQ(TextOf(wnd.m_hWnd), "002.2|a  |");
  ::DestroyWindow(wnd.Detach());
}

TEST_F(HelpersTest, VisibilityRectanglesAndTheQueue) {
  CWnd noWindow;
  EXPECT_EQ(IsVisible(nullptr), 0);
  EXPECT_EQ(IsVisible(&noWindow), 0);
  CWnd shown, hidden;
  shown.Attach(PlainWindow());
  hidden.Attach(PlainWindow(nullptr, 0, 0));
  EXPECT_EQ(IsVisible(&shown), 1);
  EXPECT_EQ(IsVisible(&hidden), 0);

  // Takes a corner and a size: right is 5 + 10 = 15, bottom is -3 + 20 = 17.
  EXPECT_EQ(SetupRect(CPoint(5, -3), 10, 20), CRect(5, -3, 15, 17));

  ProcessMessages();  // empty: returns at once
  ::PostMessage(shown.m_hWnd, WM_USER, 0, 0);
  ::PostMessage(nullptr, WM_USER + 1, 0, 0);
  ::PostQuitMessage(3);
  // The queue holds a window message, a thread message with no window and a quit request. All
  // three are removed, and the quit is not posted again, as the peek below shows.
  ProcessMessages();
  MSG msg;
  EXPECT_FALSE(::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE));
  ::DestroyWindow(shown.Detach());
  ::DestroyWindow(hidden.Detach());
}

TEST_F(HelpersTest, PlayWaveStopsThenPlaysTheResource) {
  HINSTANCE hInstance = ::GetModuleHandleA(nullptr);
  PlayWave(hInstance, "TONE", SND_ASYNC | SND_LOOP);
  ASSERT_EQ(PxTestSoundCount(), 1);
  PxPlayedSound played = {};
  ASSERT_TRUE(PxTestGetPlayedSound(0, &played));
  EXPECT_EQ(played.cbSamples, 400u);
  EXPECT_TRUE(played.bLoop);
  EXPECT_TRUE(PxTestIsSoundPlaying());
  // A null name stops the looping sound and does not count as another one played.
  PlayWave(hInstance, nullptr, SND_ASYNC);
  EXPECT_FALSE(PxTestIsSoundPlaying());
  EXPECT_EQ(PxTestSoundCount(), 1);
  // A missing sound: the default sound unless SND_NODEFAULT.
  PlayWave(hInstance, "NOSUCHSOUND", SND_ASYNC | SND_NODEFAULT);
  EXPECT_EQ(PxTestSoundCount(), 1);
}

TEST_F(HelpersTest, MailToHandsOneArgumentToTheOpener) {
  // The process ID keeps simultaneous test runs out of each other's directory.
  const std::string dir = ::testing::TempDir() + "pellix_mailto_" + std::to_string(getpid());
  mkdir(dir.c_str(), 0700);
  const std::string out = dir + "/args";
  const std::string opener = dir + "/standin-opener";
  // Writes each argument followed by a NUL, so the output shows where one argument ends and the
  // next begins.
  std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\0' \"$@\" > \"$STANDIN_OUT\"\n";
  chmod(opener.c_str(), 0700);
  setenv("PELLIX_OPENER", opener.c_str(), 1);
  setenv("STANDIN_OUT", out.c_str(), 1);
  // The blanks, the semicolon and the $(...) would be split or executed if a shell read this text.
  MailTo(nullptr, "someone@example.com?subject=a b; $(touch pwned)");
  // The opener runs as a separate process; its output file is complete only once it has ended.
  PxWaitForShellChildren();
  unsetenv("PELLIX_OPENER");
  unsetenv("STANDIN_OUT");
  std::ifstream in(out, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  // A single NUL at the very end means exactly one argument arrived, with its text unchanged.
  EXPECT_EQ(all.str(), std::string("mailto:someone@example.com?subject=a b; $(touch pwned)") + '\0');
  // The touch command would have left this file in the working directory.
  EXPECT_NE(access("pwned", F_OK), 0);
  std::remove(out.c_str());
  std::remove(opener.c_str());
  rmdir(dir.c_str());
}

TEST_F(HelpersTest, CreateUidGivesDifferentNumbers) {
  std::set<unsigned long> seen;
  for (int i = 0; i < 16; ++i) {
    const unsigned long uid = CreateUID();
    // unsigned long can be 64 bits wide, so the 32-bit limit needs its own check.
    EXPECT_LE(uid, 0xFFFFFFFFul);
    seen.insert(uid);
  }
  // One repeated value among the sixteen is tolerated.
  EXPECT_GE(seen.size(), 15u);
}

}  // namespace
