/*
 * Registers a small in-memory resource table and checks that strings, bitmaps and image lists load
 * from it through the framework classes. The suite setup builds the raw bytes of one string block
 * and one bitmap, points three table entries at them and registers the table once for all the
 * tests. The tests load by id or by name, and also ask for ids that are absent, to see that a
 * failed load returns false and leaves its target as it was. The byte vectors and the entry array
 * are static because they must outlive the single tests, up to the unregistering in the suite
 * teardown.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/framework/afx_string.h"
#include "platform/framework/bitmap.h"
#include "platform/framework/dc.h"
#include "platform/framework/image_list.h"
#include "platform/resources/resource_table.h"
#include "platform/resources/resources.h"

namespace {

constexpr UINT kGreeting = 101;  // both in the string block of ids 96..111
constexpr UINT kLongText = 102;
constexpr UINT kStrip = 201;

void AppendWord(std::vector<BYTE>& bytes, WORD w) {
  // Low byte first: 0x00F6 is written as F6 00, the little-endian order of resource data.
  bytes.push_back(static_cast<BYTE>(w & 0xFF));
  bytes.push_back(static_cast<BYTE>(w >> 8));
}

// A string table block: 16 strings, each a count of UTF-16 units and the units.
std::vector<BYTE> StringBlock(const std::vector<std::pair<int, std::u16string>>& strings) {
  std::vector<BYTE> bytes;
  for (int slot = 0; slot < 16; ++slot) {
    std::u16string text;
    // A slot without an entry keeps an empty text and is written as a bare zero count, so the
    // later slots stay in place. If a slot is listed twice, the last one wins.
    for (const auto& [index, value] : strings) {
      if (index == slot) text = value;
    }
    AppendWord(bytes, static_cast<WORD>(text.size()));
    for (char16_t unit : text) AppendWord(bytes, static_cast<WORD>(unit));
  }
  return bytes;
}

// A bitmap resource (a BMP without its file header): 8x4, 32 bits, left half red, right
// half blue, rows bottom-up.
std::vector<BYTE> StripBitmap() {
  BITMAPINFOHEADER header = {};
  header.biSize = sizeof(header);
  header.biWidth = 8;
  header.biHeight = 4;
  header.biPlanes = 1;
  header.biBitCount = 32;
  header.biCompression = BI_RGB;
  std::vector<BYTE> bytes(sizeof(header));
  std::memcpy(bytes.data(), &header, sizeof(header));
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 8; ++x) {
      // The bytes run blue, green, red, unused, so 0, 0, 255 is red. A row is 8 * 4 = 32 bytes and
      // needs no padding.
      BYTE pixel[4] = {static_cast<BYTE>(x < 4 ? 0 : 255), 0, static_cast<BYTE>(x < 4 ? 255 : 0), 0};
      bytes.insert(bytes.end(), pixel, pixel + 4);
    }
  }
  return bytes;
}

class FrameworkResourceTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    s_longText = std::u16string(600, u'z');
    s_stringBlock = StringBlock({{kGreeting % 16, u"Hello, w\u00f6rld"}, {kLongText % 16, s_longText}});
    s_bitmap = StripBitmap();
    // The block number is id / 16 + 1 and the slot is id % 16: 101 gives block 7, slot 5, and 102
    // gives slot 6. The data pointers are taken only after the vectors are filled, since a later
    // resize would leave them dangling.
    s_entries[0] = {RT_STRING, MAKEINTRESOURCE(kGreeting / 16 + 1), s_stringBlock.data(),
                    static_cast<DWORD>(s_stringBlock.size())};
    s_entries[1] = {RT_BITMAP, MAKEINTRESOURCE(kStrip), s_bitmap.data(), static_cast<DWORD>(s_bitmap.size())};
    s_entries[2] = {RT_BITMAP, "STRIP", s_bitmap.data(), static_cast<DWORD>(s_bitmap.size())};
    ASSERT_TRUE(PxRegisterResources(nullptr, s_entries, 3));
  }
  static void TearDownTestSuite() { PxUnregisterResources(s_entries); }

  static std::u16string s_longText;
  static std::vector<BYTE> s_stringBlock, s_bitmap;
  static PxResourceEntry s_entries[3];
};

std::u16string FrameworkResourceTest::s_longText;
std::vector<BYTE> FrameworkResourceTest::s_stringBlock, FrameworkResourceTest::s_bitmap;
PxResourceEntry FrameworkResourceTest::s_entries[3];

TEST_F(FrameworkResourceTest, StringsLoadWholeAsUtf8) {
  CString greeting;
  EXPECT_TRUE(greeting.LoadString(kGreeting));
  EXPECT_EQ(greeting, "Hello, w\xc3\xb6rld");
  EXPECT_EQ(CString(MAKEINTRESOURCE(kGreeting)), greeting);

  CString longText;
  EXPECT_TRUE(longText.LoadString(kLongText));  // longer than the first buffer tried
  EXPECT_EQ(longText, CString('z', 600));

  CString kept("kept");
  EXPECT_FALSE(kept.LoadString(kGreeting + 2));  // an empty slot of the block
  EXPECT_FALSE(kept.LoadString(4000));           // no such block
  EXPECT_EQ(kept, "kept");
  EXPECT_TRUE(CString(MAKEINTRESOURCE(4000)).IsEmpty());
}

TEST_F(FrameworkResourceTest, BitmapsLoadByIdAndName) {
  CBitmap byId, byName, missing;
  ASSERT_TRUE(byId.LoadBitmap(kStrip));
  ASSERT_TRUE(byName.LoadBitmap("strip"));  // names are case-insensitive
  EXPECT_FALSE(missing.LoadBitmap(kStrip + 1));
  EXPECT_EQ(missing.m_hObject, nullptr);
  BITMAP bm;
  ASSERT_TRUE(byName.GetBitmap(&bm));
  EXPECT_EQ(bm.bmWidth, 8);
  EXPECT_EQ(bm.bmHeight, 4);

  CDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
  CBitmap* pOld = dc.SelectObject(&byId);
  EXPECT_EQ(dc.GetPixel(0, 0), RGB(255, 0, 0));
  EXPECT_EQ(dc.GetPixel(7, 3), RGB(0, 0, 255));
  // Puts the earlier bitmap back, so that byId is no longer selected in a DC when it is destroyed.
  dc.SelectObject(pOld);
}

TEST_F(FrameworkResourceTest, ImageListFromBitmapStrip) {
  CImageList images;
  // Cells 4 pixels wide cut the 8-pixel strip into 8 / 4 = 2 images, each as high as the bitmap.
  ASSERT_TRUE(images.Create(kStrip, 4, 1, CLR_NONE));
  EXPECT_EQ(images.GetImageCount(), 2);
  IMAGEINFO info;
  ASSERT_TRUE(images.GetImageInfo(1, &info));
  EXPECT_EQ(CRect(info.rcImage).Size(), CSize(4, 4));
  CImageList none;
  EXPECT_FALSE(none.Create(kStrip + 1, 4, 1, CLR_NONE));
  EXPECT_FALSE(none.Create(kStrip, 0, 1, CLR_NONE));
  EXPECT_EQ(none.m_hImageList, nullptr);
}

}  // namespace
