/*
 * Checks the static control through what its parent and the screen see: where clicks go, which
 * pixels it leaves alone, which device context it draws into, and how it answers text, font and
 * image messages. Painting is read back pixel by pixel, from the screen or from a memory bitmap.
 * The handler that a test installs decides the parent's background and the colors the control
 * draws with.
 */
#include "control_test_support.h"

namespace {

class StaticTest : public ControlTest {};

TEST_F(StaticTest, ClicksPassThroughUnlessNotify) {
  HWND hwndPlain = Make(WC_STATIC, "plain", SS_LEFT, 10, 10, 80, 20, 1);
  HWND hwndNotify = Make(WC_STATIC, "notify", SS_LEFT | SS_NOTIFY, 10, 40, 80, 20, 2);
  ClickAt(hwndPlain, 5, 5);
  EXPECT_TRUE(Notifications().empty());
  EXPECT_GT(CountOf(m_hwndParent, WM_LBUTTONDOWN), 0);  // the click reached what lies below
  ClickAt(hwndNotify, 5, 5);
  EXPECT_EQ(Notifications(), (std::vector<Notification>{{2, STN_CLICKED}}));
  EXPECT_EQ(SendMessage(hwndNotify, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
}

TEST_F(StaticTest, HollowBrushAndTransparentModeLeaveTheParentsPixels) {
  const COLORREF kParentColor = RGB(10, 120, 30);
  const COLORREF kTextColor = RGB(200, 0, 0);
  // Installed before the control is made, so that its first paint already asks for these colors.
  // The lambda captures locals by reference and is taken out again before they go.
  SetHandler([&](HWND hwnd, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
    if (hwnd == m_hwndParent && message == WM_PAINT) return PaintSolid(hwnd, kParentColor);
    if (message == WM_CTLCOLORSTATIC) {
      SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
      SetTextColor(reinterpret_cast<HDC>(wParam), kTextColor);
      return reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
    }
    return std::nullopt;
  });
  InvalidateRect(m_hwndParent, nullptr, TRUE);
  HWND hwnd = Make(WC_STATIC, "IIIIIIII", SS_LEFT, 10, 10, 100, 30, 1);
  RECT rcScreen;
  GetWindowRect(hwnd, &rcScreen);
  int nText = 0, nParent = 0, nOther = 0;
  for (int y = rcScreen.top; y < rcScreen.bottom; ++y) {
    for (int x = rcScreen.left; x < rcScreen.right; ++x) {
      COLORREF c = PxTestScreenPixel(x, y);
      if (c == kTextColor) ++nText;
      else if (c == kParentColor) ++nParent;
      else ++nOther;
    }
  }
  EXPECT_GT(nText, 20);
  EXPECT_GT(nParent, 2000);
  // No third color among the 100 x 30 = 3000 pixels means that neither a background fill nor
  // blended glyph edges were drawn.
  EXPECT_EQ(nOther, 0);
  SetHandler(nullptr);
}

TEST_F(StaticTest, PaintsIntoTheDcItIsGiven) {
  BITMAPINFO bmi = {};
  bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), 40, -20, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* pBits = nullptr;
  HDC hdcMem = CreateCompatibleDC(nullptr);
  HBITMAP hbm = CreateDIBSection(hdcMem, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
  HGDIOBJ hOld = SelectObject(hdcMem, hbm);
  PatBlt(hdcMem, 0, 0, 40, 20, WHITENESS);
  HWND hwnd = Make(WC_STATIC, "", SS_BLACKRECT, 0, 0, 40, 20, 1);
  SendMessage(hwnd, WM_PAINT, reinterpret_cast<WPARAM>(hdcMem), 0);
  EXPECT_EQ(GetPixel(hdcMem, 5, 5), GetSysColor(COLOR_3DDKSHADOW));
  // Whitened again, or the second check could pass on the pixels that WM_PAINT left.
  PatBlt(hdcMem, 0, 0, 40, 20, WHITENESS);
  SendMessage(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(hdcMem), PRF_CLIENT);
  EXPECT_EQ(GetPixel(hdcMem, 39, 19), GetSysColor(COLOR_3DDKSHADOW));
  // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back first.
  SelectObject(hdcMem, hOld);
  DeleteObject(hbm);
  DeleteDC(hdcMem);
}

TEST_F(StaticTest, TextFontAndImageMessages) {
  HWND hwnd = Make(WC_STATIC, "&Name:", SS_LEFT, 0, 0, 80, 20, 1);
  char buffer[16] = {};
  GetWindowText(hwnd, buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "&Name:");
  EXPECT_EQ(SendMessage(hwnd, WM_GETFONT, 0, 0), 0);
  HFONT hFont = CreateFont(-12, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
  SendMessage(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(hFont), TRUE);
  EXPECT_EQ(SendMessage(hwnd, WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(hFont));
  EXPECT_EQ(SendMessage(hwnd, STM_SETIMAGE, IMAGE_BITMAP, 0), 0);  // not a bitmap static

  HWND hwndBitmap = Make(WC_STATIC, "#999", SS_BITMAP, 0, 30, 10, 10, 2);  // no such resource
  ASSERT_NE(hwndBitmap, nullptr);
  HBITMAP hbm = CreateBitmap(16, 8, 1, 32, nullptr);
  // The reply is the image held before, here none. The control then takes the bitmap's size, 10 x
  // 10 becoming 16 x 8.
  EXPECT_EQ(SendMessage(hwndBitmap, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(hbm)), 0);
  EXPECT_EQ(SendMessage(hwndBitmap, STM_GETIMAGE, IMAGE_BITMAP, 0), reinterpret_cast<LRESULT>(hbm));
  RECT rc;
  GetClientRect(hwndBitmap, &rc);
  EXPECT_EQ(rc.right, 16);
  EXPECT_EQ(rc.bottom, 8);
  // The windows go before the font and the bitmap they still use.
  DestroyWindow(hwnd);
  DestroyWindow(hwndBitmap);
  DeleteObject(hbm);
  DeleteObject(hFont);
}

}  // namespace
