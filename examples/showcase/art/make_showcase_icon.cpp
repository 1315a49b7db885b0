// Draws the showcase's icon as an .ico file with a 16 x 16 and a 32 x 32 image: the gold star
// on a blue tile, in the skins' colors. The images are 32-bit with alpha, and their AND masks
// agree with the alpha so that both kinds of readers see the same shape.
//
// usage: make_showcase_icon SKIN.bmp OUT.ico
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "art_tools.h"

namespace {

constexpr int kSamples = 4;  // per pixel and axis, to decide which pixels the shapes cover
constexpr int kClear = -1;   // a pixel outside the tile

// The share of pixel (x, y) inside a shape, tested on a grid of sample points.
template <typename Shape>
double Coverage(int x, int y, Shape inside) {
  int nIn = 0;
  for (int sy = 0; sy < kSamples; ++sy) {
    for (int sx = 0; sx < kSamples; ++sx) {
      if (inside(x + (sx + 0.5) / kSamples, y + (sy + 0.5) / kSamples)) ++nIn;
    }
  }
  return static_cast<double>(nIn) / (kSamples * kSamples);
}

// The icon's pixels as color-table indices (kClear outside), top row first.
std::vector<int> DrawIcon(int n) {
  const double half = n / 2.0, corner = n * 0.2;
  auto inTile = [&](double px, double py) {
    // A rounded square filling the image.
    double dx = std::fabs(px - half) - (half - corner), dy = std::fabs(py - half) - (half - corner);
    if (dx <= 0 || dy <= 0) return dx <= corner && dy <= corner;
    return dx * dx + dy * dy <= corner * corner;
  };
  const double cy = half + n * 0.04, rOuter = n * 0.45, rInner = rOuter * 0.42;
  auto inStar = [&](double px, double py) { return art::InsideStar(px, py, half, cy, rOuter, rInner); };

  std::vector<int> pixels(static_cast<size_t>(n) * n, kClear);
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      int& pixel = pixels[static_cast<size_t>(y) * n + x];
      if (Coverage(x, y, inTile) < 0.5) continue;
      const double t = static_cast<double>(y) / (n - 1);
      pixel = art::Shade(art::kBody, 32, 0.75 - 0.5 * t);
      if (Coverage(x, y, inStar) >= 0.5) pixel = art::Shade(art::kGold, 32, 0.95 - 0.45 * t - (x + 0.5 > half ? 0.15 : 0));
    }
  }
  // The star's dark edge on the tile, and the tile's own.
  std::vector<int> edged = pixels;
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      const int here = pixels[static_cast<size_t>(y) * n + x];
      if (here == kClear) continue;
      const bool bOnStar = here >= art::kGold && here < art::kGold + 32;
      for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
        const int nx = x + dx, ny = y + dy;
        const int there = nx < 0 || ny < 0 || nx >= n || ny >= n ? kClear : pixels[static_cast<size_t>(ny) * n + nx];
        const bool bThereStar = there >= art::kGold && there < art::kGold + 32;
        if (there == kClear || (!bOnStar && bThereStar)) edged[static_cast<size_t>(y) * n + x] = art::kOutline;
      }
    }
  }
  return edged;
}

// One icon image: its BITMAPINFOHEADER (height counting both halves), the 32-bit color rows
// and the 1-bit AND mask rows, both bottom-up.
std::string IconImage(int n, const std::string& colorTable) {
  const std::vector<int> pixels = DrawIcon(n);
  const unsigned long maskStride = static_cast<unsigned long>((n + 31) / 32 * 4);
  const unsigned long nColorBytes = static_cast<unsigned long>(n) * n * 4;
  std::string out;
  for (unsigned long v : {40ul, static_cast<unsigned long>(n), static_cast<unsigned long>(2 * n)}) art::PutLE(out, v, 4);
  art::PutLE(out, 1, 2);
  art::PutLE(out, 32, 2);
  for (unsigned long v : {0ul, nColorBytes + maskStride * n, 0ul, 0ul, 0ul, 0ul}) art::PutLE(out, v, 4);
  for (int y = n - 1; y >= 0; --y) {
    for (int x = 0; x < n; ++x) {
      const int index = pixels[static_cast<size_t>(y) * n + x];
      if (index == kClear) {
        out.append(4, '\0');
      } else {
        out.append(colorTable, static_cast<size_t>(index) * 4, 3);  // blue, green, red
        out += static_cast<char>(0xff);
      }
    }
  }
  for (int y = n - 1; y >= 0; --y) {
    std::string row(maskStride, '\0');
    for (int x = 0; x < n; ++x) {
      if (pixels[static_cast<size_t>(y) * n + x] == kClear) row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
    }
    out += row;
  }
  return out;
}

bool WriteIcon(const std::string& path, const std::string& colorTable) {
  const int sizes[] = {16, 32};
  std::string directory, images;
  art::PutLE(directory, 0, 2);
  art::PutLE(directory, 1, 2);  // an icon, not a cursor
  art::PutLE(directory, 2, 2);
  unsigned long offset = 6 + 16 * 2;
  for (int n : sizes) {
    const std::string image = IconImage(n, colorTable);
    directory += static_cast<char>(n);
    directory += static_cast<char>(n);
    directory.append(2, '\0');  // no color count, reserved
    art::PutLE(directory, 1, 2);
    art::PutLE(directory, 32, 2);
    art::PutLE(directory, image.size(), 4);
    art::PutLE(directory, offset, 4);
    offset += image.size();
    images += image;
  }
  std::ofstream file(path, std::ios::binary);
  const std::string out = directory + images;
  return static_cast<bool>(file.write(out.data(), static_cast<std::streamsize>(out.size())));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_showcase_icon SKIN.bmp OUT.ico\n");
    return 2;
  }
  const std::string colorTable = art::ReadColorTable(argv[1]);
  if (colorTable.empty()) {
    std::fprintf(stderr, "make_showcase_icon: %s is not an 8-bit BMP file\n", argv[1]);
    return 1;
  }
  if (!WriteIcon(argv[2], colorTable)) {
    std::fprintf(stderr, "make_showcase_icon: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
