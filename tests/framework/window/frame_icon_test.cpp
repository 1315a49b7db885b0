// Icons through the framework: LoadFrame shows the icon of the frame's resource in the
// caption, CWinApp loads icons along the resource chain and the stock ones.
#include <cstdlib>
#include <string>

#include "../extension/extension_ids.h"
#include "program_ids.h"
#include "window_fixture.h"

namespace {

using fwtest::WindowTest;

class CIconFrame : public CFrameWnd {
  void PostNcDestroy() override {}  // on the test's stack
};

SIZE IconSize(HICON hIcon) {
  ICONINFO info{};
  if (!::GetIconInfo(hIcon, &info)) return {0, 0};
  BITMAP bm{};
  ::GetObject(info.hbmColor, sizeof(bm), &bm);
  ::DeleteObject(info.hbmColor);
  ::DeleteObject(info.hbmMask);
  return {bm.bmWidth, bm.bmHeight};
}

TEST_F(WindowTest, LoadFrameShowsTheIconOfItsResourceInTheCaption) {
  CWinApp app;
  CIconFrame frame;
  ASSERT_TRUE(frame.LoadFrame(IDR_MAIN, WS_OVERLAPPEDWINDOW));
  HICON hBig = frame.GetIcon(TRUE), hSmall = frame.GetIcon(FALSE);
  ASSERT_NE(hBig, nullptr);
  ASSERT_NE(hSmall, nullptr);
  EXPECT_EQ(IconSize(hBig).cx, ::GetSystemMetrics(SM_CXICON));
  EXPECT_EQ(IconSize(hSmall).cx, ::GetSystemMetrics(SM_CXSMICON));
  EXPECT_EQ(app.LoadIcon(IDR_MAIN), hBig);  // the same shared icon

  frame.MoveWindow(10, 10, 260, 140);
  frame.ShowWindow(SW_SHOW);
  frame.UpdateWindow();
  PxRunUntilIdle();
  // The small image (a picture of sky, sun and hill in a black frame) at the caption's left.
  CRect rcWindow;
  frame.GetWindowRect(&rcWindow);
  const CPoint ptIcon(rcWindow.left + ::GetSystemMetrics(SM_CXFRAME) + 1, rcWindow.top + ::GetSystemMetrics(SM_CYFRAME) + 1);
  EXPECT_EQ(PxTestScreenPixel(ptIcon.x, ptIcon.y), RGB(0, 0, 0));
  EXPECT_EQ(PxTestScreenPixel(ptIcon.x + 1, ptIcon.y + 1), RGB(255, 255, 255));
  EXPECT_EQ(PxTestScreenPixel(ptIcon.x + 4, ptIcon.y + 3), RGB(0, 255, 255));
  EXPECT_EQ(PxTestScreenPixel(ptIcon.x + 10, ptIcon.y + 5), RGB(255, 255, 0));
  if (const char* pszShots = std::getenv("PELLIX_SCREENSHOT_DIR"))
    PxTestSaveWindowPng(frame.m_hWnd, (std::string(pszShots) + "/frame_icon.png").c_str());
  frame.DestroyWindow();

  // A frame whose resource has no icon goes without one.
  CIconFrame plain;
  ASSERT_TRUE(plain.LoadFrame(IDR_MDIMAIN, WS_OVERLAPPEDWINDOW));
  EXPECT_EQ(plain.GetIcon(TRUE), nullptr);
  EXPECT_EQ(plain.GetIcon(FALSE), nullptr);
  plain.DestroyWindow();
}

TEST_F(WindowTest, DialogIconControlShowsTheIconResource) {
  HWND hDlg = ::CreateDialogParamA(nullptr, MAKEINTRESOURCEA(IDD_ABOUT), nullptr,
                                   [](HWND, UINT msg, WPARAM, LPARAM) -> INT_PTR { return msg == WM_INITDIALOG; }, 0);
  ASSERT_NE(hDlg, nullptr);
  HWND hIcon = ::GetDlgItem(hDlg, IDC_ABOUT_ICON);
  ASSERT_NE(hIcon, nullptr);
  auto hShown = reinterpret_cast<HICON>(::SendMessage(hIcon, STM_GETICON, 0, 0));
  ASSERT_NE(hShown, nullptr);
  EXPECT_EQ(IconSize(hShown).cx, ::GetSystemMetrics(SM_CXICON));
  PxRunUntilIdle();
  // The 32 x 32 image: a transparent first column, then the black frame, white line and sky.
  CRect rcIcon;
  ::GetWindowRect(hIcon, &rcIcon);
  EXPECT_EQ(PxTestScreenPixel(rcIcon.left, rcIcon.top + 5), PxTestScreenPixel(rcIcon.left - 1, rcIcon.top + 5));
  EXPECT_EQ(PxTestScreenPixel(rcIcon.left + 1, rcIcon.top + 5), RGB(0, 0, 0));
  EXPECT_EQ(PxTestScreenPixel(rcIcon.left + 2, rcIcon.top + 5), RGB(255, 255, 255));
  EXPECT_EQ(PxTestScreenPixel(rcIcon.left + 8, rcIcon.top + 5), RGB(0, 255, 255));
  ::DestroyWindow(hDlg);
  HDC hdcScreen = ::GetDC(nullptr);
  EXPECT_TRUE(::DrawIcon(hdcScreen, 0, 0, hShown));  // shared: it outlives the dialog
  ::ReleaseDC(nullptr, hdcScreen);
}

TEST_F(WindowTest, ApplicationLoadsIconsAlongTheResourceChainAndStockIcons) {
  CWinApp app;
  EXPECT_NE(app.LoadIcon(IDR_MAIN), nullptr);
  HICON hExt = app.LoadIcon(IDI_EXT);  // only the extension module has it
  ASSERT_NE(hExt, nullptr);
  EXPECT_EQ(app.LoadIcon(MAKEINTRESOURCE(IDI_EXT)), hExt);
  EXPECT_EQ(app.LoadIcon(0x7FFF), nullptr);
  EXPECT_EQ(app.LoadIcon(static_cast<LPCTSTR>(nullptr)), nullptr);
  EXPECT_EQ(app.LoadStandardIcon(IDI_HAND), ::LoadIcon(nullptr, IDI_HAND));
  EXPECT_NE(app.LoadStandardIcon(IDI_APPLICATION), nullptr);
  EXPECT_EQ(app.LoadOEMIcon(32516), ::LoadIcon(nullptr, IDI_ASTERISK));
  EXPECT_EQ(app.LoadStandardIcon(MAKEINTRESOURCE(IDR_MAIN)), nullptr);  // not a stock icon
}

}  // namespace
