// Icons: made from a color bitmap and a mask, drawn transparent, inverting, stretched,
// through a flicker-free brush; copies of their bitmaps; stale handles.
#include <gtest/gtest.h>

#include "platform/graphics/image_list.h"
#include "tests/image_list/dib_fixture.h"

namespace {

// Gives each test a 4 x 4 icon and a green 12 x 12 destination. The source bitmaps stay available,
// so a test can change them and make another icon.
class IconTest : public testing::Test {
 protected:
  void SetUp() override {
    // A 4 x 4 icon: red opaque left half, transparent right half (black color, mask 1),
    // except pixel (3,3): mask 1 with white color, which inverts.
    m_color.Fill(kBlack);
    m_color.FillRect(0, 0, 2, 4, kRed);
    m_mask.Fill(0);
    m_mask.FillRect(2, 0, 4, 4, 1);
    // TRUE asks for an icon, not a cursor; the two zeros are the hotspot.
    ICONINFO info{TRUE, 0, 0, m_mask.bitmap(), m_color.bitmap()};
    m_icon = CreateIconIndirect(&info);
    ASSERT_NE(m_icon, nullptr);
    m_dest.Fill(kGreen);
  }
  void TearDown() override {
    // Null when SetUp failed early or when a test has already destroyed the icon itself.
    if (m_icon != nullptr) DestroyIcon(m_icon);
  }

  TestDib m_color{4, 4, 32};
  // One bit per pixel: index 0 is black and marks opaque pixels, index 1 is white and marks
  // transparent ones.
  TestDib m_mask{4, 4, 1, {{0, 0, 0, 0}, {255, 255, 255, 0}}};
  TestDib m_dest{12, 12, 32};
  HICON m_icon = nullptr;
};

TEST_F(IconTest, DrawsOpaquePixelsOnly) {
  ASSERT_TRUE(DrawIcon(m_dest.dc(), 1, 1, m_icon));
  EXPECT_FALSE(DrawIcon(nullptr, 1, 1, m_icon));
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 12; ++x) {
      // The opaque columns 0 and 1, drawn at x = 1, land on 1 and 2; the four rows land on 1 to 4.
      DWORD expected = (x >= 1 && x < 3 && y >= 1 && y < 5) ? kRed : kGreen;
      ASSERT_EQ(m_dest.Get(x, y), expected) << x << "," << y;
    }
  }
}

TEST_F(IconTest, StretchesAndUsesTheFlickerBrush) {
  ASSERT_TRUE(DrawIconEx(m_dest.dc(), 0, 0, m_icon, 8, 8, 0, nullptr, DI_NORMAL));
  // Stretching from 4 to 8 doubles every pixel: the red columns 0 and 1 cover 0 to 3, the
  // transparent ones 4 to 7, and 8 lies outside.
  EXPECT_EQ(m_dest.Get(3, 7), kRed);
  EXPECT_EQ(m_dest.Get(4, 0), kGreen);
  EXPECT_EQ(m_dest.Get(8, 0), kGreen);

  m_dest.Fill(kGreen);
  HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
  // Width and height 0 without DI_DEFAULTSIZE mean the icon's own size, so it covers 2 to 5 both
  // ways, and (6,6) stays green.
  ASSERT_TRUE(DrawIconEx(m_dest.dc(), 2, 2, m_icon, 0, 0, 0, blue, DI_NORMAL));
  EXPECT_EQ(m_dest.Get(2, 2), kRed);
  EXPECT_EQ(m_dest.Get(5, 5), kBlue);  // the transparent part shows the brush
  EXPECT_EQ(m_dest.Get(6, 6), kGreen);
  DeleteObject(blue);
}

TEST_F(IconTest, InvertingPixelsXorTheDestination) {
  // m_icon was made while this pixel was black, so a second icon is needed to pick up the white
  // one.
  m_color.Set(3, 3, kWhite);
  ICONINFO info{TRUE, 0, 0, m_mask.bitmap(), m_color.bitmap()};
  HICON inverting = CreateIconIndirect(&info);
  ASSERT_NE(inverting, nullptr);
  ASSERT_TRUE(DrawIconEx(m_dest.dc(), 0, 0, inverting, 0, 0, 0, nullptr, DI_NORMAL));
  EXPECT_EQ(m_dest.Get(0, 0), kRed);
  EXPECT_EQ(m_dest.Get(2, 2), kGreen);
  // Mask 1 keeps the destination and the white color is then XORed in: 0x00FF00 ^ 0xFFFFFF =
  // 0xFF00FF.
  EXPECT_EQ(m_dest.Get(3, 3), kMagenta);  // green inverted
  DestroyIcon(inverting);

  m_dest.Fill(kGreen);
  // DI_MASK applies the mask alone: mask 0 turns the destination black and mask 1 leaves it as it
  // was.
  ASSERT_TRUE(DrawIconEx(m_dest.dc(), 0, 0, m_icon, 0, 0, 0, nullptr, DI_MASK));
  EXPECT_EQ(m_dest.Get(0, 0), kBlack);
  EXPECT_EQ(m_dest.Get(3, 0), kGreen);
}

TEST_F(IconTest, InfoGivesCopiesAndStaleHandlesFail) {
  ICONINFO info{};
  ASSERT_TRUE(GetIconInfo(m_icon, &info));
  EXPECT_TRUE(info.fIcon);
  // The icon was made with hotspot 0, yet the center is reported, 4 / 2 = 2, because a hotspot of
  // one's own applies only to cursors.
  EXPECT_EQ(info.xHotspot, 2u);
  ASSERT_NE(info.hbmColor, nullptr);
  ASSERT_NE(info.hbmMask, nullptr);
  // The bitmaps are copies that the caller owns, which is why both are deleted below.
  EXPECT_NE(info.hbmColor, m_color.bitmap());
  BITMAP bm{};
  GetObject(info.hbmColor, sizeof(bm), &bm);
  EXPECT_EQ(bm.bmWidth, 4);
  EXPECT_EQ(bm.bmHeight, 4);
  HDC hdc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(hdc, info.hbmColor);
  EXPECT_EQ(GetPixel(hdc, 0, 0), RGB(255, 0, 0));
  // The bitmap has to leave the DC before it can be deleted.
  SelectObject(hdc, old);
  DeleteDC(hdc);
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);

  ASSERT_TRUE(DestroyIcon(m_icon));
  EXPECT_FALSE(DrawIcon(m_dest.dc(), 0, 0, m_icon));
  EXPECT_FALSE(GetIconInfo(m_icon, &info));
  EXPECT_FALSE(DestroyIcon(m_icon));
  // Keeps TearDown from destroying the stale handle once more.
  m_icon = nullptr;

  // The mask is required even when there is a color bitmap.
  ICONINFO noMask{TRUE, 0, 0, nullptr, m_color.bitmap()};
  EXPECT_EQ(CreateIconIndirect(&noMask), nullptr);
  EXPECT_EQ(CreateIconIndirect(nullptr), nullptr);
}

TEST_F(IconTest, MonochromeIconsTakeTheImageFromTheMaskBottomHalf) {
  // 4 x 8 mask: AND rows on top (opaque left half), XOR rows below (white on the left).
  TestDib mono(4, 8, 1, {{0, 0, 0, 0}, {255, 255, 255, 0}});
  mono.Fill(0);
  mono.FillRect(2, 0, 4, 4, 1);
  mono.FillRect(0, 4, 2, 8, 1);
  ICONINFO info{TRUE, 0, 0, mono.bitmap(), nullptr};
  HICON icon = CreateIconIndirect(&info);
  ASSERT_NE(icon, nullptr);
  ASSERT_TRUE(DrawIcon(m_dest.dc(), 0, 0, icon));
  EXPECT_EQ(m_dest.Get(0, 0), kWhite);
  EXPECT_EQ(m_dest.Get(3, 3), kGreen);
  EXPECT_EQ(m_dest.Get(0, 4), kGreen);
  DestroyIcon(icon);
}

}  // namespace
