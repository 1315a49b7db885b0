// Image lists: adding (plain, masked, strips of several images), drawing styles, removal,
// icons from images, handle checks.
#include <gtest/gtest.h>

#include "platform/graphics/image_list.h"
#include "platform/graphics/system_metrics.h"
#include "tests/image_list/dib_fixture.h"

namespace {

// Two 8 x 8 images side by side on magenta: a red square at (2,2)-(6,6) and a blue one at
// (0,0)-(4,4).
void PaintTwoImages(TestDib* strip) {
  // Right and bottom are exclusive in FillRect. The second image starts at x = 8, so its square
  // from 8 to 12 is 0 to 4 within that image.
  strip->Fill(kMagenta);
  strip->FillRect(2, 2, 6, 6, kRed);
  strip->FillRect(8, 0, 12, 4, kBlue);
}

// Starts each test with a masked list of two images, red at index 0 and blue at index 1, and a
// green destination on which untouched pixels are easy to tell.
class ImageListTest : public testing::Test {
 protected:
  void SetUp() override {
    PaintTwoImages(&m_source);
    // An initial size of 0 with growth by 1 makes even the first add enlarge the list.
    m_list = ImageList_Create(8, 8, ILC_MASK | ILC_COLOR32, 0, 1);
    ASSERT_NE(m_list, nullptr);
    // Magenta becomes the transparent part of the mask. The return value is the index of the first
    // new image, and the 16 wide source gives two.
    ASSERT_EQ(ImageList_AddMasked(m_list, m_source.bitmap(), RGB(255, 0, 255)), 0);
    m_dest.Fill(kGreen);
  }
  void TearDown() override {
    // TearDown also runs after an ASSERT in SetUp has failed, when there may be no list.
    if (m_list != nullptr) ImageList_Destroy(m_list);
  }

  TestDib m_source{16, 8, 32};
  TestDib m_dest{20, 20, 32};
  HIMAGELIST m_list = nullptr;
};

TEST_F(ImageListTest, AddCutsWideBitmapsIntoImages) {
  EXPECT_EQ(ImageList_GetImageCount(m_list), 2);
  int cx = 0, cy = 0;
  EXPECT_TRUE(ImageList_GetIconSize(m_list, &cx, &cy));
  EXPECT_EQ(cx, 8);
  EXPECT_EQ(cy, 8);
  // More images grow the list past its initial size; the index of the first is returned.
  EXPECT_EQ(ImageList_Add(m_list, m_source.bitmap(), nullptr), 2);
  EXPECT_EQ(ImageList_AddMasked(m_list, m_source.bitmap(), RGB(255, 0, 255)), 4);
  // Three adds of two images each: 0 and 1 from SetUp, then 2 and 3, then 4 and 5. So 5 is the
  // last valid index below and 6 is refused.
  EXPECT_EQ(ImageList_GetImageCount(m_list), 6);

  IMAGEINFO info{};
  ASSERT_TRUE(ImageList_GetImageInfo(m_list, 5, &info));
  EXPECT_NE(info.hbmImage, nullptr);
  EXPECT_NE(info.hbmMask, nullptr);
  EXPECT_EQ(info.rcImage.right - info.rcImage.left, 8);
  EXPECT_EQ(info.rcImage.bottom - info.rcImage.top, 8);
  EXPECT_FALSE(ImageList_GetImageInfo(m_list, 6, &info));
  EXPECT_FALSE(ImageList_Draw(m_list, 0, nullptr, 0, 0, ILD_NORMAL));
}

TEST_F(ImageListTest, MaskedDrawingLeavesTheBackground) {
  // The red square starts at (2,2) in its image, so drawing at (3,4) puts it at x 5 to 8 and y 6
  // to 9. The blue one starts at its image's corner and covers 12 to 15 both ways.
  ASSERT_TRUE(ImageList_Draw(m_list, 0, m_dest.dc(), 3, 4, ILD_NORMAL));
  ASSERT_TRUE(ImageList_Draw(m_list, 1, m_dest.dc(), 12, 12, ILD_TRANSPARENT));
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 20; ++x) {
      DWORD expected = kGreen;
      if (x >= 5 && x < 9 && y >= 6 && y < 10) expected = kRed;
      if (x >= 12 && x < 16 && y >= 12 && y < 16) expected = kBlue;
      ASSERT_EQ(m_dest.Get(x, y), expected) << x << "," << y;
    }
  }
}

TEST_F(ImageListTest, BackgroundColorFillsTheMaskedPixels) {
  EXPECT_EQ(ImageList_GetBkColor(m_list), CLR_NONE);
  // The setter returns the previous color, here still CLR_NONE, with which ILD_NORMAL draws
  // transparently.
  EXPECT_EQ(ImageList_SetBkColor(m_list, RGB(0, 0, 255)), CLR_NONE);
  ASSERT_TRUE(ImageList_Draw(m_list, 0, m_dest.dc(), 0, 0, ILD_NORMAL));
  // Pixel (0,0) is masked and takes the background color, (3,3) is opaque and keeps its own, and
  // (8,8) is just outside the image.
  EXPECT_EQ(m_dest.Get(0, 0), kBlue);
  EXPECT_EQ(m_dest.Get(3, 3), kRed);
  EXPECT_EQ(m_dest.Get(8, 8), kGreen);
  // ILD_TRANSPARENT ignores the background color; an explicit CLR_NONE too.
  m_dest.Fill(kGreen);
  ImageList_Draw(m_list, 0, m_dest.dc(), 0, 0, ILD_TRANSPARENT);
  EXPECT_EQ(m_dest.Get(0, 0), kGreen);
  ImageList_DrawEx(m_list, 0, m_dest.dc(), 0, 0, 0, 0, CLR_NONE, CLR_DEFAULT, ILD_NORMAL);
  EXPECT_EQ(m_dest.Get(0, 0), kGreen);
}

TEST_F(ImageListTest, MaskStyleAndBlackenedImage) {
  ASSERT_TRUE(ImageList_Draw(m_list, 0, m_dest.dc(), 0, 0, ILD_MASK));
  EXPECT_EQ(m_dest.Get(0, 0), kWhite);  // transparent
  EXPECT_EQ(m_dest.Get(3, 3), kBlack);  // opaque
  // As on the original platform, masked pixels of the stored image become black.
  IMAGEINFO info{};
  ASSERT_TRUE(ImageList_GetImageInfo(m_list, 0, &info));
  HDC hdc = CreateCompatibleDC(nullptr);
  // The bitmap belongs to the list, so it is only borrowed here: selected out again and not
  // deleted. It may hold several images, hence the offsets from rcImage.
  HGDIOBJ old = SelectObject(hdc, info.hbmImage);
  EXPECT_EQ(GetPixel(hdc, info.rcImage.left, info.rcImage.top), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(hdc, info.rcImage.left + 3, info.rcImage.top + 3), RGB(255, 0, 0));
  SelectObject(hdc, old);
  DeleteDC(hdc);
}

TEST_F(ImageListTest, Blend50MixesTheHighlightColorIntoOpaquePixels) {
  COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
  ASSERT_TRUE(ImageList_Draw(m_list, 0, m_dest.dc(), 0, 0, ILD_BLEND50));
  // Equal weights of 128 out of 256, rounded down: mixing 255 with 0 gives 32640 >> 8 = 127.
  auto mix = [](int a, int b) { return static_cast<DWORD>((a * 128 + b * 128) >> 8); };
  // The test DIB's values have red in the high byte, whereas a COLORREF has it in the low byte, so
  // the channels are put together one by one. With a highlight of RGB(0, 0, 128) the result is
  // 0x7F0040.
  DWORD expected = (mix(255, GetRValue(highlight)) << 16) | (mix(0, GetGValue(highlight)) << 8) |
                   mix(0, GetBValue(highlight));
  EXPECT_EQ(m_dest.Get(3, 3), expected);
  EXPECT_EQ(m_dest.Get(0, 0), kGreen);

  m_dest.Fill(kGreen);
  // CLR_DEFAULT as the foreground would mean the highlight color again; an explicit white replaces
  // it. Red mixed with white gives 255, 127, 127.
  ImageList_DrawEx(m_list, 0, m_dest.dc(), 0, 0, 0, 0, CLR_DEFAULT, RGB(255, 255, 255), ILD_BLEND50);
  EXPECT_EQ(m_dest.Get(3, 3), (mix(255, 255) << 16) | (mix(0, 255) << 8) | mix(0, 255));
}

TEST_F(ImageListTest, RemoveShiftsLaterImages) {
  ASSERT_EQ(ImageList_Add(m_list, m_source.bitmap(), nullptr), 2);  // unmasked copies: opaque
  // The list held masked red, masked blue, opaque red and opaque blue. Without index 1 the last
  // two move down to 1 and 2, which makes 3 the first invalid index.
  ASSERT_TRUE(ImageList_Remove(m_list, 1));
  EXPECT_EQ(ImageList_GetImageCount(m_list), 3);
  // Image 1 is now the former image 2, drawn opaque: magenta around the red square.
  ImageList_Draw(m_list, 1, m_dest.dc(), 0, 0, ILD_TRANSPARENT);
  EXPECT_EQ(m_dest.Get(0, 0), kMagenta);
  EXPECT_EQ(m_dest.Get(3, 3), kRed);
  EXPECT_FALSE(ImageList_Remove(m_list, 3));
  EXPECT_FALSE(ImageList_Draw(m_list, 3, m_dest.dc(), 0, 0, ILD_NORMAL));
  // Index -1 removes all images but keeps the list itself, so the next add starts again at index
  // 0.
  EXPECT_TRUE(ImageList_Remove(m_list, -1));
  EXPECT_EQ(ImageList_GetImageCount(m_list), 0);
  EXPECT_EQ(ImageList_AddMasked(m_list, m_source.bitmap(), RGB(255, 0, 255)), 0);
}

TEST_F(ImageListTest, PartialDrawAndIconFromImage) {
  // Only the top left 4 x 4 part is drawn. The blue passed here fills its masked pixels for this
  // one call, without changing the list's own background color.
  ASSERT_TRUE(ImageList_DrawEx(m_list, 0, m_dest.dc(), 0, 0, 4, 4, RGB(0, 0, 255), CLR_DEFAULT, ILD_NORMAL));
  EXPECT_EQ(m_dest.Get(3, 3), kRed);
  EXPECT_EQ(m_dest.Get(1, 1), kBlue);
  EXPECT_EQ(m_dest.Get(4, 4), kGreen);  // outside the 4 x 4 part

  m_dest.Fill(kGreen);
  HICON icon = ImageList_GetIcon(m_list, 1, ILD_NORMAL);
  ASSERT_NE(icon, nullptr);
  ASSERT_TRUE(DrawIconEx(m_dest.dc(), 10, 10, icon, 0, 0, 0, nullptr, DI_NORMAL));
  // The blue square fills the icon's top left 4 x 4 pixels, so it covers 10 to 13; (14,14) is in
  // the icon's transparent part.
  EXPECT_EQ(m_dest.Get(10, 10), kBlue);
  EXPECT_EQ(m_dest.Get(14, 14), kGreen);
  EXPECT_TRUE(DestroyIcon(icon));
  EXPECT_EQ(ImageList_GetIcon(m_list, 7, ILD_NORMAL), nullptr);
}

TEST(ImageList, EightBitListsKeepTheIndicesOfTheirBitmaps) {
  // A table with two equal grays: drawing must not swap one for the other.
  std::vector<RGBQUAD> colors = {{0, 0, 0, 0}, {128, 128, 128, 0}, {128, 128, 128, 0}, {0, 0, 255, 0}, {255, 0, 255, 0}};
  TestDib source(8, 4, 8, colors);
  source.Fill(4);              // magenta background
  source.FillRect(0, 0, 2, 4, 2);  // the second gray
  source.FillRect(2, 0, 4, 4, 3);  // red
  // The list has the same depth as the source, so indices can be carried over without matching
  // colors, which could not tell the two grays apart.
  HIMAGELIST list = ImageList_Create(4, 4, ILC_MASK | ILC_COLOR8, 1, 4);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(ImageList_AddMasked(list, source.bitmap(), RGB(255, 0, 255)), 0);
  EXPECT_EQ(ImageList_GetImageCount(list), 2);
  IMAGEINFO info{};
  ASSERT_TRUE(ImageList_GetImageInfo(list, 0, &info));
  BITMAP bm{};
  GetObject(info.hbmImage, sizeof(bm), &bm);
  EXPECT_EQ(bm.bmBitsPixel, 8);

  TestDib dest(8, 4, 8, colors);
  dest.Fill(1);  // the first gray
  ASSERT_TRUE(ImageList_Draw(list, 0, dest.dc(), 0, 0, ILD_NORMAL));
  ASSERT_TRUE(ImageList_Draw(list, 1, dest.dc(), 4, 0, ILD_NORMAL));
  for (int x = 0; x < 8; ++x) {
    // For an 8 bit DIB these are palette indices, not colors; only they can show a swap of the
    // grays. Columns 0 and 1 hold index 2, 2 and 3 hold 3, and the rest, masked in image 1, keep
    // the destination's 1.
    DWORD expected = x < 2 ? 2 : x < 4 ? 3 : 1;
    EXPECT_EQ(dest.Get(x, 1), expected) << x;
  }
  ImageList_Destroy(list);
}

TEST(ImageList, BadArgumentsAndStaleHandles) {
  EXPECT_EQ(ImageList_Create(0, 16, ILC_COLOR32, 1, 1), nullptr);
  EXPECT_EQ(ImageList_Create(16, -1, ILC_COLOR32, 1, 1), nullptr);
  EXPECT_EQ(ImageList_Create(100000, 16, ILC_COLOR32, 1, 1), nullptr);
  HIMAGELIST list = ImageList_Create(16, 16, ILC_COLOR24, 4, 4);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(ImageList_Add(list, nullptr, nullptr), -1);
  // A number cast to a handle, not a bitmap this test made: the add must report -1 like the null
  // bitmap above.
  EXPECT_EQ(ImageList_Add(list, reinterpret_cast<HBITMAP>(static_cast<uintptr_t>(0x4242)), nullptr), -1);
  ASSERT_TRUE(ImageList_Destroy(list));
  // From here on the handle is stale. Each call has to notice this and return its failure value,
  // which for the image count is 0.
  EXPECT_FALSE(ImageList_Destroy(list));
  EXPECT_EQ(ImageList_GetImageCount(list), 0);
  TestDib dest(4, 4, 32);
  EXPECT_FALSE(ImageList_Draw(list, 0, dest.dc(), 0, 0, ILD_NORMAL));
  int cx, cy;
  EXPECT_FALSE(ImageList_GetIconSize(list, &cx, &cy));
}

}  // namespace
