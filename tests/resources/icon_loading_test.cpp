// Icons from resources and files: images with an AND mask, an alpha mask or a palette; the
// image a directory offers for a size; LoadImage from icon groups, .ico files and the stock
// icons; shared icons; malformed images and directories refused with a reason.
#include <gtest/gtest.h>

#include <png.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/graphics/image_list.h"
#include "platform/graphics/stock_icons.h"
#include "platform/resources/png_writer.h"
#include "platform/resources/resource_table.h"
#include "platform/resources/resources.h"
#include "tests/common/icon_file.h"
#include "tests/common/temp_folder.h"
#include "tests/common/test_dib.h"

namespace {

using test_support::IconPicture;

// These are 0xRRGGBB values, as TestDib::Get returns them. COLORREF has red in the low byte, so
// they must not be compared with GetPixel results.
constexpr DWORD kRed = 0xFF0000, kBlue = 0x0000FF, kGreen = 0x00FF00;

// 4 x 4: red with a blue top-left pixel; the right half transparent.
IconPicture Quarter(int bitsPerPixel, bool bAlphaMask = false) {
  IconPicture p;
  p.cx = p.cy = 4;
  p.bitsPerPixel = bitsPerPixel;
  p.bAlphaMask = bAlphaMask;
  // The single blue corner breaks the symmetry, so an image drawn upside down or mirrored is
  // noticed.
  p.color = [](int x, int y) { return x == 0 && y == 0 ? kBlue : kRed; };
  p.transparent = [](int x, int) { return x >= 2; };
  return p;
}

// Sets no transparent function. The tests read these pictures as opaque and tell which image was
// picked by its color.
IconPicture Solid(int side, uint32_t color, int bitsPerPixel = 32) {
  IconPicture p;
  p.cx = p.cy = side;
  p.bitsPerPixel = bitsPerPixel;
  p.color = [color](int, int) { return color; };
  return p;
}

// A zero cx or cy keeps the image's own size, since no default-size flag is passed. The byte
// buffer is gone when this returns, so the icon cannot refer back to the image data.
HICON FromImage(const std::string& image, int cx = 0, int cy = 0) {
  std::vector<BYTE> bytes(image.begin(), image.end());
  return CreateIconFromResourceEx(bytes.data(), static_cast<DWORD>(bytes.size()), TRUE, 0x00030000, cx, cy, 0);
}

SIZE IconSize(HICON hIcon) {
  ICONINFO info{};
  // A failed query gives 0 x 0, which no test expects, so the size comparison reports it.
  if (!GetIconInfo(hIcon, &info)) return {0, 0};
  BITMAP bm{};
  GetObject(info.hbmColor, sizeof(bm), &bm);
  // GetIconInfo creates both bitmaps for the caller, so they would leak with each call if they
  // were not deleted here.
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  return {bm.bmWidth, bm.bmHeight};
}

// The color an icon draws at (x, y) over green.
DWORD DrawnAt(HICON hIcon, int x, int y) {
  // The surface is larger than the icons the tests draw on it. A result of kGreen means that the
  // icon left the pixel alone.
  TestDib dib(64, 64, 32);
  dib.Fill(kGreen);
  EXPECT_TRUE(DrawIcon(dib.dc(), 0, 0, hIcon));
  return dib.Get(x, y);
}

TEST(IconImage, MaskAlphaAndPaletteImagesDrawTheirOpaquePixelsOnly) {
  struct Case {
    const char* name;
    IconPicture picture;
  };
  const Case cases[] = {
      {"32-bit with an AND mask", Quarter(32)},
      {"32-bit with alpha", Quarter(32, true)},
      {"8-bit palette", Quarter(8)},
  };
  for (const Case& c : cases) {
    HICON hIcon = FromImage(test_support::IconImage(c.picture));
    ASSERT_NE(hIcon, nullptr) << c.name;
    EXPECT_EQ(IconSize(hIcon).cx, 4) << c.name;
    // The icon is drawn at (1, 1) on a surface two pixels larger, which leaves a one-pixel frame
    // to reveal drawing outside the icon.
    TestDib dib(6, 6, 32);
    dib.Fill(kGreen);
    ASSERT_TRUE(DrawIcon(dib.dc(), 1, 1, hIcon));
    for (int y = 0; y < 6; ++y) {
      for (int x = 0; x < 6; ++x) {
        // The icon covers x and y from 1 to 4, but its columns 2 and 3 are transparent, so color
        // is expected at x 1 and 2 only.
        const bool inside = x >= 1 && x < 3 && y >= 1 && y < 5;
        const DWORD expected = !inside ? kGreen : (x == 1 && y == 1) ? kBlue : kRed;
        EXPECT_EQ(dib.Get(x, y), expected) << c.name << " at " << x << "," << y;
      }
    }
    EXPECT_TRUE(DestroyIcon(hIcon));
  }
}

// The Quarter picture as a PNG with alpha, the form of the large images of newer files.
std::string QuarterPng() {
  // Four bytes per pixel in the order blue, green, red, alpha, matching PNG_FORMAT_BGRA below.
  std::vector<BYTE> bgra(4 * 4 * 4);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      BYTE* p = &bgra[static_cast<size_t>(4 * (y * 4 + x))];
      const uint32_t c = x == 0 && y == 0 ? kBlue : kRed;
      p[0] = static_cast<BYTE>(c), p[1] = static_cast<BYTE>(c >> 8), p[2] = static_cast<BYTE>(c >> 16);
      // The transparent half keeps its red color under zero alpha, so a loader that ignored alpha
      // would draw red there.
      p[3] = x >= 2 ? 0 : 255;
    }
  }
  png_image image = {};
  image.version = PNG_IMAGE_VERSION;
  image.width = image.height = 4;
  image.format = PNG_FORMAT_BGRA;
  png_alloc_size_t cb = 0;
  // The write is done twice: first without a buffer to learn the size, then into memory. This call
  // is a macro that takes the image itself and not its address.
  EXPECT_TRUE(png_image_write_get_memory_size(image, cb, 0, bgra.data(), 0, nullptr));
  std::string out(cb, '\0');
  EXPECT_TRUE(png_image_write_to_memory(&image, out.data(), &cb, 0, bgra.data(), 0, nullptr));
  // The second write stores the number of bytes it really used in cb, and the string is cut to
  // that.
  out.resize(cb);
  return out;
}

TEST(IconImage, PngImagesTakeTheirMaskFromAlpha) {
  HICON hIcon = FromImage(QuarterPng());
  ASSERT_NE(hIcon, nullptr);
  EXPECT_EQ(IconSize(hIcon).cx, 4);
  EXPECT_EQ(DrawnAt(hIcon, 0, 0), kBlue);
  EXPECT_EQ(DrawnAt(hIcon, 1, 3), kRed);
  EXPECT_EQ(DrawnAt(hIcon, 2, 0), kGreen);
  EXPECT_EQ(DrawnAt(hIcon, 3, 3), kGreen);
  DestroyIcon(hIcon);
  const std::string png = QuarterPng();
  // The three cuts leave the bare signature, an IHDR chunk that ends within its checksum, and a
  // file without its 12-byte IEND chunk and the last byte of the chunk before it.
  for (size_t n : {size_t{8}, size_t{30}, png.size() - 13}) EXPECT_EQ(FromImage(png.substr(0, n)), nullptr) << n;
}

TEST(IconImage, AskedSizeStretchesTheImage) {
  HICON hIcon = FromImage(test_support::IconImage(Quarter(32)), 8, 12);
  ASSERT_NE(hIcon, nullptr);
  EXPECT_EQ(IconSize(hIcon).cx, 8);
  EXPECT_EQ(IconSize(hIcon).cy, 12);
  // Four columns stretched to eight put the edge of the opaque half between x = 3 and x = 4. Row
  // 11 is the last of the 12, which shows that the height was stretched too.
  EXPECT_EQ(DrawnAt(hIcon, 3, 11), kRed);
  EXPECT_EQ(DrawnAt(hIcon, 4, 0), kGreen);
  DestroyIcon(hIcon);
}

TEST(IconImage, MalformedImagesAreRefused) {
  const std::string good = test_support::IconImage(Quarter(32));
  // Replaces bytes in a copy of the good image without changing its length, so the other fields
  // keep their offsets and a case has one thing wrong with it.
  auto patched = [&](size_t at, std::string bytes) { return std::string(good).replace(at, bytes.size(), bytes); };
  struct Case {
    const char* name;
    std::string image;
    DWORD error;
  };
  // Offsets count from the start of the 40-byte bitmap header: width at 4, height at 8, bit count
  // at 14, compression at 16, colors used at 32. The height of an icon image covers picture and
  // mask together, 8 for 4 rows, so 7 cannot be halved. The strings are given a length because
  // they contain zero bytes.
  const Case cases[] = {
      {"odd height", patched(8, std::string("\x07\0\0\0", 4)), ERROR_INVALID_DATA},
      {"top-down", patched(8, std::string("\xF8\xFF\xFF\xFF", 4)), ERROR_INVALID_DATA},
      {"no width", patched(4, std::string("\0\0\0\0", 4)), ERROR_INVALID_DATA},
      {"16 bits", patched(14, std::string("\x10\0", 2)), ERROR_INVALID_DATA},
      {"run-length", patched(16, std::string("\x01\0\0\0", 4)), ERROR_INVALID_DATA},
      {"core header", patched(0, std::string("\x0C\0\0\0", 4)), ERROR_INVALID_DATA},
      {"too many colors", patched(32, std::string("\xFF\xFF\0\0", 4)), ERROR_INVALID_DATA},
      {"too wide for an icon", patched(4, std::string("\x01\x10\0\0", 4)), ERROR_INVALID_DATA},
      {"damaged PNG", std::string("\x89PNG\r\n\x1A\n", 8) + std::string(40, '\0'), ERROR_INVALID_DATA},
  };
  for (const Case& c : cases) {
    // The error is reset for each case so that one left by the previous case cannot satisfy the
    // check.
    SetLastError(0);
    EXPECT_EQ(FromImage(c.image), nullptr) << c.name;
    EXPECT_EQ(GetLastError(), c.error) << c.name;
  }
  // Every cut short of the whole image fails, the mask's last byte included.
  for (size_t n = 0; n < good.size(); ++n) ASSERT_EQ(FromImage(good.substr(0, n)), nullptr) << n;
  std::vector<BYTE> bytes(good.begin(), good.end());
  // The same bytes load with version 0x00030000, so the version alone is what gets refused here.
  EXPECT_EQ(CreateIconFromResourceEx(bytes.data(), static_cast<DWORD>(bytes.size()), TRUE, 0x00020000, 0, 0, 0), nullptr);
  EXPECT_EQ(CreateIconFromResourceEx(nullptr, 10, TRUE, 0x00030000, 0, 0, 0), nullptr);
  EXPECT_EQ(CreateIconFromResourceEx(bytes.data(), static_cast<DWORD>(bytes.size()), TRUE, 0x00030000, 5000, 16, 0), nullptr);
  // Checks the call just above it, where the image is good but the requested width of 5000 is
  // refused. It is therefore a parameter error and not a data error.
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

// A group directory: header, then width, height, colors, 0, planes, bits, bytes, id.
std::vector<BYTE> Group(const std::vector<std::vector<int>>& entries) {
  // The header has a zero word, the type word 1 for icons and the entry count. Each entry takes 14
  // bytes and ends in a two-byte resource id, where an .ico file has a four-byte file offset.
  std::string out;
  test_support::PutLe(&out, 0, 2);
  test_support::PutLe(&out, 1, 2);
  test_support::PutLe(&out, static_cast<uint32_t>(entries.size()), 2);
  for (const std::vector<int>& e : entries) {  // {side, bits, id}
    // One value serves as width and height. The mask turns 256 into 0, which is how a directory
    // byte expresses that size.
    out.push_back(static_cast<char>(e[0] & 0xFF));
    out.push_back(static_cast<char>(e[0] & 0xFF));
    out.push_back(0);
    out.push_back(0);
    test_support::PutLe(&out, 1, 2);
    test_support::PutLe(&out, static_cast<uint32_t>(e[1]), 2);
    // The byte count is a fixed filler. The loading tests below use larger images under such
    // entries, so the real length has to come from the image resource.
    test_support::PutLe(&out, 100, 4);
    test_support::PutLe(&out, static_cast<uint32_t>(e[2]), 2);
  }
  return std::vector<BYTE>(out.begin(), out.end());
}

TEST(IconDirectory, LookupTakesTheNearestSizeThenTheMostColors) {
  // The ids number the entries in order, so an expected id names the entry directly.
  std::vector<BYTE> group = Group({{16, 8, 1}, {32, 4, 2}, {32, 32, 3}, {48, 32, 4}, {0, 32, 5}});
  struct Case {
    int cx, cy;
    UINT flags;
    int id;
  };
  // At 24 the sizes 16 and 32 are both 8 away; the bigger side wins the tie, and among the two 32s
  // the deeper one is taken. At 60, size 48 is 12 away and 256 is 196 away, so the smaller image
  // wins although it has to grow.
  const Case cases[] = {
      {32, 32, 0, 3},               // exact size, the most colors
      {16, 16, 0, 1},               // exact size
      {24, 24, 0, 3},               // as near as 16: shrinking a bigger one wins
      {0, 0, 0, 3},                 // the system's icon size
      {32, 32, LR_MONOCHROME, 2},   // no two-color image: the fewest colors
      {60, 60, 0, 4},
      {256, 256, 0, 5},             // a 0 byte is 256
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LookupIconIdFromDirectoryEx(group.data(), TRUE, c.cx, c.cy, c.flags), c.id) << c.cx << " " << c.flags;
  }
  EXPECT_EQ(LookupIconIdFromDirectory(group.data(), TRUE), 3);
  EXPECT_EQ(LookupIconIdFromDirectoryEx(group.data(), FALSE, 32, 32, 0), 0);  // an icon group, not cursors
  // 0 is also the answer for "nothing found", so an entry whose id is 0 cannot be told from a
  // failure.
  std::vector<BYTE> zeroId = Group({{32, 32, 0}});
  EXPECT_EQ(LookupIconIdFromDirectoryEx(zeroId.data(), TRUE, 32, 32, 0), 0);
}

// An icon group 77 of a red 32 x 32 and a blue 16 x 16 image, and group 78 naming an image
// that does not exist.
class IconResourceTest : public testing::Test {
 protected:
  // The entries hold pointers into the strings and vectors, so the data is built completely first.
  // Changing or resizing any of it after this point would leave the registered table pointing at
  // freed memory.
  void SetUp() override {
    m_big = test_support::IconImage(Solid(32, kRed, 8));
    m_small = test_support::IconImage(Solid(16, kBlue));
    m_group = Group({{32, 8, 901}, {16, 32, 902}});
    // Image 903 is never registered, so group 78 is readable but leads nowhere.
    m_broken = Group({{32, 32, 903}});
    m_entries = {
        {RT_ICON, MAKEINTRESOURCE(901), reinterpret_cast<const BYTE*>(m_big.data()), static_cast<DWORD>(m_big.size())},
        {RT_ICON, MAKEINTRESOURCE(902), reinterpret_cast<const BYTE*>(m_small.data()), static_cast<DWORD>(m_small.size())},
        {RT_GROUP_ICON, MAKEINTRESOURCE(77), m_group.data(), static_cast<DWORD>(m_group.size())},
        {RT_GROUP_ICON, MAKEINTRESOURCE(78), m_broken.data(), static_cast<DWORD>(m_broken.size())},
    };
    ASSERT_TRUE(PxRegisterResources(nullptr, m_entries.data(), m_entries.size()));
  }
  // The table is unregistered by the same address it was registered with, and before the members
  // that own the bytes are destroyed.
  void TearDown() override { PxUnregisterResources(m_entries.data()); }

  std::string m_big, m_small;
  std::vector<BYTE> m_group, m_broken;
  std::vector<PxResourceEntry> m_entries;
};

TEST_F(IconResourceTest, LoadImagePicksTheGroupsImageForTheSize) {
  struct Case {
    const char* name;
    int cx, cy;
    UINT flags;
    LONG side;
    DWORD color;
  };
  // The two images differ in color, so the color shows which one was picked and the side shows how
  // it was scaled. At 20 the 16 image is 4 away and the 32 image 12, so the blue one is picked and
  // stretched to 20.
  const Case cases[] = {
      {"small", 16, 16, 0, 16, kBlue},
      {"default size", 0, 0, LR_DEFAULTSIZE, 32, kRed},
      {"own size of the system's pick", 0, 0, 0, 32, kRed},
      {"stretched", 20, 20, 0, 20, kBlue},
  };
  for (const Case& c : cases) {
    auto hIcon = static_cast<HICON>(LoadImage(nullptr, MAKEINTRESOURCE(77), IMAGE_ICON, c.cx, c.cy, c.flags));
    ASSERT_NE(hIcon, nullptr) << c.name;
    EXPECT_EQ(IconSize(hIcon).cx, c.side) << c.name;
    EXPECT_EQ(DrawnAt(hIcon, 3, 3), c.color) << c.name;
    EXPECT_TRUE(DestroyIcon(hIcon));
  }
  SetLastError(0);
  // Group 79 does not exist, unlike group 78, whose directory is found and whose image is not.
  EXPECT_EQ(LoadImage(nullptr, MAKEINTRESOURCE(79), IMAGE_ICON, 0, 0, 0), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
  EXPECT_EQ(LoadImage(nullptr, MAKEINTRESOURCE(78), IMAGE_ICON, 0, 0, 0), nullptr);  // its image is missing
  EXPECT_EQ(LoadImage(nullptr, MAKEINTRESOURCE(77), IMAGE_CURSOR, 0, 0, 0), nullptr);
}

TEST_F(IconResourceTest, SharedIconsAreHandedOutOnceAndOutliveDestroyIcon) {
  // LR_SHARED makes the loader keep the icon, so these handles need no DestroyIcon from the test.
  auto load = [](int cx) { return static_cast<HICON>(LoadImage(nullptr, MAKEINTRESOURCE(77), IMAGE_ICON, cx, cx, LR_SHARED)); };
  HICON hShared = load(16);
  ASSERT_NE(hShared, nullptr);
  EXPECT_EQ(load(16), hShared);
  EXPECT_NE(load(32), hShared);  // another size is another icon
  // DestroyIcon reports success on a shared icon but leaves it alive. The drawing and the repeated
  // load below would fail if it had really been freed.
  EXPECT_TRUE(DestroyIcon(hShared));
  EXPECT_EQ(DrawnAt(hShared, 3, 3), kBlue);
  EXPECT_EQ(load(16), hShared);
}

TEST(IconFile, LoadFromFilePicksAnImageAndRefusesBadFiles) {
  test_support::TempFolder folder;
  auto write = [&](const char* name, const std::string& bytes) {
    std::string path = folder.Path() + "/" + name;
    // The temporary stream closes at the end of the statement, so the whole file is on disk before
    // anything loads it.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  };
  // The 32-pixel image is stored second, so a loader that simply took the first image would fail
  // the load with size 0.
  const std::string good = write("two.ico", test_support::IconFile({Solid(16, kBlue), Solid(32, kRed, 8)}));
  auto load = [](const std::string& path, int cx) {
    return static_cast<HICON>(LoadImage(nullptr, path.c_str(), IMAGE_ICON, cx, cx, LR_LOADFROMFILE));
  };
  // Size 0 picks by the system's icon size, which selects the 32-pixel image.
  HICON hIcon = load(good, 0);
  ASSERT_NE(hIcon, nullptr);
  EXPECT_EQ(IconSize(hIcon).cx, 32);
  EXPECT_EQ(DrawnAt(hIcon, 20, 20), kRed);
  DestroyIcon(hIcon);
  hIcon = load(good, 16);
  ASSERT_NE(hIcon, nullptr);
  EXPECT_EQ(DrawnAt(hIcon, 5, 5), kBlue);
  DestroyIcon(hIcon);

  // With a single image the directory is 6 + 16 = 22 bytes and the image follows. The "bad image"
  // case keeps those 22 bytes and overwrites the rest, so the directory is read successfully and
  // the image is what fails.
  const std::string file = test_support::IconFile({Solid(16, kBlue)});
  struct Case {
    const char* name;
    std::string path;
    DWORD error;
  };
  const Case cases[] = {
      {"missing", folder.Path() + "/none.ico", ERROR_FILE_NOT_FOUND},
      {"a folder", folder.Path(), ERROR_ACCESS_DENIED},
      {"text", write("text.ico", "not an icon at all"), ERROR_INVALID_DATA},
      {"image beyond the end", write("cut.ico", file.substr(0, file.size() - 1)), ERROR_INVALID_DATA},
      {"bad image", write("bad.ico", file.substr(0, 22) + std::string(file.size() - 22, '\x7F')), ERROR_INVALID_DATA},
  };
  for (const Case& c : cases) {
    SetLastError(0);
    EXPECT_EQ(load(c.path, 0), nullptr) << c.name;
    EXPECT_EQ(GetLastError(), c.error) << c.name;
  }
  // With LR_LOADFROMFILE the name has to be a path; an id is a small number in the pointer and
  // must not be read as text.
  EXPECT_EQ(LoadImage(nullptr, MAKEINTRESOURCE(5), IMAGE_ICON, 0, 0, LR_LOADFROMFILE), nullptr);
}

TEST(StockIcons, DrawnByThePlatformAndShared) {
  struct Case {
    LPCSTR id;
    POINT pt;
    DWORD color;
  };
  const Case cases[] = {
      {IDI_APPLICATION, {16, 20}, 0xFFFFFF},  // the window's client area
      {IDI_APPLICATION, {16, 5}, 0x000080},   // its title strip
      {IDI_HAND, {6, 16}, kRed},
      {IDI_HAND, {16, 16}, 0xFFFFFF},         // the cross
      {IDI_EXCLAMATION, {16, 26}, 0xFFFF00},
      {IDI_QUESTION, {4, 16}, 0xFFFFFF},
      {IDI_ASTERISK, {4, 16}, 0xFFFFFF},
  };
  for (const Case& c : cases) {
    // Size 0 gives the icon's own 32 pixels, and the points in the table are coordinates within
    // that.
    auto hIcon = static_cast<HICON>(LoadImage(nullptr, c.id, IMAGE_ICON, 0, 0, LR_SHARED));
    ASSERT_NE(hIcon, nullptr);
    EXPECT_EQ(IconSize(hIcon).cx, 32);
    EXPECT_EQ(DrawnAt(hIcon, c.pt.x, c.pt.y), c.color) << reinterpret_cast<ULONG_PTR>(c.id);
    EXPECT_EQ(DrawnAt(hIcon, 0, 0), kGreen);  // the corners are transparent
    EXPECT_TRUE(DestroyIcon(hIcon));  // shared: it stays
    // Without LR_SHARED the same handle comes back, even after DestroyIcon, so stock icons are
    // never copied for the caller.
    EXPECT_EQ(LoadImage(nullptr, c.id, IMAGE_ICON, 0, 0, 0), hIcon);
  }
  // 32600 lies outside the range of the IDI_ ids, which start at 32512, and an unknown id gives
  // null instead of a substitute icon.
  EXPECT_EQ(px::StockIcon(32600), nullptr);

  // All of them side by side, large and small, for a person to look at.
  if (const char* pszShots = std::getenv("PELLIX_SCREENSHOT_DIR")) {
    // One 40-pixel column per icon. The large icon fills y 4 to 35 and the small one y 40 to 55,
    // which fits the height of 60.
    TestDib sheet(6 * 40, 60, 32);
    sheet.Fill(0xC0C0C0);
    int x = 4;
    for (LPCSTR id : {IDI_APPLICATION, IDI_HAND, IDI_QUESTION, IDI_EXCLAMATION, IDI_ASTERISK, IDI_WINLOGO}) {
      HICON hIcon = px::StockIcon(static_cast<UINT>(reinterpret_cast<ULONG_PTR>(id)));
      DrawIcon(sheet.dc(), x, 4, hIcon);
      // The offset of 8 centers the 16-pixel icon under the 32-pixel one. The icons are shared, so
      // the loop does not destroy them.
      DrawIconEx(sheet.dc(), x + 8, 40, hIcon, 16, 16, 0, nullptr, DI_NORMAL);
      x += 40;
    }
    EXPECT_TRUE(PxSaveDCPng(sheet.dc(), nullptr, (std::string(pszShots) + "/stock_icons.png").c_str()));
  }
}

}  // namespace
