// A fresh headless session per test with the shared palette made from the test skins
// (magenta transparent), a top-level parent window, and helpers that read the screen as
// indices of the skins' color table.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/framework/afxwin.h"
#include "platform/windows/test_api.h"
#include "skin/dib_wnd.h"
#include "tests/skin/skin_ids.h"

namespace skin_test {

// Indices of the skins' color table (tests/skin/res/make_skins.py).
constexpr int kBlack = 0, kWhite = 1, kTileDark = 2, kTileLight = 3, kGray = 4, kButtonNormal = 10, kButtonPressed = 11,
              kButtonHover = 12, kButtonDisabled = 13, kButtonBorder = 14, kCaption = 15, kShapeBody = 16,
              kTransparent = 253;
constexpr COLORREF kMagenta = RGB(255, 0, 255);
// What the parent paints where no skin covers it: a color of the skins and of the 8-bit
// screen's static colors, so that it survives every conversion.
constexpr COLORREF kDesktop = RGB(128, 128, 128);

// The test's top-level window: records the commands and child activations it gets, and
// reflects control notifications as the framework does.
class CParentWnd : public CWnd {
 public:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    m_log.push_back("command " + std::to_string(LOWORD(wParam)) + " " + std::to_string(HIWORD(wParam)) +
                    (lParam ? " from window" : ""));
    return CWnd::OnCommand(wParam, lParam);  // the control's own handlers see it first
  }
  void OnChildActivate() { m_log.push_back("childactivate"); }
  BOOL OnEraseBkgnd(CDC* pDC) {
    CRect rcClient;
    GetClientRect(&rcClient);
    pDC->FillSolidRect(&rcClient, kDesktop);
    return TRUE;
  }
  std::vector<std::string> m_log;
  DECLARE_MESSAGE_MAP()
};

// Resets the shared state to its values at load, as a fresh process has them.
inline void ResetSharedState() {
  CDibWnd::cm_palette.DeleteObject();
  CDibWnd::cm_font.DeleteObject();
  CDibWnd::cm_clrTransparent = 0;
  CDibWnd::cm_nTransIndex = 0;
  CDibWnd::cm_clrText = 0;
  CDibWnd::cm_clrEtched = 0x00FFFFFF;
}

class SkinTest : public ::testing::TestWithParam<int> {
 protected:
  static constexpr int kScreenWidth = 320, kScreenHeight = 240;
  const CRect m_rcParentScreen{10, 10, 290, 210};

  void SetUp() override {
    ASSERT_TRUE(PxTestBeginSession(kScreenWidth, kScreenHeight, GetParam()));
    ResetSharedState();
    ASSERT_TRUE(CDibWnd::InitPalette(nullptr, IDB_TILE, kMagenta));
    ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN,
                                  m_rcParentScreen.left, m_rcParentScreen.top, m_rcParentScreen.Width(),
                                  m_rcParentScreen.Height(), nullptr, 0));
    PxRunUntilIdle();
  }
  void TearDown() override {
    m_parent.DestroyWindow();
    AfxDeleteTempObjects();
    ResetSharedState();
    PxTestEndSession();
  }

  static COLORREF Color(int nIndex) {
    PALETTEENTRY e;
    CDibWnd::cm_palette.GetPaletteEntries(UINT(nIndex), 1, &e);
    return RGB(e.peRed, e.peGreen, e.peBlue);
  }
  // The screen pixel at a point of the window's client area.
  static COLORREF ClientPixel(CWnd& wnd, int x, int y) {
    CPoint pt(x, y);
    wnd.ClientToScreen(&pt);
    return PxTestScreenPixel(pt.x, pt.y);
  }
  // The largest number of writes to one pixel of the window's client area, and whether every
  // one of them was written.
  static void WriteCounts(CWnd& wnd, int& nMax, bool& bAllWritten) {
    CRect rc;
    wnd.GetClientRect(&rc);
    wnd.ClientToScreen(&rc);
    nMax = 0;
    bAllWritten = true;
    for (int y = rc.top; y < rc.bottom; ++y)
      for (int x = rc.left; x < rc.right; ++x) {
        const int n = PxTestScreenWrites(x, y);
        nMax = n > nMax ? n : nMax;
        bAllWritten &= n >= 1;
      }
  }
  // Paints the window again from scratch, counting screen writes.
  static void RepaintCounting(CWnd& wnd) {
    wnd.Invalidate(TRUE);
    PxTestCountScreenWrites(TRUE);
    wnd.UpdateWindow();
  }

  CParentWnd m_parent;
};

inline std::string ModeName(const ::testing::TestParamInfo<int>& param) { return std::to_string(param.param) + "Bit"; }

}  // namespace skin_test
