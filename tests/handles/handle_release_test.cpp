// Every library and framework operation releases the objects it makes for itself: the live
// handles of each type are the same after it as before (temporary DCs, bitmaps, brushes,
// fonts and regions per call; windows, menus and dialogs with their owners).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "anim/film.h"
#include "anim/frame.h"
#include "bitmap/dib.h"
#include "handles_resources.h"
#include "platform/controls/controls.h"
#include "platform/dialogs/dialog.h"
#include "platform/framework/afxwin.h"
#include "platform/windows/test_api.h"
#include "tests/common/test_palette.h"

namespace {

namespace fs = std::filesystem;

// Draws what the test puts in m_paint while it paints, with the framework's paint DC.
class CPaintingWnd : public CWnd {
 public:
  // Set only for the length of one PaintWith call; while it is empty, a paint message draws
  // nothing.
  std::function<void(CDC*)> m_paint;
  void OnPaint() {
    // The paint DC is made even when there is nothing to draw, because making it validates the
    // update region. Without it the window would stay due for painting and WM_PAINT would keep
    // coming.
    CPaintDC dc(this);
    if (m_paint) m_paint(&dc);
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CPaintingWnd, CWnd)
  ON_WM_PAINT()
END_MESSAGE_MAP()

class HandleReleaseTest : public ::testing::TestWithParam<int> {  // bits per pixel of the screen
 protected:
  // The order matters: the session comes first, the DIB needs the palette, and the window is made
  // last and painted once, so that its first paint is over before a test starts counting.
  void SetUp() override {
    ASSERT_TRUE(PxTestBeginSession(320, 240, GetParam()));
    // Entry i has the color (i, 255 - i, i / 2), so index 254 is RGB(254, 1, 127). The transparent
    // color case in BitmapDrawingAndBlits relies on that match.
    ASSERT_TRUE(m_palette.CreatePalette(test_support::TestPalette(256, [](int i) { return RGB(i, 255 - i, i / 2); }).Log()));
    ASSERT_TRUE(m_dib.Create(&m_palette, 24, 16));
    // A 12 x 12 block with varied values lies on a background of 254. Inside it the values run
    // from 8 * 9 + 2 = 74 to 19 * 9 + 13 = 184, so no block pixel is taken for the transparent
    // index 254.
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 24; ++x) *m_dib.GetPixelAddress(x, y) = static_cast<unsigned char>(x >= 8 && x < 20 && y >= 2 && y < 14 ? x * 9 + y : 254);
    ASSERT_TRUE(m_wnd.CreateEx(0, AfxRegisterWndClass(0), "paint", WS_POPUP | WS_VISIBLE, 10, 10, 200, 150, nullptr,
                               nullptr));
    PxRunUntilIdle();
  }
  // The members outlive this call, so their handles are released here explicitly, while the
  // session still exists. The framework's temporary wrapper objects go last before the session
  // ends.
  void TearDown() override {
    m_wnd.DestroyWindow();
    m_dib.DeleteObject();
    m_palette.DeleteObject();
    AfxDeleteTempObjects();
    PxTestEndSession();
  }

  // Runs the operation once so that what is made once and kept (stock objects, the font
  // cache) exists, then three times more: no count may change across those.
  static void ExpectReleases(const char* pszWhat, const std::function<void()>& operation) {
    // An ASSERT that fails inside the operation leaves only that lambda, so the later runs and the
    // comparison still take place.
    operation();
    const px::HandleCounts before = PxTestLiveHandles();
    for (int i = 0; i < 3; ++i) operation();
    // The description lists the differences as text, so a failure shows which handle counts
    // changed; an empty one means that none did.
    EXPECT_EQ(px::DescribeHandleChanges(before, PxTestLiveHandles()), "") << pszWhat;
  }
  // Paints the window through OnPaint with the given drawing.
  void PaintWith(const std::function<void(CDC*)>& paint) {
    // The drawing must be in place before the loop runs, since OnPaint is reached only when
    // PxRunUntilIdle delivers the paint message. It is cleared afterwards so that a later repaint
    // does not call a function whose captured locals are gone.
    m_wnd.m_paint = paint;
    m_wnd.Invalidate();
    PxRunUntilIdle();
    m_wnd.m_paint = nullptr;
  }

  CPalette m_palette;
  CDib m_dib;
  CPaintingWnd m_wnd;
};

TEST_P(HandleReleaseTest, BitmapDrawingAndBlits) {
  struct Case {
    const char* pszName;
    std::function<void(CDC*)> draw;
  };
  // The cases capture this and the fixture by reference, so they may run only within this test
  // body.
  CRect rcPart(2, 2, 12, 9);
  const Case cases[] = {
      {"Draw", [&](CDC* pDC) { m_dib.Draw(pDC, CPoint(3, 4)); }},
      {"DrawPartial", [&](CDC* pDC) { m_dib.DrawPartial(pDC, CPoint(3, 4), 10, 6); }},
      {"DrawPartial rect", [&](CDC* pDC) { m_dib.DrawPartial(pDC, CPoint(3, 4), rcPart); }},
      {"DrawTransparent index", [&](CDC* pDC) { m_dib.DrawTransparent(pDC, CPoint(5, 5), 254); }},
      {"DrawTransparent color", [&](CDC* pDC) { m_dib.DrawTransparent(pDC, CPoint(5, 5), RGB(254, 1, 127)); }},
      // These two draw into a copy, so that the shape of m_dib stays as it was.
      {"TextOut", [&](CDC* pDC) {
         CDib scratch(m_dib);
         scratch.TextOut(pDC, CPoint(1, 1), "Ab", RGB(0, 0, 0), TRUE, RGB(255, 255, 255));
       }},
      {"GetMemDC", [&](CDC* pDC) {
         CDib scratch(m_dib);
         CDC* pMemDC = scratch.GetMemDC(pDC);
         ASSERT_NE(pMemDC, nullptr);
         pMemDC->FillSolidRect(0, 0, 4, 4, RGB(1, 2, 3));
         // Hands back the DC that GetMemDC gave out; the pair must be complete before the scratch
         // copy is destroyed.
         scratch.ReleaseMemDC(pMemDC);
       }},
      {"SaveBackground", [&](CDC* pDC) {
         // The bitmap that receives the background is local, so its destructor has to give back
         // what SaveBackground made in it.
         CDib background;
         EXPECT_TRUE(CDib::SaveBackground(pDC, &background, &m_palette, 0, 0, 20, 10));
       }},
      {"copy and CopyBits", [&](CDC*) {
         CDib copy(m_dib);
         m_dib.CopyBits(&copy, 0, 0, 10, 10, 3, 3, 254);
       }},
      {"CreateRegion", [&](CDC*) {
         CRgn rgn;
         EXPECT_TRUE(m_dib.CreateRegion(rgn, 254));
       }},
  };
  // Each case runs through two kinds of DC: a client DC made directly, and the paint DC that
  // OnPaint passes on.
  for (const Case& c : cases) {
    ExpectReleases(c.pszName, [&] {
      // Made inside the operation, so that the release of the DC itself is part of what is
      // counted.
      CClientDC dc(&m_wnd);
      c.draw(&dc);
    });
    ExpectReleases(c.pszName, [&] { PaintWith(c.draw); });
  }
  ExpectReleases("image list", [&] {
    CClientDC dc(&m_wnd);
    CImageList images;
    ASSERT_TRUE(images.Create(16, 16, ILC_COLOR32 | ILC_MASK, 2, 2));
    CBitmap strip;
    ASSERT_TRUE(strip.CreateCompatibleBitmap(&dc, 32, 16));
    // The strip is 32 wide and the images are 16, so one Add yields images 0 and 1, and both can
    // be drawn below.
    ASSERT_EQ(images.Add(&strip, RGB(255, 0, 255)), 0);
    images.Draw(&dc, 1, CPoint(4, 4), ILD_TRANSPARENT);
    images.Draw(&dc, 0, CPoint(24, 4), ILD_NORMAL);
  });
  ExpectReleases("screen DC", [&] {
    // A null window gives a DC for the whole screen. The point (250, 200) lies outside the test
    // window, which covers 10 to 210 across and 10 to 160 down.
    CWindowDC dc(nullptr);
    m_dib.DrawTransparent(&dc, CPoint(250, 200), 254);
  });
}

TEST_P(HandleReleaseTest, FramesAndFilms) {
  // The frame and the target live outside the measured operation, so their own handles are in both
  // counts and only what Draw makes can show as a difference.
  CFrame frame;
  frame.Create(&m_dib);
  CDib target;
  ASSERT_TRUE(target.Create(&m_palette, 40, 30));
  ExpectReleases("CFrame::Draw", [&] {
    // The negative x puts part of the frame beyond the target's left edge, so the clipped path is
    // measured as well.
    frame.Draw(&target, CPoint(-3, 2), TRUE, nullptr);
    frame.Draw(&target, CPoint(10, 10), FALSE, nullptr);
  });
  ExpectReleases("frame on the screen", [&] {
    // This time the frame is made and destroyed within the operation, so creating it from the DIB
    // must also leave nothing behind.
    CFrame drawn;
    drawn.Create(&m_dib);
    drawn.Draw(&target, CPoint(0, 0), FALSE, nullptr);
    PaintWith([&](CDC* pDC) { target.DrawTransparent(pDC, CPoint(0, 0), 254); });
  });
  // The process id keeps test processes that run at the same time from writing each other's file.
  const fs::path path = fs::temp_directory_path() / ("handles-" + std::to_string(::getpid()) + ".bmp");
  ExpectReleases("Save and Load", [&] {
    ASSERT_TRUE(m_dib.Save(path.c_str()));
    // A new object for each run, so that the handles made by Load have to go with its destructor.
    CDib loaded;
    ASSERT_TRUE(loaded.Load(path.c_str()));
  });
  fs::remove(path);
}

TEST_P(HandleReleaseTest, TextWithFontsAndBrushes) {
  ExpectReleases("text in a client DC", [&] {
    CClientDC dc(&m_wnd);
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(100, "MS Sans Serif", &dc));
    CFont* pOld = dc.SelectObject(&font);
    dc.TextOut(2, 2, "Handles");
    CRect rc(0, 20, 120, 60);
    dc.DrawText("wrapped words of text", &rc, DT_WORDBREAK);
    dc.GetTextExtent("size");
    // The font is declared after the DC and is therefore destroyed first. It must be out of the DC
    // by then, because a font should not be deleted while it is selected.
    dc.SelectObject(pOld);
  });
  ExpectReleases("brush, pen and region in OnPaint", [&] {
    PaintWith([](CDC* pDC) {
      CBrush brush(RGB(10, 200, 30));
      CPen pen(PS_SOLID, 1, RGB(200, 0, 0));
      CPen* pOldPen = pDC->SelectObject(&pen);
      CBrush* pOldBrush = pDC->SelectObject(&brush);
      pDC->Rectangle(5, 5, 60, 40);
      CRgn rgn;
      rgn.CreateEllipticRgn(10, 10, 50, 50);
      pDC->FillRgn(&rgn, &brush);
      // The brush and pen die at the end of this lambda, while the paint DC lives on until OnPaint
      // returns, so the old objects have to go back first.
      pDC->SelectObject(pOldBrush);
      pDC->SelectObject(pOldPen);
    });
  });
}

TEST_P(HandleReleaseTest, ControlsDialogsAndMenus) {
  static const char* const kClasses[] = {"Button", "Edit", "ListBox", "ComboBox", "Static", "ScrollBar"};
  for (const char* pszClass : kClasses) {
    // Creating, painting and destroying all happen inside the operation: a control may make
    // objects at any of these stages, and its window is one of the handles counted.
    ExpectReleases(pszClass, [&] {
      HWND hCtl = ::CreateWindowEx(0, pszClass, "text", WS_CHILD | WS_VISIBLE | WS_BORDER, 5, 5, 120, 60, m_wnd.m_hWnd,
                                   nullptr, nullptr, nullptr);
      ASSERT_NE(hCtl, nullptr) << pszClass;
      ::SendMessage(hCtl, WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), TRUE);
      ::InvalidateRect(hCtl, nullptr, TRUE);
      PxRunUntilIdle();  // paints it
      ::DestroyWindow(hCtl);
    });
  }
  ExpectReleases("dialog", [&] {
    // The procedure captures nothing, so it converts to a plain function pointer. It answers TRUE
    // to WM_INITDIALOG alone and leaves the other messages to the default handling.
    HWND hDlg = ::CreateDialogParamA(nullptr, MAKEINTRESOURCEA(IDD_ORDER), m_wnd.m_hWnd,
                                     [](HWND, UINT msg, WPARAM, LPARAM) -> INT_PTR { return msg == WM_INITDIALOG; }, 0);
    ASSERT_NE(hDlg, nullptr);
    ::SendDlgItemMessage(hDlg, IDC_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("row"));
    ::SendDlgItemMessage(hDlg, IDC_KIND, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("kind"));
    PxRunUntilIdle();
    ::DestroyWindow(hDlg);
  });
  // With IDB_LOGO at 301 this gives "#301", the usual text form of a numeric resource name.
  const std::string logoName = "#" + std::to_string(IDB_LOGO);  // a picture static's text names its image
  ExpectReleases("bitmap static named by its resource", [&] {
    HWND hCtl = ::CreateWindowEx(0, "Static", logoName.c_str(), WS_CHILD | WS_VISIBLE | SS_BITMAP, 5, 5, 10, 10, m_wnd.m_hWnd,
                                 nullptr, ::GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(hCtl, nullptr);
    // Proves that the control really loaded the image; without one the counts would match with
    // nothing to release.
    ASSERT_NE(::SendMessage(hCtl, STM_GETIMAGE, IMAGE_BITMAP, 0), 0);
    PxRunUntilIdle();
    ::DestroyWindow(hCtl);
  });
  ExpectReleases("bitmap static given another bitmap", [&] {
    HWND hCtl = ::CreateWindowEx(0, "Static", logoName.c_str(), WS_CHILD | WS_VISIBLE | SS_BITMAP, 5, 5, 10, 10, m_wnd.m_hWnd,
                                 nullptr, ::GetModuleHandleA(nullptr), nullptr);
    HBITMAP hOther = ::CreateBitmap(8, 8, 1, 32, nullptr);
    // The one it loaded comes back to the caller, who deletes it; the control keeps no claim.
    auto hLoaded = reinterpret_cast<HGDIOBJ>(::SendMessage(hCtl, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(hOther)));
    ASSERT_NE(hLoaded, nullptr);
    EXPECT_TRUE(::DeleteObject(hLoaded));
    ::DestroyWindow(hCtl);
    // The delete succeeds after the control is gone, which shows that the control did not destroy
    // a bitmap that belongs to the caller.
    EXPECT_TRUE(::DeleteObject(hOther));
  });
  ExpectReleases("window with a menu bar", [&] {
    // There is no DestroyMenu here: a menu attached to a window is destroyed with it. The call to
    // GetSystemMenu below asks for the window's own copy of the system menu, which must go the
    // same way.
    HMENU hMenu = ::LoadMenuA(nullptr, MAKEINTRESOURCEA(IDM_BAR));
    HWND hFrame = ::CreateWindowEx(0, AfxRegisterWndClass(0), "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200,
                                   120, nullptr, hMenu, nullptr, nullptr);
    ASSERT_NE(hFrame, nullptr);
    ::GetSystemMenu(hFrame, FALSE);
    PxRunUntilIdle();
    ::DestroyWindow(hFrame);
  });
  ExpectReleases("window with icons in its caption", [&] {
    // Size 0 with LR_DEFAULTSIZE means the system's icon size. Both icons are loaded without
    // LR_SHARED, so they belong to this code; WM_SETICON does not pass them to the window.
    auto hBig = static_cast<HICON>(::LoadImage(::GetModuleHandleA(nullptr), MAKEINTRESOURCE(IDI_APP), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE));
    auto hSmall = static_cast<HICON>(::LoadImage(::GetModuleHandleA(nullptr), MAKEINTRESOURCE(IDI_APP), IMAGE_ICON, 16, 16, 0));
    ASSERT_NE(hBig, nullptr);
    ASSERT_NE(hSmall, nullptr);
    HWND hFrame = ::CreateWindowEx(0, AfxRegisterWndClass(0), "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200,
                                   120, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hFrame, nullptr);
    ::SendMessage(hFrame, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(hBig));
    ::SendMessage(hFrame, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(hSmall));
    PxRunUntilIdle();  // paints the caption with the small icon
    ::DestroyWindow(hFrame);
    // Destroying the icons must still succeed once the window is gone, as the window only borrowed
    // them.
    EXPECT_TRUE(::DestroyIcon(hBig));
    EXPECT_TRUE(::DestroyIcon(hSmall));
  });
}

// Runs every test at both screen depths, since drawing may need different temporary objects for
// each. The suffixes come out as "32bpp" and "8bpp".
INSTANTIATE_TEST_SUITE_P(Screens, HandleReleaseTest, ::testing::Values(32, 8),
                         [](const ::testing::TestParamInfo<int>& param) { return std::to_string(param.param) + "bpp"; });

}  // namespace
