// Fonts: sizes from LOGFONT heights, face-name mapping, metrics, extents, stock fonts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/graphics/gdi.h"
#include "tests/text/text_fixture.h"

namespace {

// Checks the font side of the GDI layer through one DC: how a requested height, face name and
// weight show up in the metrics, and how strings measure. Nothing is drawn, so a tiny surface is
// enough. Tests that measure follow one cycle: create a font, select it, query, select the
// previous object back, delete the font. gtest builds a new fixture for each test, so a font
// selected in one test does not carry over into the next.
class FontTest : public testing::Test {
 protected:
  TestDib m_surface{16, 16};
};

TEST_F(FontTest, NegativeHeightIsTheEmAndPositiveTheCell) {
  for (LONG height : {-9, -12, -16, -24, -40}) {
    HFONT font = MakeFont(height);
    HGDIOBJ old = SelectObject(m_surface.dc(), font);
    TEXTMETRIC tm{};
    ASSERT_TRUE(GetTextMetrics(m_surface.dc(), &tm));
    // A negative height asks for the em, which is the cell height less the internal leading: -12
    // must give a difference of 12, whatever the leading itself is.
    EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, -height);
    EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
    // A GDI object must not be deleted while it is selected into a DC, so the old font goes back
    // first.
    SelectObject(m_surface.dc(), old);
    DeleteObject(font);
  }
  for (LONG height : {8, 13, 16, 30}) {
    HFONT font = MakeFont(height, "Times New Roman");
    HGDIOBJ old = SelectObject(m_surface.dc(), font);
    TEXTMETRIC tm{};
    ASSERT_TRUE(GetTextMetrics(m_surface.dc(), &tm));
    // A positive height is the whole cell, leading included: 16 must come back as a tmHeight of
    // 16.
    EXPECT_EQ(tm.tmHeight, height);
    EXPECT_GT(tm.tmAscent, tm.tmDescent);
    SelectObject(m_surface.dc(), old);
    DeleteObject(font);
  }
}

TEST_F(FontTest, ExtentsGrowWithTheStringAndTheFontSize) {
  const char* strings[] = {"i", "il", "ilW", "ilW Hello", "ilW Hello, World"};
  // Sizes measured with the previous font, one per string. The zeros let the first height pass
  // with any positive extent; after that the heights must run from small to large for the
  // comparisons to hold.
  SIZE previousSize[5] = {};
  for (LONG height : {-8, -11, -16, -24}) {
    HFONT font = MakeFont(height);
    HGDIOBJ old = SelectObject(m_surface.dc(), font);
    // Starts again for each font, because widths are compared between strings of the same font,
    // each of which extends the one before it.
    LONG previousWidth = 0;
    for (int i = 0; i < 5; ++i) {
      SIZE size = Extent(m_surface.dc(), strings[i]);
      EXPECT_GT(size.cx, previousWidth) << strings[i] << " at " << height;
      // Hinting may keep a single narrow glyph's width across sizes; words grow.
      if (i >= 2) {
        EXPECT_GT(size.cx, previousSize[i].cx) << strings[i] << " at " << height;
      }
      EXPECT_GT(size.cy, previousSize[i].cy);
      previousWidth = size.cx;
      previousSize[i] = size;
    }
    // Starts at -1 so that a cx of 0 proves the call stored a result.
    SIZE empty{-1, -1};
    EXPECT_TRUE(GetTextExtentPoint32(m_surface.dc(), "", 0, &empty));
    EXPECT_EQ(empty.cx, 0);
    SelectObject(m_surface.dc(), old);
    DeleteObject(font);
  }
}

TEST_F(FontTest, FaceNamesMapToInstalledFamilies) {
  struct {
    const char* requested;
    const char* reported;
    bool fixedPitch;
  } cases[] = {{"MS Sans Serif", "MS Sans Serif", false}, {"Arial", "Arial", false},
               {"Courier New", "Courier New", true},     {"Fixedsys", "Fixedsys", true},
               {"No Such Face", "DejaVu Sans", false},   {"DejaVu Serif", "DejaVu Serif", false}};
  for (const auto& c : cases) {
    HFONT font = MakeFont(-12, c.requested);
    HGDIOBJ old = SelectObject(m_surface.dc(), font);
    char face[LF_FACESIZE] = {};
    // The returned length counts the terminating null, so "Arial" gives 6.
    EXPECT_EQ(GetTextFace(m_surface.dc(), LF_FACESIZE, face), static_cast<int>(std::strlen(c.reported)) + 1);
    EXPECT_STREQ(face, c.reported);
    TEXTMETRIC tm{};
    GetTextMetrics(m_surface.dc(), &tm);
    // The pitch bit of the metrics is set for variable-pitch fonts.
    EXPECT_EQ((tm.tmPitchAndFamily & 1) == 0, c.fixedPitch) << c.requested;
    if (c.fixedPitch) {
      // In a fixed-pitch font the narrowest and widest letters advance equally, so this tests the
      // glyphs themselves and not just the reported pitch bit.
      EXPECT_EQ(Extent(m_surface.dc(), "iiii").cx, Extent(m_surface.dc(), "MMMM").cx);
    }
    SelectObject(m_surface.dc(), old);
    DeleteObject(font);
  }
  char small[4];
  HFONT font = MakeFont(-12, "Arial");
  HGDIOBJ old = SelectObject(m_surface.dc(), font);
  // A buffer of 4 takes three letters and the null. The result is the truncated count, 4, not the
  // 6 that the full name needs.
  EXPECT_EQ(GetTextFace(m_surface.dc(), 4, small), 4);
  EXPECT_STREQ(small, "Ari");
  SelectObject(m_surface.dc(), old);
  DeleteObject(font);
}

TEST_F(FontTest, BoldIsWiderAndReportsItsWeight) {
  HFONT normal = MakeFont(-16, "Arial", FW_NORMAL);
  HFONT bold = MakeFont(-16, "Arial", FW_BOLD);
  HGDIOBJ old = SelectObject(m_surface.dc(), normal);
  SIZE normalSize = Extent(m_surface.dc(), "Bold text");
  // This hands back normal, which already has a variable; old keeps the DC's original font for the
  // final restore.
  SelectObject(m_surface.dc(), bold);
  SIZE boldSize = Extent(m_surface.dc(), "Bold text");
  TEXTMETRIC tm{};
  GetTextMetrics(m_surface.dc(), &tm);
  EXPECT_EQ(tm.tmWeight, FW_BOLD);
  EXPECT_GT(boldSize.cx, normalSize.cx);
  SelectObject(m_surface.dc(), old);
  DeleteObject(normal);
  DeleteObject(bold);
}

TEST_F(FontTest, GetObjectReturnsTheLogFont) {
  HFONT font = CreateFont(-13, 0, 0, 0, FW_BOLD, TRUE, TRUE, FALSE, ANSI_CHARSET, 0, 0, 0, 0, "Tahoma");
  LOGFONT lf{};
  ASSERT_EQ(GetObject(font, sizeof(lf), &lf), static_cast<int>(sizeof(LOGFONT)));
  EXPECT_EQ(lf.lfHeight, -13);
  EXPECT_EQ(lf.lfWeight, FW_BOLD);
  EXPECT_EQ(lf.lfItalic, 1);
  EXPECT_EQ(lf.lfUnderline, 1);
  EXPECT_STREQ(lf.lfFaceName, "Tahoma");
  EXPECT_EQ(GetObjectType(font), static_cast<DWORD>(OBJ_FONT));
  ASSERT_TRUE(DeleteObject(font));
  // A deleted handle yields 0 bytes. The delete is asserted first, since this check means nothing
  // if the font still exists.
  EXPECT_EQ(GetObject(font, sizeof(lf), &lf), 0);
  EXPECT_EQ(CreateFontIndirect(nullptr), nullptr);
}

TEST_F(FontTest, ExtentExPointFitsAndReportsPartialExtents) {
  HFONT font = MakeFont(-12);
  HGDIOBJ old = SelectObject(m_surface.dc(), font);
  const char* text = "Wide text";
  int n = static_cast<int>(std::strlen(text));
  int dx[16] = {};
  int fit = -1;
  SIZE size{};
  // The limit is exactly the width of "Wid", so three characters fit only if the comparison
  // includes equality.
  int max = Extent(m_surface.dc(), "Wid").cx;
  ASSERT_TRUE(GetTextExtentExPoint(m_surface.dc(), text, n, max, &fit, dx, &size));
  EXPECT_EQ(fit, 3);
  // The size describes the whole string, although only three characters fit.
  EXPECT_EQ(size.cx, Extent(m_surface.dc(), text).cx);
  // All nine cumulative extents are expected, also those past the fit. Each must equal the width
  // of the prefix measured alone, so dx[2] is the width of "Wid".
  for (int i = 0; i < n; ++i) {
    std::string prefix(text, static_cast<size_t>(i + 1));
    EXPECT_EQ(dx[i], Extent(m_surface.dc(), prefix.c_str()).cx) << i;
  }
  // One pixel less and the third character drops out. The dx array is optional here, while the
  // size below is not.
  ASSERT_TRUE(GetTextExtentExPoint(m_surface.dc(), text, n, max - 1, &fit, nullptr, &size));
  EXPECT_EQ(fit, 2);
  EXPECT_FALSE(GetTextExtentExPoint(m_surface.dc(), text, n, max, &fit, dx, nullptr));
  SelectObject(m_surface.dc(), old);
  DeleteObject(font);
}

TEST_F(FontTest, Utf8CharactersMeasureAsOneAndBadBytesAreSafe) {
  HFONT font = MakeFont(-14);
  HGDIOBJ old = SelectObject(m_surface.dc(), font);
  // "é" in UTF-8 is one character of two bytes; the cumulative extent covers both bytes.
  const char* text = "\xC3\xA9t\xC3\xA9";
  int dx[5] = {};
  int fit = 0;
  SIZE size{};
  ASSERT_TRUE(GetTextExtentExPoint(m_surface.dc(), text, 5, 1000, &fit, dx, &size));
  // The fit counts bytes, not characters: two for each accented letter and one for the t make 5.
  EXPECT_EQ(fit, 5);
  EXPECT_EQ(dx[0], dx[1]);
  EXPECT_GT(dx[0], 0);
  EXPECT_EQ(dx[3], dx[4]);
  EXPECT_EQ(dx[4], size.cx);
  // Truncated and invalid sequences decode as replacement characters without reading past.
  const char bad[] = {'\xE2', '\x82', 'a', '\xFF', '\xC0', '\xAF'};
  // The array has no terminating null, so the length of 6 is the only thing that tells the call
  // where to stop.
  EXPECT_TRUE(GetTextExtentPoint32(m_surface.dc(), bad, sizeof(bad), &size));
  EXPECT_GT(size.cx, 0);
  SelectObject(m_surface.dc(), old);
  DeleteObject(font);
}

TEST_F(FontTest, StockFontsAndTheDefaultSystemFont) {
  // A fresh DC uses the system font: bold, 16-pixel cell.
  TEXTMETRIC tm{};
  ASSERT_TRUE(GetTextMetrics(m_surface.dc(), &tm));
  EXPECT_EQ(tm.tmHeight, 16);
  EXPECT_EQ(tm.tmWeight, FW_BOLD);
  char face[LF_FACESIZE] = {};
  GetTextFace(m_surface.dc(), LF_FACESIZE, face);
  EXPECT_STREQ(face, "System");

  HGDIOBJ gui = GetStockObject(DEFAULT_GUI_FONT);
  ASSERT_NE(gui, nullptr);
  LOGFONT lf{};
  ASSERT_EQ(GetObject(gui, sizeof(lf), &lf), static_cast<int>(sizeof(LOGFONT)));
  EXPECT_EQ(lf.lfHeight, -11);
  EXPECT_TRUE(DeleteObject(gui));  // stock objects survive DeleteObject
  EXPECT_EQ(GetObject(gui, sizeof(lf), &lf), static_cast<int>(sizeof(LOGFONT)));
  // Only the object type is checked for these; the handles belong to the system and are not
  // deleted.
  for (int id : {SYSTEM_FONT, ANSI_VAR_FONT, ANSI_FIXED_FONT, OEM_FIXED_FONT, SYSTEM_FIXED_FONT, DEVICE_DEFAULT_FONT}) {
    EXPECT_EQ(GetObjectType(GetStockObject(id)), static_cast<DWORD>(OBJ_FONT)) << id;
  }
}

}  // namespace
