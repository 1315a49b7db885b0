// Compares a screenshot with a stored picture: the same size, and at most 0.5 % of the pixels
// differ by more than 16 in a color channel (fonts and rounding may move a few pixels).
//
// usage: compare_png ACTUAL.png EXPECTED.png
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct Picture {
  unsigned width = 0, height = 0;
  std::vector<unsigned char> rgb;
};

bool ReadPng(const char* pszPath, Picture* pPicture) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, pszPath)) return false;
  image.format = PNG_FORMAT_RGB;
  pPicture->width = image.width;
  pPicture->height = image.height;
  pPicture->rgb.resize(PNG_IMAGE_SIZE(image));
  const bool bOk = png_image_finish_read(&image, nullptr, pPicture->rgb.data(), 0, nullptr) != 0;
  png_image_free(&image);
  return bOk;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: compare_png ACTUAL.png EXPECTED.png\n");
    return 2;
  }
  Picture actual, expected;
  if (!ReadPng(argv[1], &actual) || !ReadPng(argv[2], &expected)) {
    std::fprintf(stderr, "compare_png: cannot read %s or %s\n", argv[1], argv[2]);
    return 1;
  }
  if (actual.width != expected.width || actual.height != expected.height) {
    std::fprintf(stderr, "compare_png: %ux%u, expected %ux%u\n", actual.width, actual.height, expected.width,
                 expected.height);
    return 1;
  }
  size_t nDiffering = 0;
  const size_t nPixels = static_cast<size_t>(actual.width) * actual.height;
  for (size_t i = 0; i < nPixels; ++i) {
    for (int c = 0; c < 3; ++c) {
      if (std::abs(actual.rgb[i * 3 + c] - expected.rgb[i * 3 + c]) > 16) {
        ++nDiffering;
        break;
      }
    }
  }
  const double share = 100.0 * static_cast<double>(nDiffering) / static_cast<double>(nPixels);
  std::printf("compare_png: %zu of %zu pixels differ (%.3f %%)\n", nDiffering, nPixels, share);
  return nDiffering * 200 <= nPixels ? 0 : 1;
}
