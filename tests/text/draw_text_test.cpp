// DrawText: measuring, alignment, lines and word breaks, prefixes, ellipses, clipping.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "platform/base/coord_limits.h"
#include "platform/graphics/gdi.h"
#include "tests/text/text_fixture.h"

namespace {

// The background colour given to Count and InkBox. The fills use 0xFFFFFFFF, which has the same
// lower 24 bits.
constexpr DWORD kWhite = 0xFFFFFF;

// Compares DrawText with the simpler TextOut. Reference and Drawn both clear the surface, draw and
// return a copy of the pixels, so two results can be compared exactly without knowing the shape of
// any glyph.
class DrawTextTest : public TextSurfaceTest {
 protected:
  DrawTextTest() : TextSurfaceTest(160, 80, -12) {}
  // Measures without drawing and returns the adjusted rectangle. Its corner is at (10, 20), not at
  // the origin, so code that confuses a width with a right edge is noticed. The returned height
  // must agree with the rectangle's.
  RECT Calc(const char* text, UINT format, int width = 1000) {
    RECT rc{10, 20, 10 + width, 500};
    int height = DrawText(m_surface.dc(), text, -1, &rc, format | DT_CALCRECT);
    EXPECT_EQ(height, rc.bottom - rc.top);
    return rc;
  }
  // What TextOut draws at (x, y).
  std::vector<DWORD> Reference(const char* text, int x, int y) {
    m_surface.Fill(0xFFFFFFFF);
    TextOut(m_surface.dc(), x, y, text, static_cast<int>(std::strlen(text)));
    return m_surface.Snapshot();
  }
  // The rectangle is passed by value, so a change made by DrawText does not reach the caller.
  std::vector<DWORD> Drawn(const char* text, RECT rc, UINT format) {
    m_surface.Fill(0xFFFFFFFF);
    DrawText(m_surface.dc(), text, -1, &rc, format);
    return m_surface.Snapshot();
  }
};

TEST_F(DrawTextTest, CalcRectMeasuresOneLine) {
  SIZE size = Extent(m_surface.dc(), "Measure me");
  RECT rc = Calc("Measure me", DT_SINGLELINE);
  EXPECT_EQ(rc, (RECT{10, 20, 10 + size.cx, 20 + m_tm.tmHeight}));
  // Nothing is drawn while measuring.
  EXPECT_EQ(m_surface.Count(kWhite), m_surface.width() * m_surface.height());
}

TEST_F(DrawTextTest, AlignmentMatchesTextOutAtTheComputedPosition) {
  const char* text = "Aligned";
  SIZE size = Extent(m_surface.dc(), text);
  RECT rc{4, 6, 150, 70};
  // The rectangle is 146 wide and 64 high. Centring halves the free space in whole numbers: a text
  // 41 wide starts at 4 + (146 - 41) / 2 = 56.
  struct {
    UINT format;
    int x, y;
  } cases[] = {
      {DT_LEFT | DT_SINGLELINE, 4, 6},
      {DT_RIGHT | DT_SINGLELINE, 150 - size.cx, 6},
      {DT_CENTER | DT_SINGLELINE, 4 + (146 - size.cx) / 2, 6},
      {DT_SINGLELINE | DT_VCENTER, 4, 6 + (64 - size.cy) / 2},
      {DT_SINGLELINE | DT_BOTTOM | DT_RIGHT, 150 - size.cx, 70 - size.cy},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Drawn(text, rc, c.format), Reference(text, c.x, c.y)) << std::hex << c.format;
  }
  RECT copy = rc;
  // With vertical centring the result is the distance from the top of the rectangle to the bottom
  // of the text, not the line height. For a text 14 high that is 25 + 14 = 39.
  EXPECT_EQ(DrawText(m_surface.dc(), text, -1, &copy, DT_SINGLELINE | DT_VCENTER), (64 - size.cy) / 2 + size.cy);
}

TEST_F(DrawTextTest, LinesAndWordBreaks) {
  // Explicit line breaks, with \r\n counted once.
  RECT lines = Calc("one\r\ntwo\nthree", 0);
  EXPECT_EQ(lines.bottom - lines.top, 3 * m_tm.tmHeight);
  // The measured width is that of the widest line.
  EXPECT_EQ(lines.right - lines.left, Extent(m_surface.dc(), "three").cx);
  // In single-line mode they are not breaks.
  EXPECT_EQ(Calc("one\ntwo", DT_SINGLELINE).bottom - 20, m_tm.tmHeight);

  // The rectangle is exactly as wide as the first two words. They must stay on one line, and the
  // blank before "gamma" must not count towards the width.
  int width = Extent(m_surface.dc(), "alpha beta").cx;
  RECT wrapped = Calc("alpha beta gamma", DT_WORDBREAK, width);
  EXPECT_EQ(wrapped.bottom - wrapped.top, 2 * m_tm.tmHeight);
  EXPECT_EQ(wrapped.right - wrapped.left, width);

  // A word wider than the rectangle stays whole and widens the measured rectangle.
  int narrow = Extent(m_surface.dc(), "ab").cx;
  // Each word gets its own line, three in all, because the middle one is not split although it is
  // wider than the rectangle.
  RECT wide = Calc("ab abcdefgh ab", DT_WORDBREAK, narrow);
  EXPECT_EQ(wide.bottom - wide.top, 3 * m_tm.tmHeight);
  EXPECT_EQ(wide.right - wide.left, Extent(m_surface.dc(), "abcdefgh").cx);

  // The second wrapped line draws where TextOut puts it.
  RECT rc{0, 0, width, 80};
  std::vector<DWORD> drawn = Drawn("alpha beta gamma", rc, DT_WORDBREAK);
  // The two TextOut calls are made directly because Reference clears the surface and would lose
  // the first line.
  m_surface.Fill(0xFFFFFFFF);
  TextOut(m_surface.dc(), 0, 0, "alpha beta", 10);
  TextOut(m_surface.dc(), 0, m_tm.tmHeight, "gamma", 5);
  EXPECT_EQ(drawn, m_surface.Snapshot());
}

TEST_F(DrawTextTest, PrefixesAreRemovedAndUnderlined) {
  struct {
    const char* text;
    UINT format;
    // The text whose plain width the result must have: a single & disappears, && leaves one &, and
    // DT_NOPREFIX keeps the text as it is.
    const char* measuredAs;
  } cases[] = {{"&File", 0, "File"},         {"&File", DT_NOPREFIX, "&File"}, {"A&&B", 0, "A&B"},
               {"Save &As...", 0, "Save As..."}, {"Trailing&", 0, "Trailing"}};
  for (const auto& c : cases) {
    RECT rc = Calc(c.text, c.format | DT_SINGLELINE);
    EXPECT_EQ(rc.right - rc.left, Extent(m_surface.dc(), c.measuredAs).cx) << c.text;
  }
  // The underline is the only difference from the plain text, and lies under the F.
  RECT rc{2, 2, 150, 40};
  std::vector<DWORD> prefixed = Drawn("&File", rc, DT_SINGLELINE);
  std::vector<DWORD> plain = Drawn("File", rc, DT_SINGLELINE);
  int widthF = Extent(m_surface.dc(), "F").cx;
  int differences = 0;
  for (size_t i = 0; i < plain.size(); ++i) {
    if (prefixed[i] == plain[i]) continue;
    ++differences;
    // The snapshot is stored row by row, so the remainder gives the column and the quotient the
    // row. On a surface 160 wide, index 325 is x = 5, y = 2.
    int x = static_cast<int>(i % m_surface.width());
    int y = static_cast<int>(i / m_surface.width());
    EXPECT_GE(x, 2);
    EXPECT_LT(x, 2 + widthF);
    // The text starts at y = 2, so row 2 + tmAscent is the first one below the ascent; the
    // underline may not be higher.
    EXPECT_GT(y, 2 + m_tm.tmAscent - 1);
  }
  // Without this check the loop would also pass if no underline had been drawn.
  EXPECT_GT(differences, 0);
}

TEST_F(DrawTextTest, EndEllipsisFitsTheRectangle) {
  const char* text = "A long caption that does not fit";
  int width = Extent(m_surface.dc(), "A long cap").cx;
  RECT rc = Calc(text, DT_SINGLELINE | DT_END_ELLIPSIS, width);
  EXPECT_LE(rc.right - rc.left, width);
  // A result wider than the dots alone shows that some of the text was kept.
  EXPECT_GT(rc.right - rc.left, Extent(m_surface.dc(), "...").cx);

  RECT box{0, 0, width, 30};
  std::vector<DWORD> drawn = Drawn(text, box, DT_SINGLELINE | DT_END_ELLIPSIS);
  // The drawing is some prefix of the text followed by "...".
  bool matched = false;
  // The number of characters kept depends on the font, so each prefix is tried in turn. The loop
  // ends at the first candidate wider than the rectangle, since such a result would not be
  // acceptable even if it matched.
  for (size_t n = 0; n <= std::strlen(text) && !matched; ++n) {
    std::string candidate = std::string(text, n) + "...";
    if (Extent(m_surface.dc(), candidate.c_str()).cx > width) break;
    matched = Reference(candidate.c_str(), 0, 0) == drawn;
  }
  EXPECT_TRUE(matched);
  // Text that fits is left alone.
  EXPECT_EQ(Calc("Short", DT_SINGLELINE | DT_END_ELLIPSIS, width).right - 10, Extent(m_surface.dc(), "Short").cx);
}

TEST_F(DrawTextTest, PathEllipsisKeepsTheFileName) {
  const char* path = "C:\\Program Files\\Application\\file.txt";
  // Leaves room for the file name, the dots and a few leading characters, but not for the full
  // path.
  int width = Extent(m_surface.dc(), "C:\\Pro...\\file.txt").cx;
  RECT box{0, 0, width, 30};
  std::vector<DWORD> drawn = Drawn(path, box, DT_SINGLELINE | DT_PATH_ELLIPSIS);
  bool matched = false;
  for (size_t n = 0; n < 20 && !matched; ++n) {
    // The last component stays whole together with its backslash, and the dots replace what comes
    // before it. How much of the start survives is left open, as it depends on the font.
    std::string candidate = std::string(path, n) + "...\\file.txt";
    matched = Reference(candidate.c_str(), 0, 0) == drawn;
  }
  EXPECT_TRUE(matched);
}

TEST_F(DrawTextTest, ClipsToTheRectangleUnlessNoClip) {
  // At 20 by 8 pixels the rectangle is smaller than the text both ways, so the right and bottom
  // edges both have to cut.
  RECT rc{20, 10, 40, 18};
  const char* text = "Clipped text here";
  Drawn(text, rc, DT_SINGLELINE);
  RECT ink = m_surface.InkBox(kWhite);
  EXPECT_GE(ink.left, 20);
  EXPECT_GE(ink.top, 10);
  EXPECT_LE(ink.right, 40);
  EXPECT_LE(ink.bottom, 18);
  // Makes sure that something was drawn, so the limits above say something about real ink.
  EXPECT_FALSE(IsRectEmpty(&ink));
  Drawn(text, rc, DT_SINGLELINE | DT_NOCLIP);
  ink = m_surface.InkBox(kWhite);
  EXPECT_GT(ink.right, 40);
  EXPECT_GT(ink.bottom, 18);
}

// A rectangle over the whole int range works as the range GDI accepts: its centre is the
// origin and a line of a few words fits in its width.
TEST_F(DrawTextTest, RectangleOverTheWholeIntRange) {
  const char* text = "Centred words";
  SIZE size = Extent(m_surface.dc(), text);
  // INT_MAX - INT_MIN does not fit an int, so the edges must be brought into the accepted range
  // before any width is computed.
  RECT all{INT_MIN, INT_MIN, INT_MAX, INT_MAX};
  std::vector<DWORD> drawn = Drawn(text, all, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
  RECT ink = m_surface.InkBox(kWhite);
  EXPECT_FALSE(IsRectEmpty(&ink));  // the lower right quarter of the text shows at the origin
  // The width and height of the limited rectangle count as 2 * kPxCoordMax. A text 80 wide
  // therefore starts at kPxCoordMin + kPxCoordMax - 40.
  EXPECT_EQ(drawn, Reference(text, kPxCoordMin + (2 * kPxCoordMax - size.cx) / 2,
                             kPxCoordMin + (2 * kPxCoordMax - size.cy) / 2));

  RECT measured{INT_MIN, 0, INT_MAX, 100};
  EXPECT_EQ(DrawText(m_surface.dc(), text, -1, &measured, DT_CALCRECT | DT_WORDBREAK), m_tm.tmHeight);
  // The left edge was limited to kPxCoordMin, so the measured right edge is counted from there and
  // not from INT_MIN.
  EXPECT_EQ(measured.right, kPxCoordMin + size.cx);
}

TEST_F(DrawTextTest, EmptyTextAndBadArguments) {
  RECT rc{0, 0, 50, 50};
  EXPECT_EQ(DrawText(m_surface.dc(), "", -1, &rc, DT_CALCRECT), 0);
  // A missing rectangle, text or device context each gives 0, the same result as measuring empty
  // text.
  EXPECT_EQ(DrawText(m_surface.dc(), "abc", 3, nullptr, 0), 0);
  EXPECT_EQ(DrawText(m_surface.dc(), nullptr, 3, &rc, 0), 0);
  EXPECT_EQ(DrawText(nullptr, "abc", 3, &rc, 0), 0);
  // Only the given count is read.
  const char partial[] = {'a', 'b', 'c', 'd'};
  RECT measured{0, 0, 100, 100};
  // The array has no terminating zero, so reading beyond the given count of 2 would change the
  // width or run past the end.
  DrawText(m_surface.dc(), partial, 2, &measured, DT_CALCRECT | DT_SINGLELINE);
  EXPECT_EQ(measured.right, Extent(m_surface.dc(), "ab").cx);
}

}  // namespace
