// The hello window guide: its listing is the example's source, and the example shows its
// bitmap whole in a window.
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/common/temp_folder.h"

namespace {

// Binary mode keeps line ends as they are for the exact comparison. A file that cannot be opened
// gives an empty string.
std::string ReadText(const char* pszPath) {
  std::ifstream in(pszPath, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

struct Screenshot {
  int width = 0;
  int height = 0;
  std::vector<png_byte> rgb;
  bool Is(int x, int y, int r, int g, int b) const {
    // Three bytes per pixel, rows without padding: in a picture 320 wide, pixel 2,1 starts at 3 *
    // (320 + 2) = 966. The caller keeps x and y inside the picture.
    const png_byte* p = &rgb[3 * (size_t(y) * size_t(width) + size_t(x))];
    return p[0] == r && p[1] == g && p[2] == b;
  }
};

bool ReadPng(const std::string& path, Screenshot* pShot) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  // Set between the two read calls, this makes libpng convert the file to 8-bit RGB, whatever it
  // holds; 320 x 200 pixels then take 192000 bytes.
  image.format = PNG_FORMAT_RGB;
  pShot->width = int(image.width);
  pShot->height = int(image.height);
  pShot->rgb.resize(PNG_IMAGE_SIZE(image));
  const bool ok = png_image_finish_read(&image, nullptr, pShot->rgb.data(), 0, nullptr) != 0;
  png_image_free(&image);
  return ok;
}

TEST(HelloWindowGuide, ListsTheExampleWordForWord) {
  const std::string guide = ReadText(HELLO_WINDOW_GUIDE), source = ReadText(HELLO_WINDOW_SOURCE);
  ASSERT_FALSE(source.empty());
  const size_t start = guide.find("```cpp\n");
  ASSERT_NE(start, std::string::npos);
  const size_t end = guide.find("\n```\n", start);
  ASSERT_NE(end, std::string::npos);
  // The opening fence with its newline is 7 characters long. end points at the newline before the
  // closing fence, and the + 1 keeps that newline, as it ends the last source line.
  EXPECT_EQ(guide.substr(start + 7, end + 1 - (start + 7)), source);
}

TEST(HelloWindowGuide, ExampleShowsItsBitmapInAWindow) {
  test_support::TempFolder folder("hello-window");
  const std::string shot = folder.File("hello_window.png");
  const std::string command = std::string(HELLO_WINDOW_PATH) + " --display headless --screenshot " + shot;
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  Screenshot png;
  ASSERT_TRUE(ReadPng(shot, &png));
  EXPECT_EQ(png.width, 320);
  EXPECT_EQ(png.height, 200);

  // The red frame of the 160 x 80 picture, and what lies inside it.
  int left = png.width, top = png.height, right = -1, bottom = -1;
  for (int y = 0; y < png.height; ++y)
    for (int x = 0; x < png.width; ++x)
      if (png.Is(x, y, 255, 0, 0)) {
        left = std::min(left, x), top = std::min(top, y);
        right = std::max(right, x), bottom = std::max(bottom, y);
      }
  // Without any red pixel the bounds keep their starting values and the width comes to -1 - 320 +
  // 1 = -320, which fails here before the pixel checks.
  ASSERT_EQ(right - left + 1, 160);
  ASSERT_EQ(bottom - top + 1, 80);
  EXPECT_TRUE(png.Is(left + 2, top + 10, 0, 0, 64)) << "the darkest blue at the left";
  EXPECT_TRUE(png.Is(left - 1, top + 10, 192, 192, 192)) << "the window's gray around it";
  int white = 0;
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) white += png.Is(x, y, 255, 255, 255);
  // A lower bound, not an exact count, so the check does not depend on the precise shape of the
  // letters.
  EXPECT_GT(white, 40) << "the greeting written into the bitmap";
}

}  // namespace
