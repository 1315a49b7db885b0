// The program's icon for the SDL window: which window's icon it is, and its pixels with alpha
// from the icon's mask.
#include "platform/display/application_icon.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/graphics/image_list.h"
#include "platform/resources/resources.h"
#include "platform/windows/icon.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/messages.h"
#include "platform/windows/window.h"
#include "tests/common/icon_file.h"
#include "tests/common/session_fixture.h"

namespace {

using test_support::IconPicture;
using Rgba = std::array<int, 4>;

// 4 x 4: red with a blue top-left pixel; the right half transparent.
IconPicture Quarter(int bitsPerPixel, bool bAlphaMask) {
  // Colors are written 0xRRGGBB, so 0x0000FF is blue and 0xFF0000 red. Columns 0 and 1 are opaque,
  // columns 2 and 3 transparent.
  IconPicture p;
  p.cx = p.cy = 4;
  p.bitsPerPixel = bitsPerPixel;
  p.bAlphaMask = bAlphaMask;
  p.color = [](int x, int y) { return x == 0 && y == 0 ? 0x0000FFu : 0xFF0000u; };
  p.transparent = [](int x, int) { return x >= 2; };
  return p;
}

// The bytes are copied because the call takes a non-const pointer. TRUE asks for an icon rather
// than a cursor, 0x00030000 is the format version the call expects, and zero sizes without
// LR_DEFAULTSIZE keep the image's own size.
HICON FromImage(const std::string& image) {
  std::vector<BYTE> bytes(image.begin(), image.end());
  return CreateIconFromResourceEx(bytes.data(), static_cast<DWORD>(bytes.size()), TRUE, 0x00030000, 0, 0, 0);
}

// Rows run from the top down without padding, four bytes to a pixel: in a picture 4 wide, (1, 3)
// starts at byte (3 * 4 + 1) * 4 = 52. Nothing is range-checked here, so the tests check the size
// first.
Rgba PixelAt(const PxIconPixels& pixels, int x, int y) {
  const BYTE* p = pixels.rgba.data() + (static_cast<size_t>(y) * pixels.cx + x) * 4;
  return {p[0], p[1], p[2], p[3]};
}

class IconPixelsTest : public test_support::SessionTest {};

TEST_F(IconPixelsTest, OpaquePixelsKeepTheirColorsAndMaskedOnesAreClear) {
  // One picture in three encodings, which must all give the same pixels whether the transparency
  // comes from the mask, the alpha channel or a palette image's mask.
  const struct {
    const char* name;
    IconPicture picture;
  } cases[] = {
      {"32-bit with an AND mask", Quarter(32, false)},
      {"32-bit with alpha", Quarter(32, true)},
      {"8-bit palette", Quarter(8, false)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HICON hIcon = FromImage(test_support::IconImage(c.picture));
    ASSERT_NE(hIcon, nullptr);
    PxIconPixels pixels;
    ASSERT_TRUE(PxGetIconPixels(hIcon, &pixels));
    ASSERT_EQ(pixels.cx, 4);
    ASSERT_EQ(pixels.cy, 4);
    ASSERT_EQ(pixels.rgba.size(), 4u * 4 * 4);
    EXPECT_EQ(PixelAt(pixels, 0, 0), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(PixelAt(pixels, 1, 3), (Rgba{255, 0, 0, 255}));
    // A masked pixel loses its color as well as its alpha: the red of the right half must not show
    // through.
    EXPECT_EQ(PixelAt(pixels, 2, 0), (Rgba{0, 0, 0, 0}));
    EXPECT_EQ(PixelAt(pixels, 3, 3), (Rgba{0, 0, 0, 0}));
    DestroyIcon(hIcon);
  }
}

TEST_F(IconPixelsTest, StaleOrMissingIconsAreRefused) {
  HICON hIcon = FromImage(test_support::IconImage(Quarter(32, false)));
  ASSERT_NE(hIcon, nullptr);
  PxIconPixels pixels;
  // The icon is still alive here, so the refusal can only be due to the missing output. After
  // DestroyIcon the same handle is stale and is refused too.
  EXPECT_FALSE(PxGetIconPixels(hIcon, nullptr));
  ASSERT_TRUE(DestroyIcon(hIcon));
  EXPECT_FALSE(PxGetIconPixels(hIcon, &pixels));
  EXPECT_FALSE(PxGetIconPixels(nullptr, &pixels));
}

class ApplicationIconTest : public test_support::SessionTest {
 protected:
  // Both classes come from one WNDCLASS. The first is registered before hIcon is filled in, so its
  // windows have no class icon to fall back on. The two icons look alike; the tests tell them
  // apart by handle.
  void SetUp() override {
    test_support::SessionTest::SetUp();
    WNDCLASS wc = {};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "AppIconTest";
    RegisterClass(&wc);
    wc.lpszClassName = "AppIconTestWithIcon";
    wc.hIcon = LoadIcon(nullptr, IDI_APPLICATION);
    RegisterClass(&wc);
    m_hIconA = FromImage(test_support::IconImage(Quarter(32, false)));
    m_hIconB = FromImage(test_support::IconImage(Quarter(32, true)));
  }
  // WM_SETICON does not hand over ownership, so the fixture destroys its icons itself, while the
  // session is still running.
  void TearDown() override {
    DestroyIcon(m_hIconA);
    DestroyIcon(m_hIconB);
    test_support::SessionTest::TearDown();
  }
  // WS_POPUP is always added. Passing 0 as the style gives a hidden window, since only WS_VISIBLE
  // shows it.
  static HWND TopLevel(HWND hwndOwner = nullptr, DWORD dwStyle = WS_VISIBLE, const char* pszClass = "AppIconTest") {
    return CreateWindowEx(0, pszClass, "", WS_POPUP | dwStyle, 0, 0, 40, 30, hwndOwner, nullptr, nullptr, nullptr);
  }
  static void SetIcon(HWND hWnd, WPARAM nType, HICON hIcon) {
    SendMessage(hWnd, WM_SETICON, nType, reinterpret_cast<LPARAM>(hIcon));
  }

  HICON m_hIconA = nullptr;
  HICON m_hIconB = nullptr;
};

TEST_F(ApplicationIconTest, TheMainWindowsIconEvenUnderItsOwnWindowsAndHiddenOnes) {
  EXPECT_EQ(PxApplicationIcon(), nullptr);
  HWND hwndMain = TopLevel();
  EXPECT_EQ(PxApplicationIcon(), nullptr);  // no icon yet
  SetIcon(hwndMain, ICON_SMALL, m_hIconB);
  EXPECT_EQ(PxApplicationIcon(), m_hIconB);  // the small one while there is no big one
  SetIcon(hwndMain, ICON_BIG, m_hIconA);
  EXPECT_EQ(PxApplicationIcon(), m_hIconA);

  // A dialog it owns, and a hidden window, lie above it with icons of their own.
  HWND hwndDialog = TopLevel(hwndMain);
  SetIcon(hwndDialog, ICON_BIG, m_hIconB);
  HWND hwndHidden = TopLevel(nullptr, 0);
  SetIcon(hwndHidden, ICON_BIG, m_hIconB);
  // Makes sure the hidden window really is topmost, so that the next check proves it is passed
  // over and not merely lower down.
  EXPECT_EQ(GetTopWindow(nullptr), hwndHidden);
  EXPECT_EQ(PxApplicationIcon(), m_hIconA);

  // A later change of icon must show at once, without creating the window again.
  SetIcon(hwndMain, ICON_BIG, m_hIconB);
  EXPECT_EQ(PxApplicationIcon(), m_hIconB);
  // Destroying the main window takes the dialog it owns along. The hidden window remains with an
  // icon set, yet does not count.
  DestroyWindow(hwndMain);
  EXPECT_EQ(PxApplicationIcon(), nullptr);
  DestroyWindow(hwndHidden);
}

TEST_F(ApplicationIconTest, AWindowWithoutIconsShowsItsClasssIcon) {
  HWND hwnd = TopLevel(nullptr, WS_VISIBLE, "AppIconTestWithIcon");
  EXPECT_EQ(PxApplicationIcon(), LoadIcon(nullptr, IDI_APPLICATION));
  // An icon set on the window itself wins over the one from its class.
  SetIcon(hwnd, ICON_BIG, m_hIconA);
  EXPECT_EQ(PxApplicationIcon(), m_hIconA);
  DestroyWindow(hwnd);
}

}  // namespace
