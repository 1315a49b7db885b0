/*
 * Creates fonts from sizes in tenths of a point and reads the LOGFONT back to check the pixel
 * height, the style fields and the face name.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/framework/dc.h"
#include "platform/framework/font.h"

namespace {

TEST(CFontTest, PointSizesBecomeNegativePixelHeights) {
  struct {
    int nTenths;
    LONG lfHeight;
  } cases[] = {{90, -12}, {80, -11}, {75, -10}, {100, -13}, {120, -16}, {85, -11}, {-90, -12}, {0, 0}};
  // The expected heights follow tenths * 96 / 720, rounded and negated: 90 gives -12, and 80 gives
  // 10.67 and so -11. A negative size yields the same height as its positive twin, and 0 stays 0.
  for (const auto& c : cases) {
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(c.nTenths, "Arial")) << c.nTenths;
    LOGFONT lf;
    ASSERT_EQ(font.GetLogFont(&lf), static_cast<int>(sizeof(LOGFONT)));
    EXPECT_EQ(lf.lfHeight, c.lfHeight) << c.nTenths;
    EXPECT_STREQ(lf.lfFaceName, "Arial");
    EXPECT_EQ(lf.lfCharSet, DEFAULT_CHARSET);
  }
}

TEST(CFontTest, PointFontIndirectKeepsTheOtherFields) {
  LOGFONT lf;
  std::memset(&lf, 0, sizeof(lf));
  // On input this field holds tenths of a point, and on output pixels.
  lf.lfHeight = 90;
  lf.lfWeight = FW_BOLD;
  lf.lfItalic = 1;
  lf.lfUnderline = 1;
  std::strcpy(lf.lfFaceName, "MS Sans Serif");

  CDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
  // A null DC and a memory DC must scale alike.
  for (CDC* pDC : {static_cast<CDC*>(nullptr), &dc}) {
    CFont font;
    ASSERT_TRUE(font.CreatePointFontIndirect(&lf, pDC));
    LOGFONT out;
    ASSERT_TRUE(font.GetLogFont(&out));
    EXPECT_EQ(out.lfHeight, -12);
    EXPECT_EQ(out.lfWeight, FW_BOLD);
    EXPECT_EQ(out.lfItalic, 1);
    EXPECT_EQ(out.lfUnderline, 1);
    EXPECT_STREQ(out.lfFaceName, "MS Sans Serif");
  }
  CFont none;
  EXPECT_FALSE(none.CreatePointFontIndirect(nullptr));
}

TEST(CFontTest, LongFaceNamesAreCutToTheFieldSize) {
  const char* longName = "A face name that is much longer than thirty-one characters";
  CFont font;
  ASSERT_TRUE(font.CreatePointFont(100, longName));
  LOGFONT lf;
  ASSERT_TRUE(font.GetLogFont(&lf));
  // The last element is kept for the terminator.
  EXPECT_EQ(std::strlen(lf.lfFaceName), static_cast<size_t>(LF_FACESIZE - 1));
  EXPECT_EQ(std::strncmp(lf.lfFaceName, longName, LF_FACESIZE - 1), 0);
}

}  // namespace
