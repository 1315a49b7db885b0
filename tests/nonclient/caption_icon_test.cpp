// The icons of a window: WM_SETICON / WM_GETICON and the class's icons, LoadIcon, the small
// icon drawn at the left of the caption, and the system menu that a click on it opens.
#include <gtest/gtest.h>

#include <vector>

#include "nonclient_fixture.h"
#include "platform/graphics/gdi.h"
#include "platform/resources/resources.h"
#include "tests/common/icon_file.h"
#include "tests/common/idle_script.h"

namespace {

constexpr COLORREF kIconBlue = RGB(0, 0, 255);

// 16 x 16 blue with a transparent 4 x 4 top-left corner.
HICON CornerIcon(uint32_t color = 0x0000FF) {
  test_support::IconPicture p;
  p.color = [color](int, int) { return color; };
  p.transparent = [](int x, int y) { return x < 4 && y < 4; };
  std::string image = test_support::IconImage(p);
  std::vector<BYTE> bytes(image.begin(), image.end());
  return CreateIconFromResourceEx(bytes.data(), static_cast<DWORD>(bytes.size()), TRUE, 0x00030000, 0, 0, 0);
}

class CaptionIconTest : public NonClientTest {
 protected:
  void TearDown() override {
    for (HICON hIcon : m_icons) DestroyIcon(hIcon);
    NonClientTest::TearDown();
  }
  HICON Icon(uint32_t color = 0x0000FF) {
    m_icons.push_back(CornerIcon(color));
    return m_icons.back();
  }
  static HICON SetIcon(HWND hwnd, WPARAM nType, HICON hIcon) {
    return reinterpret_cast<HICON>(SendMessage(hwnd, WM_SETICON, nType, reinterpret_cast<LPARAM>(hIcon)));
  }
  static HICON GetIcon(HWND hwnd, WPARAM nType) { return reinterpret_cast<HICON>(SendMessage(hwnd, WM_GETICON, nType, 0)); }
  // The top-left corner of the caption's icon box on the screen.
  static POINT IconOrigin(const RECT& rcWindow) {
    return {rcWindow.left + GetSystemMetrics(SM_CXFRAME) + 1, rcWindow.top + GetSystemMetrics(SM_CYFRAME) + 1};
  }

  std::vector<HICON> m_icons;
};

TEST_F(CaptionIconTest, SetIconKeepsEachSizeAndSmall2FallsBackToTheClass) {
  HICON hSmallOfClass = Icon(), hBig = Icon(), hBig2 = Icon(), hSmall = Icon();
  WNDCLASSEX wc = {};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = "IconClass";
  wc.hIconSm = hSmallOfClass;
  ASSERT_NE(RegisterClassEx(&wc), 0);
  HWND hwnd = CreateWindowEx(0, "IconClass", "Icons", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(hwnd, nullptr);

  EXPECT_EQ(GetIcon(hwnd, ICON_SMALL2), hSmallOfClass);  // nothing of its own yet
  EXPECT_EQ(reinterpret_cast<HICON>(GetClassLongPtr(hwnd, GCLP_HICONSM)), hSmallOfClass);
  EXPECT_EQ(SetIcon(hwnd, ICON_BIG, hBig), nullptr);
  EXPECT_EQ(SetIcon(hwnd, ICON_BIG, hBig2), hBig);      // the previous one comes back
  EXPECT_EQ(GetIcon(hwnd, ICON_SMALL2), hSmallOfClass);  // a small icon before a big one
  EXPECT_EQ(SetIcon(hwnd, ICON_SMALL, hSmall), nullptr);
  EXPECT_EQ(GetIcon(hwnd, ICON_BIG), hBig2);
  EXPECT_EQ(GetIcon(hwnd, ICON_SMALL), hSmall);
  EXPECT_EQ(GetIcon(hwnd, ICON_SMALL2), hSmall);
  EXPECT_EQ(SetIcon(hwnd, 7, hBig), nullptr);  // no such size: nothing changes
  EXPECT_EQ(GetIcon(hwnd, 7), nullptr);
  EXPECT_EQ(GetIcon(hwnd, ICON_BIG), hBig2);

  // A destroyed icon is passed over; the window never destroys the icons it was given.
  DestroyIcon(hSmall);
  EXPECT_EQ(GetIcon(hwnd, ICON_SMALL2), hSmallOfClass);
  DestroyWindow(hwnd);
  HDC hdcScreen = GetDC(nullptr);
  EXPECT_TRUE(DrawIcon(hdcScreen, 0, 0, hBig2));
  ReleaseDC(nullptr, hdcScreen);
  UnregisterClass("IconClass", nullptr);
}

TEST_F(CaptionIconTest, LoadIconGivesStockIconsAndNothingForUnknownIds) {
  HICON hApp = LoadIcon(nullptr, IDI_APPLICATION);
  ASSERT_NE(hApp, nullptr);
  EXPECT_EQ(LoadIcon(nullptr, IDI_APPLICATION), hApp);
  for (LPCSTR id : {IDI_HAND, IDI_QUESTION, IDI_EXCLAMATION, IDI_ASTERISK, IDI_WINLOGO})
    EXPECT_NE(LoadIcon(nullptr, id), nullptr) << reinterpret_cast<ULONG_PTR>(id);
  EXPECT_EQ(IDI_ERROR, IDI_HAND);
  SetLastError(0);
  EXPECT_EQ(LoadIcon(nullptr, MAKEINTRESOURCE(1)), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
  EXPECT_EQ(LoadIcon(nullptr, "APP"), nullptr);
  EXPECT_EQ(LoadIcon(nullptr, nullptr), nullptr);
}

TEST_F(CaptionIconTest, CaptionDrawsTheSmallIconAndTheBoxWithout) {
  for (int nBits : {32, 8}) {
    // Blue is one of the 8-bit screen's static colors: the icon lands on it exactly there too.
    if (nBits == 8) {
      ASSERT_TRUE(PxTestBeginSession(640, 480, 8));
    }
    HWND hwnd = Create(WS_OVERLAPPEDWINDOW, 0, 40, 40, 240, 120);
    SetActiveWindow(hwnd);
    PxRunUntilIdle();
    const POINT pt = IconOrigin(WindowRect(hwnd));
    const int yCaptionTop = pt.y - 1;
    EXPECT_EQ(PxTestScreenPixel(pt.x + 8, pt.y + 8), GetSysColor(COLOR_WINDOW)) << nBits;  // the system-menu box

    struct Case {
      const char* name;
      WPARAM nType;
    };
    for (Case c : {Case{"small", ICON_SMALL}, Case{"big, drawn small", ICON_BIG}}) {
      HICON hIcon = CornerIcon();
      SetIcon(hwnd, c.nType, hIcon);
      PxRunUntilIdle();
      for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
          // The transparent corner shows the caption (its color depends only on x).
          COLORREF expected = x < 4 && y < 4 ? PxTestScreenPixel(pt.x + x, yCaptionTop) : kIconBlue;
          ASSERT_EQ(PxTestScreenPixel(pt.x + x, pt.y + y), expected) << c.name << " " << nBits << " at " << x << "," << y;
        }
      }
      EXPECT_EQ(SendMessage(hwnd, WM_NCHITTEST, 0, MAKELPARAM(pt.x + 8, pt.y + 8)), HTSYSMENU);
      SetIcon(hwnd, c.nType, nullptr);
      PxRunUntilIdle();
      EXPECT_EQ(PxTestScreenPixel(pt.x + 8, pt.y + 8), GetSysColor(COLOR_WINDOW)) << c.name << " " << nBits;
      DestroyIcon(hIcon);
    }
  }
}

TEST_F(CaptionIconTest, ClickOnTheIconOpensTheSystemMenu) {
  HWND hwnd = Create(WS_OVERLAPPEDWINDOW, 0, 40, 40, 240, 120);
  SetIcon(hwnd, ICON_SMALL, Icon());
  PxRunUntilIdle();
  const POINT pt = IconOrigin(WindowRect(hwnd));
  IdleScript script;
  script.Then([] { QueueKey('N'); });  // Mi&nimize
  QueueClick(pt.x + 8, pt.y + 8);
  PxRunUntilIdle();
  EXPECT_TRUE(script.Finished());
  std::vector<LoggedMessage> commands = Messages(WM_SYSCOMMAND);
  ASSERT_FALSE(commands.empty());
  EXPECT_EQ(commands.back().wParam & 0xFFF0, static_cast<WPARAM>(SC_MINIMIZE));
  EXPECT_TRUE(IsIconic(hwnd));
}

TEST_F(CaptionIconTest, DoubleClickOnTheIconClosesTheWindowASlowOneOnlyDismissesTheMenu) {
  for (bool bSlow : {false, true}) {
    HWND hwnd = Create(WS_OVERLAPPEDWINDOW, 0, 40, 40, 240, 120);
    SetIcon(hwnd, ICON_SMALL, Icon());
    PxRunUntilIdle();
    const POINT pt = IconOrigin(WindowRect(hwnd));
    Clear();
    IdleScript script;
    script.Then([&] {  // the menu is open
      if (bSlow) PxTestAdvanceClock(GetDoubleClickTime() + 1);
      QueueClick(pt.x + 8, pt.y + 8);
    });
    QueueClick(pt.x + 8, pt.y + 8);
    PxRunUntilIdle();
    EXPECT_TRUE(script.Finished());
    std::vector<LoggedMessage> commands = Messages(WM_SYSCOMMAND);
    const bool bClosed = !commands.empty() && (commands.back().wParam & 0xFFF0) == SC_CLOSE;
    EXPECT_EQ(bClosed, !bSlow) << (bSlow ? "slow" : "double") << " click";
    EXPECT_EQ(IsWindow(hwnd) != FALSE, bSlow);
    if (IsWindow(hwnd)) DestroyWindow(hwnd);
  }
}

}  // namespace
