// How CXTabCtrl draws one tab into the item's DC: where the label and the image go for the
// selected and the other tabs, and the embossed look of a disabled tab.
#include <string>

#include "controls/xtab_ctrl.h"
#include "tests/common/test_dib.h"
#include "tests/controls_lib/controls_lib_fixture.h"

namespace {

constexpr int kTabWidth = 90;
constexpr int kTabHeight = 24;
constexpr COLORREF kIconColor = RGB(255, 0, 0);

uint32_t Rgb(COLORREF clr) { return (GetRValue(clr) << 16) | (GetGValue(clr) << 8) | GetBValue(clr); }

class TabDrawingTest : public ControlsLibTest {
 protected:
  void SetUp() override {
    ControlsLibTest::SetUp();
    ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "Parent", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
    ASSERT_TRUE(m_tabs.Create(TCS_OWNERDRAWFIXED | WS_VISIBLE, CRect(4, 4, 290, 190), &m_parent, 1));
    m_tabs.AddItem("Hx", -1, 0);
    m_tabs.AddItem("Hx", 0, 0);  // with an image index
    m_tabs.AddItem("Hx", -1, 0);
    m_tabs.SetCurSel(2);
  }
  void TearDown() override {
    m_tabs.DestroyWindow();
    m_parent.DestroyWindow();
    if (m_hImageList) ImageList_Destroy(m_hImageList);
    ControlsLibTest::TearDown();
  }
  // Draws tab nItem into a fresh bitmap of the tab's size.
  void Draw(int nItem, TestDib& dib) {
    ASSERT_TRUE(dib.ok());
    DRAWITEMSTRUCT dis = {};
    dis.CtlType = ODT_TAB;
    dis.itemID = static_cast<UINT>(nItem);
    dis.hDC = dib.dc();
    dis.rcItem = {0, 0, kTabWidth - 1, kTabHeight - 1};
    m_tabs.DrawItem(&dis);
  }
  // The first column, and row, that holds a pixel of that color; -1 for none.
  static int FirstColumnOf(const TestDib& dib, uint32_t rgb, int xFrom = 0) {
    for (int x = xFrom; x < dib.width(); ++x)
      for (int y = 0; y < dib.height(); ++y)
        if (dib.Get(x, y) == rgb) return x;
    return -1;
  }
  static int FirstRowOf(const TestDib& dib, uint32_t rgb) {
    for (int y = 0; y < dib.height(); ++y)
      for (int x = 0; x < dib.width(); ++x)
        if (dib.Get(x, y) == rgb) return y;
    return -1;
  }
  void GiveImageList() {
    m_hImageList = ImageList_Create(16, 16, ILC_COLOR32, 1, 1);
    TestDib icon(16, 16);  // its bitmap stays out of any DC, so that the list can copy it
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) icon.Set(x, y, Rgb(kIconColor));
    ASSERT_EQ(ImageList_Add(m_hImageList, icon.bitmap(), nullptr), 0);
    m_tabs.SendMessage(TCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(m_hImageList));
  }

  CWnd m_parent;
  CXTabCtrl m_tabs;
  HIMAGELIST m_hImageList = nullptr;
};

TEST_F(TabDrawingTest, LabelStartsFourPixelsFurtherOnTheSelectedTabAndAfterTheImage) {
  const uint32_t black = 0;
  TestDib unselected(kTabWidth, kTabHeight), selected(kTabWidth, kTabHeight);
  Draw(0, unselected);
  Draw(2, selected);
  int xUnselected = FirstColumnOf(unselected, black);
  ASSERT_GE(xUnselected, 4);
  EXPECT_EQ(FirstColumnOf(selected, black), xUnselected + 4);
  EXPECT_EQ(unselected.Get(0, 0), Rgb(::GetSysColor(COLOR_BTNFACE)));
  EXPECT_EQ(unselected.Get(kTabWidth - 1, kTabHeight - 1), Rgb(::GetSysColor(COLOR_BTNFACE)))
      << "one pixel past the item rectangle is drawn too";

  // An image index without an image list: the label stays at the left, two pixels higher.
  TestDib noList(kTabWidth, kTabHeight);
  Draw(1, noList);
  EXPECT_EQ(FirstColumnOf(noList, black), xUnselected);
  EXPECT_EQ(FirstRowOf(noList, black), FirstRowOf(unselected, black) - 2);

  // With a 16-pixel image: the icon at x = 4, the label 16 + 6 further on.
  GiveImageList();
  TestDib withImage(kTabWidth, kTabHeight);
  Draw(1, withImage);
  EXPECT_EQ(FirstColumnOf(withImage, Rgb(kIconColor)), 4);
  EXPECT_EQ(FirstRowOf(withImage, Rgb(kIconColor)), 2);
  EXPECT_EQ(FirstColumnOf(withImage, black, 4 + 16), xUnselected + 22);
  EXPECT_EQ(FirstRowOf(withImage, black), FirstRowOf(unselected, black));
}

TEST_F(TabDrawingTest, DisabledTabIsEmbossedInShadowWithTheHighlightBelowRight) {
  m_tabs.EnableItem(0, FALSE);
  TestDib enabled(kTabWidth, kTabHeight), disabled(kTabWidth, kTabHeight);
  m_tabs.EnableItem(0, TRUE);
  Draw(0, enabled);
  m_tabs.EnableItem(0, FALSE);
  Draw(0, disabled);
  const uint32_t shadow = Rgb(::GetSysColor(COLOR_BTNSHADOW));
  const uint32_t hilite = Rgb(::GetSysColor(COLOR_BTNHIGHLIGHT));
  int nInk = 0;
  for (int y = 0; y < kTabHeight - 1; ++y)
    for (int x = 0; x < kTabWidth - 1; ++x) {
      if (enabled.Get(x, y) != 0) continue;
      ++nInk;
      // The content turns to shadow; where the content does not continue, the highlight
      // shows one pixel right and down.
      EXPECT_EQ(disabled.Get(x, y), shadow) << x << "," << y;
      if (enabled.Get(x + 1, y + 1) != 0) {
        EXPECT_EQ(disabled.Get(x + 1, y + 1), hilite) << x + 1 << "," << y + 1;
      }
    }
  EXPECT_GT(nInk, 10);
  EXPECT_EQ(FirstColumnOf(disabled, 0), -1) << "no black is left";
}

}  // namespace
