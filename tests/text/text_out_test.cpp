// TextOut and ExtTextOut: colors, background modes, alignment, clipping, advances.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <set>

#include "platform/graphics/gdi.h"
#include "tests/text/text_fixture.h"

namespace {

// Checks text drawing pixel by pixel: each test draws into a white DIB, then inspects a snapshot,
// a bounding box of the changed pixels or a count of one color. The fixture measures the sample
// string once with the selected font, and the expected cells and alignment offsets are computed
// from that size and the font metrics. Several tests prove a call right by drawing the same
// picture in a simpler way and comparing whole snapshots. DC state such as alignment and
// background mode persists between calls, so tests that draw more than once set it again where it
// matters.
constexpr DWORD kWhite = 0xFFFFFF;
// Includes g, j and the bar so that the ink has parts below the baseline.
constexpr const char* kText = "Hello, gj|";

class TextOutTest : public TextSurfaceTest {
 protected:
  TextOutTest() : TextSurfaceTest(120, 40, -14) {}
  // The base class must run first, because it selects the font that Extent measures with.
  void SetUp() override {
    TextSurfaceTest::SetUp();
    m_size = Extent(m_surface.dc(), kText);
  }
  // Clears the surface before drawing, so that two snapshots are equal only if the text landed on
  // the same pixels. The alignment stays set in the DC afterwards.
  std::vector<DWORD> Draw(UINT align, int x, int y) {
    m_surface.Fill(0xFFFFFFFF);
    SetTextAlign(m_surface.dc(), align);
    EXPECT_TRUE(TextOut(m_surface.dc(), x, y, kText, static_cast<int>(std::strlen(kText))));
    return m_surface.Snapshot();
  }

  SIZE m_size{};
};

TEST_F(TextOutTest, TransparentTextUsesOnlyTheExactTextColorInsideItsCell) {
  SetTextColor(m_surface.dc(), RGB(200, 10, 60));
  ASSERT_TRUE(TextOut(m_surface.dc(), 5, 7, kText, static_cast<int>(std::strlen(kText))));
  std::vector<DWORD> pixels = m_surface.Snapshot();
  // The set of distinct values rules out antialiased shades. RGB(200, 10, 60) is read back with
  // red in the high byte: C8, 0A, 3C.
  EXPECT_EQ(std::set<DWORD>(pixels.begin(), pixels.end()), (std::set<DWORD>{kWhite, 0xC80A3C}));
  RECT ink = m_surface.InkBox(kWhite);
  EXPECT_GE(ink.left, 5);
  EXPECT_GE(ink.top, 7);
  // One extra pixel is allowed on the right for a glyph that reaches past its advance.
  EXPECT_LE(ink.right, 5 + m_size.cx + 1);
  EXPECT_LE(ink.bottom, 7 + m_size.cy);
  EXPECT_GT(ink.bottom - ink.top, m_tm.tmAscent / 2);  // the descenders of g and j go below
}

TEST_F(TextOutTest, OpaqueModeFillsTheCellWithTheBackgroundColor) {
  SetBkMode(m_surface.dc(), OPAQUE);
  SetBkColor(m_surface.dc(), RGB(0, 0, 255));
  SetTextColor(m_surface.dc(), RGB(0, 0, 0));
  ASSERT_TRUE(TextOut(m_surface.dc(), 3, 4, kText, static_cast<int>(std::strlen(kText))));
  RECT cell{3, 4, 3 + m_size.cx, 4 + m_size.cy};
  // The filled background counts as ink too, so the box is the full cell and not just the glyphs.
  EXPECT_EQ(m_surface.InkBox(kWhite), cell);
  int text = 0;
  for (int y = cell.top; y < cell.bottom; ++y) {
    for (int x = cell.left; x < cell.right; ++x) {
      DWORD px = m_surface.Get(x, y);
      ASSERT_TRUE(px == 0x0000FF || px == 0) << x << "," << y;
      text += px == 0;
    }
  }
  // Guards against a cell that was filled but got no glyphs, which the checks above would accept.
  EXPECT_GT(text, 20);
}

TEST_F(TextOutTest, AlignmentMovesTheSameTextByItsExtent) {
  std::vector<DWORD> reference = Draw(TA_LEFT | TA_TOP, 20, 10);
  EXPECT_EQ(Draw(TA_RIGHT | TA_TOP, 20 + m_size.cx, 10), reference);
  // Halving rounds down for an odd width, so this matches only if the drawing code rounds the same
  // way.
  EXPECT_EQ(Draw(TA_CENTER | TA_TOP, 20 + m_size.cx / 2, 10), reference);
  EXPECT_EQ(Draw(TA_LEFT | TA_BASELINE, 20, 10 + m_tm.tmAscent), reference);
  EXPECT_EQ(Draw(TA_RIGHT | TA_BOTTOM, 20 + m_size.cx, 10 + m_tm.tmHeight), reference);
  // The alignment left behind by the last Draw call.
  EXPECT_EQ(GetTextAlign(m_surface.dc()), static_cast<UINT>(TA_RIGHT | TA_BOTTOM));
}

TEST_F(TextOutTest, ClippedTextStaysInsideTheRectangle) {
  SetBkMode(m_surface.dc(), OPAQUE);
  SetBkColor(m_surface.dc(), RGB(0, 255, 0));
  SetTextColor(m_surface.dc(), RGB(0, 0, 0));
  RECT clip{10, 8, 40, 16};  // cuts through the middle of the glyphs
  ASSERT_TRUE(ExtTextOut(m_surface.dc(), 5, 5, ETO_CLIPPED, &clip, kText, static_cast<UINT>(std::strlen(kText)),
                         nullptr));
  RECT ink = m_surface.InkBox(kWhite);
  EXPECT_EQ(ink, clip);  // the opaque cell, clipped, fills the whole clip rectangle

  m_surface.Fill(0xFFFFFFFF);
  SetBkMode(m_surface.dc(), TRANSPARENT);
  RECT opaque{2, 2, 30, 30};
  // The background mode is now TRANSPARENT, yet ETO_OPAQUE must still fill the rectangle with the
  // background color. The text starts at x = 60, well to the right of it, so the rectangle must be
  // pure green.
  ASSERT_TRUE(ExtTextOut(m_surface.dc(), 60, 5, ETO_OPAQUE, &opaque, kText, static_cast<UINT>(std::strlen(kText)),
                         nullptr));
  for (int y = 2; y < 30; ++y) {
    for (int x = 2; x < 30; ++x) ASSERT_EQ(m_surface.Get(x, y), 0x00FF00u) << x << "," << y;
  }
  EXPECT_GT(m_surface.Count(0), 20);  // the text itself, outside the opaque rectangle

  // The fill-only idiom: no string, an opaque rectangle.
  m_surface.Fill(0xFFFFFFFF);
  RECT fill{0, 0, 4, 4};
  ASSERT_TRUE(ExtTextOut(m_surface.dc(), 0, 0, ETO_OPAQUE, &fill, nullptr, 0, nullptr));
  // 4 x 4 pixels, as the right and bottom edges are exclusive.
  EXPECT_EQ(m_surface.Count(0x00FF00), 16);
}

TEST_F(TextOutTest, AdvancesFromDxPlaceEachCharacter) {
  SetTextColor(m_surface.dc(), RGB(0, 0, 0));
  // Characters start at 2, 32 and 62; the loop below draws them there one at a time as the
  // reference.
  INT dx[3] = {30, 30, 30};
  ASSERT_TRUE(ExtTextOut(m_surface.dc(), 2, 2, 0, nullptr, "WWW", 3, dx));
  std::vector<DWORD> spaced = m_surface.Snapshot();
  m_surface.Fill(0xFFFFFFFF);
  for (int i = 0; i < 3; ++i) TextOut(m_surface.dc(), 2 + 30 * i, 2, "W", 1);
  EXPECT_EQ(m_surface.Snapshot(), spaced);
}

// Positions and advances at the ends of the int range are clamped: nothing wraps around into
// view and what is in view is drawn where it belongs.
TEST_F(TextOutTest, ExtremePositionsAndAdvancesStayInPlace) {
  SetTextColor(m_surface.dc(), RGB(0, 0, 0));
  const std::vector<DWORD> blank(m_surface.Snapshot().size(), kWhite);
  for (int bkMode : {TRANSPARENT, OPAQUE}) {
    SetBkMode(m_surface.dc(), bkMode);
    for (UINT align : {TA_LEFT | TA_TOP, TA_RIGHT | TA_BOTTOM, TA_CENTER | TA_BASELINE}) {
      for (int x : {INT_MIN, INT_MAX}) {
        // With y = 5 the row is in view, so only the x position can keep the text out. In opaque
        // mode a wrapped background cell would show up as well.
        for (int y : {INT_MIN, 5, INT_MAX}) EXPECT_EQ(Draw(align, x, y), blank) << align << " " << x << " " << y;
      }
    }
  }
  // The loop ends in opaque mode, whose background cells would disturb the comparisons below.
  SetBkMode(m_surface.dc(), TRANSPARENT);

  // Pen positions are exact sums: a huge step forward and one back land in view again.
  SetTextAlign(m_surface.dc(), TA_LEFT | TA_TOP);
  struct Case {
    INT dx[3];
    std::vector<int> xVisible;  // where the characters that show start
  };
  // In the last case the second character starts at 2 + 2147483647 = 2147483649, out of view, and
  // the third at 2147483649 - 2147483648 = 1. Clamping the running sum instead of the final
  // position would lose that 1.
  const Case cases[] = {
      {{INT_MAX, INT_MAX, INT_MAX}, {2}},
      {{INT_MIN, INT_MIN, INT_MIN}, {2}},
      {{INT_MAX, INT_MIN, 0}, {2, 1}},
  };
  for (const Case& c : cases) {
    m_surface.Fill(0xFFFFFFFF);
    for (int x : c.xVisible) TextOut(m_surface.dc(), x, 2, "W", 1);
    const std::vector<DWORD> expected = m_surface.Snapshot();
    m_surface.Fill(0xFFFFFFFF);
    ASSERT_TRUE(ExtTextOut(m_surface.dc(), 2, 2, 0, nullptr, "WWW", 3, c.dx));
    EXPECT_EQ(m_surface.Snapshot(), expected) << c.dx[0] << " " << c.dx[1];
  }
  SetTextAlign(m_surface.dc(), TA_RIGHT);
  INT huge[3] = {INT_MAX, INT_MAX, INT_MAX};
  m_surface.Fill(0xFFFFFFFF);
  // Right alignment puts the start three huge advances left of INT_MIN, at -8589934589. Cut to 32
  // bits that would be 3, in view, so the blank result shows that the sum does not wrap.
  EXPECT_TRUE(ExtTextOut(m_surface.dc(), INT_MIN, 2, 0, nullptr, "WWW", 3, huge));
  EXPECT_EQ(m_surface.Snapshot(), blank);
}

TEST_F(TextOutTest, EightBitTextLandsOnThePaletteIndexOfTheTextColor) {
  // RGBQUAD stores blue first, so {0, 0, 255, 0} is red. It appears at both 2 and 4, to test which
  // duplicate wins.
  std::vector<RGBQUAD> colors = {{0, 0, 0, 0}, {255, 255, 255, 0}, {0, 0, 255, 0}, {255, 0, 0, 0}, {0, 0, 255, 0}};
  TestDib surface(100, 30, 8, colors);
  ASSERT_TRUE(surface.ok());
  surface.Fill(1);  // white
  HGDIOBJ old = SelectObject(surface.dc(), m_font);
  SetBkMode(surface.dc(), TRANSPARENT);
  SetTextColor(surface.dc(), RGB(255, 0, 0));  // index 2, the first of the two reds
  ASSERT_TRUE(TextOut(surface.dc(), 4, 4, kText, static_cast<int>(std::strlen(kText))));
  std::vector<DWORD> pixels = surface.Snapshot();
  EXPECT_EQ(std::set<DWORD>(pixels.begin(), pixels.end()), (std::set<DWORD>{1, 2}));
  // The shared font must leave this DC too before TearDown deletes it.
  SelectObject(surface.dc(), old);
}

TEST_F(TextOutTest, UnderlineAndStrikeoutDrawLinesAcrossTheText) {
  LOGFONT lf{};
  GetObject(m_font, sizeof(lf), &lf);
  lf.lfUnderline = TRUE;
  lf.lfStrikeOut = TRUE;
  HFONT lined = CreateFontIndirect(&lf);
  SelectObject(m_surface.dc(), lined);
  SetTextColor(m_surface.dc(), RGB(0, 0, 0));
  ASSERT_TRUE(TextOut(m_surface.dc(), 0, 0, "    ", 4));  // spaces: only the lines show
  SIZE size = Extent(m_surface.dc(), "    ");
  int fullRows = 0;
  for (int y = 0; y < size.cy; ++y) {
    int n = 0;
    // Counts the black pixels of the row. A row must be black across the whole extent or not at
    // all.
    for (int x = 0; x < size.cx; ++x) n += m_surface.Get(x, y) == 0;
    if (n == size.cx) ++fullRows;
    else EXPECT_EQ(n, 0) << "row " << y;
  }
  EXPECT_GE(fullRows, 2);
  EXPECT_EQ(m_surface.InkBox(kWhite).right, size.cx);
  // Reselecting m_font frees the lined font for deletion and leaves the DC as TearDown expects it.
  SelectObject(m_surface.dc(), m_font);
  DeleteObject(lined);
}

TEST_F(TextOutTest, BadArgumentsFail) {
  EXPECT_FALSE(TextOut(m_surface.dc(), 0, 0, nullptr, 3));
  EXPECT_FALSE(TextOut(m_surface.dc(), 0, 0, "abc", -1));
  EXPECT_FALSE(TextOut(nullptr, 0, 0, "abc", 3));
  SIZE size;
  EXPECT_FALSE(GetTextExtentPoint32(nullptr, "abc", 3, &size));
  EXPECT_FALSE(GetTextExtentPoint32(m_surface.dc(), "abc", 3, nullptr));
  // An empty string is not an error, unlike a null pointer or a negative count.
  EXPECT_TRUE(TextOut(m_surface.dc(), 0, 0, "", 0));
}

}  // namespace
