/*
 * Checks what the controls draw by reading single screen pixels. Make builds a list with two
 * 100-pixel columns and four rows, Repaint forces a redraw and lets the pending paint run, and
 * Pixel maps a client point to the screen and reads it; a test must repaint after a change before
 * it probes. Shortened texts are checked by measuring them with the font the list uses. The last
 * test styles a list and a tree, saves the parent window as a picture and probes one box pixel.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "../common/test_palette.h"
#include "list_tree_fixture.h"

namespace {


class DibListPaintTest : public ListTreeTest {
 protected:
  void SetUp() override {
    ListTreeTest::SetUp();
    ASSERT_TRUE(m_font.CreatePointFont(90, "Arial"));
  }
  // A second call replaces the earlier list with one of another style, which is why the list sits
  // behind a pointer. Row 2, for example, reads "row2" and "200".
  void Make(DWORD dwStyle) {
    m_pList = std::make_unique<CDibListCtrl>();
    CRect rect(10, 10, 310, 230);
    ASSERT_TRUE(List().Create(LVS_REPORT | LVS_OWNERDRAWFIXED | dwStyle, rect, &m_parent, 7));
    List().SetFont(-1, -1, &m_font);
    List().AddColumn("Name", LVCFMT_LEFT, 100);
    List().AddColumn("Size", LVCFMT_RIGHT, 100);
    for (int i = 0; i < 4; ++i) List().AddItem(Object("row" + std::to_string(i), std::to_string(i * 100)));
    PxRunUntilIdle();
  }
  COLORREF Pixel(CPoint ptClient) {
    ::ClientToScreen(List().m_hWnd, &ptClient);
    return PxTestScreenPixel(ptClient.x, ptClient.y);
  }
  void Repaint() {
    List().RedrawItems();
    PxRunUntilIdle();
  }
  CDibListCtrl& List() { return *m_pList; }
  std::unique_ptr<CDibListCtrl> m_pList;
  CFont m_font;
};

TEST_F(DibListPaintTest, AbbreviationKeepsAPrefixThatFits) {
  Make(0);
  CClientDC dc(&List());
  dc.SelectObject(&m_font);
  const char* pszText = "Abbreviated text";
  const int cxWhole = dc.GetTextExtent(pszText, static_cast<int>(std::strlen(pszText))).cx;
  const int cxEllipsis = dc.GetTextExtent("...", 3).cx;
  EXPECT_EQ(CDibListCtrl::AbbreviateString(&dc, pszText, cxWhole), pszText);  // same pointer
  EXPECT_EQ(CDibListCtrl::AbbreviateString(&dc, "", 0)[0], '\0');
  EXPECT_STREQ(CDibListCtrl::AbbreviateString(&dc, pszText, 0), "");  // nothing fits
  // The widths give room for two letters and the dots, for half the text, and for one pixel less
  // than the whole text.
  for (int cx : {cxEllipsis + dc.GetTextExtent("Ab", 2).cx, cxWhole / 2, cxWhole - 1}) {
    // The shortened text lies in a buffer shared between calls, so it is copied before it is taken
    // apart.
    std::string shown = CDibListCtrl::AbbreviateString(&dc, pszText, cx);
    ASSERT_GE(shown.size(), 4u) << cx;
    EXPECT_EQ(shown.substr(shown.size() - 3), "...");
    const std::string prefix = shown.substr(0, shown.size() - 3);
    EXPECT_EQ(std::string(pszText).rfind(prefix, 0), 0u);
    EXPECT_LE(dc.GetTextExtent(shown.c_str(), static_cast<int>(shown.size())).cx, cx);
    // One more character would not have fitted.
    const std::string longer = std::string(pszText, prefix.size() + 1) + "...";
    EXPECT_GT(dc.GetTextExtent(longer.c_str(), static_cast<int>(longer.size())).cx, cx);
  }
  std::string tooLong(400, 'i');  // longer than the shared buffer
  EXPECT_LE(std::strlen(CDibListCtrl::AbbreviateString(&dc, tooLong.c_str(), 50)), 259u);
}

TEST_F(DibListPaintTest, CellsFillOnlyBackgroundsOtherThanTheWindowColor) {
  Make(0);
  List().SetBkgrndColor(1, 1, kRed);
  List().SetBkgrndColor(2, 1, kWhite);  // the window color: not filled
  Repaint();
  CRect rc1 = RowRect(List(), 1), rc2 = RowRect(List(), 2);
  // With 100-pixel columns, x 105 lies in the second cell and x 50 in the first; one pixel below
  // the row's top should keep clear of the glyphs.
  EXPECT_EQ(Pixel(CPoint(105, rc1.top + 1)), kRed);
  EXPECT_EQ(Pixel(CPoint(50, rc1.top + 1)), kWhite);
  EXPECT_EQ(Pixel(CPoint(105, rc2.top + 1)), kWhite);
}

TEST_F(DibListPaintTest, TextsAlignUnlessShortenedAndZeroWidthColumnsAreSkipped) {
  Make(0);
  List().SetColumnWidth(0, 40);  // "row1" fits; a long text does not
  List().AddItem(Object("a long first column text", "5"));
  Repaint();
  // The right-aligned size column ends its text 2 pixels before the cell's right edge.
  CRect rcRow = RowRect(List(), 1);
  bool bInkNearRight = false;
  for (int y = rcRow.top; y < rcRow.bottom; ++y) {
    // Column 1 now spans x 40 to 139, so this scans x 132 to 137 for a pixel that isn't white.
    for (int x = 40 + 100 - 8; x < 40 + 100 - 2; ++x) bInkNearRight |= Pixel(CPoint(x, y)) != kWhite;
  }
  EXPECT_TRUE(bInkNearRight);
  // The cut text keeps inside its 40-pixel cell.
  CRect rcLong = RowRect(List(), 4);
  for (int y = rcLong.top; y < rcLong.bottom; ++y) EXPECT_EQ(Pixel(CPoint(39, y)), kWhite) << y;
  // A zero-width column with abbreviation draws nothing.
  List().SetColumnWidth(1, 0);
  Repaint();
  // With the column at width 0, the strip from x 40 to 139 that held the size texts must be blank.
  for (int y = rcRow.top; y < rcRow.bottom; ++y) {
    for (int x = 40; x < 140; ++x) ASSERT_EQ(Pixel(CPoint(x, y)), kWhite) << x << "," << y;
  }
}

TEST_F(DibListPaintTest, SelectionIsHighlightedWhenFocusedOrAlwaysShown) {
  for (DWORD dwStyle : {DWORD{0}, DWORD{LVS_SHOWSELALWAYS}}) {
    Make(dwStyle);
    List().SelectItem(1, TRUE);
    m_parent.SetFocus();
    Repaint();
    const CPoint pt(150, RowRect(List(), 1).top + 1);
    // The parent has the focus here, so the highlight must appear just for LVS_SHOWSELALWAYS.
    EXPECT_EQ(Pixel(pt) == ::GetSysColor(COLOR_HIGHLIGHT), dwStyle != 0) << dwStyle;
    List().SetFocus();
    Repaint();
    EXPECT_EQ(Pixel(pt), ::GetSysColor(COLOR_HIGHLIGHT));
    List().m_nEditItem = 1;  // a pending edit: no highlight
    Repaint();
    EXPECT_EQ(Pixel(pt), kWhite);
    List().m_nEditItem = -1;
  }
}

// The screenshots of the guide: a styled list over a skin, and a tree with lines and boxes.
TEST_F(ListTreeTest, Screenshots) {
  // A color cube for the cells, then a ramp of light blues for the skin.
  test_support::TestPalette palette(256, [](int i) {
    // The index is the red step plus 6 times the green step plus 36 times the blue step, so index
    // 215 gives white.
    if (i < 216) return RGB((i % 6) * 51, (i / 6 % 6) * 51, (i / 36) * 51);
    // Indexes 216 to 255 run from (230, 236, 255) to (191, 217, 255).
    return RGB(230 - (i - 216), 236 - (i - 216) / 2, 255);
  });
  CPalette skinPalette;
  ASSERT_TRUE(skinPalette.Attach(palette.Create()));
  CDib skin;
  ASSERT_TRUE(skin.Create(&skinPalette, 300, 150));
  // Maps the rows onto that ramp: y 0 gives index 216 and y 149 gives 255.
  for (int y = 0; y < 150; ++y) skin.DrawRect(0, y, 300, 1, static_cast<unsigned char>(216 + y * 39 / 149));

  CFont font, bold;
  ASSERT_TRUE(font.CreatePointFont(90, "Arial"));
  ASSERT_TRUE(bold.CreateFont(-12, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "Arial"));
  CDibListCtrl list;
  CRect rcList(5, 5, 305, 115);
  ASSERT_TRUE(list.Create(LVS_REPORT | LVS_OWNERDRAWFIXED | LVS_SHOWSELALWAYS, rcList, &m_parent, 7));
  list.CDibWnd::Init(skin, FALSE, TRUE);
  list.SetFont(-1, -1, &font);
  list.AddColumn("Name", LVCFMT_LEFT, 110);
  list.AddColumn("Size", LVCFMT_RIGHT, 70);
  list.AddColumn("Kind", LVCFMT_CENTER, -1);
  const char* rows[][3] = {{"Palette.bmp", "1078", "bitmap"}, {"Walk cycle with a long name.flm", "20480", "film"},
                           {"Sprites", "12", "folder"}, {"Readme", "3", "text"}, {"Skin.bmp", "65536", "bitmap"}};
  for (auto& row : rows) list.AddItem(Object(row[0], row[1], row[2]));
  // A row of -1 styles a whole column and a column of -1 a whole row; with both given, a single
  // cell is styled.
  list.SetTextColor(-1, 1, RGB(0, 0, 160));
  list.SetBkgrndColor(1, -1, RGB(255, 240, 200));
  list.SetTextColor(1, 0, RGB(160, 0, 0));
  list.SetFont(2, -1, &bold);
  list.SetBkgrndColor(3, 2, RGB(200, 255, 200));
  list.SelectItem(4, TRUE);
  PxRunUntilIdle();

  CDibTreeCtrl tree;
  CRect rcTree(5, 120, 305, 235);
  ASSERT_TRUE(tree.Create(LVS_REPORT | LVS_OWNERDRAWFIXED | LVS_NOCOLUMNHEADER, rcTree, &m_parent, 8));
  tree.SetFont(-1, -1, &font);
  tree.AddColumn("Name", LVCFMT_LEFT, -1);
  HTREEITEM hFilms = tree.InsertItem(Object("Films"));
  HTREEITEM hWalk = tree.InsertItem(Object("Walk"), hFilms);
  tree.InsertItem(Object("Left"), hWalk);
  tree.InsertItem(Object("Right"), hWalk);
  tree.InsertItem(Object("Run"), hFilms);
  HTREEITEM hSkins = tree.InsertItem(Object("Skins"));
  tree.InsertItem(Object("Dialog"), hSkins);
  tree.InsertItem(Object("Sounds"));
  // Films and Walk are opened while Skins stays closed, so boxes in both states appear.
  tree.Expand(hFilms, TVE_EXPAND);
  tree.Expand(hWalk, TVE_EXPAND);
  PxRunUntilIdle();

  const std::string dir = ::testing::TempDir();
  EXPECT_TRUE(PxTestSaveWindowPng(m_parent.m_hWnd, (dir + "listtree_styled_list_tree.png").c_str()));
  // Lines and boxes are where the tree draws them: the first node's box column.
  CRect rcRow = RowRect(tree, 0);
  // The box is 9 pixels high and starts at x 4, so adding 4 to its top hits the middle of its left
  // frame: in a 17-pixel row that is 4 + 1 + 4 = 9 below the row's top.
  CPoint ptBox(rcRow.left + 4, rcRow.top + (rcRow.Height() - 9) / 2 + 1 + 4);
  ::ClientToScreen(tree.m_hWnd, &ptBox);
  EXPECT_EQ(PxTestScreenPixel(ptBox.x, ptBox.y), RGB(128, 128, 128));
}

}  // namespace
