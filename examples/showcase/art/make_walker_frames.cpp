// Draws the walking figure's frames as 8-bit BMP files for the film tool: four steps walking
// right (side view), four walking towards the viewer (three-quarter view) and a star. The other two
// directions are these mirrored. Index 254 is transparent; the color table is taken from the
// skin named on the command line so the frames use the window's palette.
//
// usage: make_walker_frames SKIN.bmp OUTDIR
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "art_tools.h"

namespace {

using art::kDenim;
using art::kGold;
using art::kGray;
using art::kOutline;
using art::kRed;
using art::kSkin;
using art::PutLE;
using art::Shade;

constexpr int kWidth = 48;
constexpr int kHeight = 64;
constexpr unsigned char kTransparent = 254;

class Canvas {
 public:
  Canvas() : m_pixels(kWidth * kHeight, kTransparent) {}

  void Put(int x, int y, unsigned char index) {
    if (x >= 0 && y >= 0 && x < kWidth && y < kHeight) m_pixels[y * kWidth + x] = index;
  }
  unsigned char At(int x, int y) const {
    return x >= 0 && y >= 0 && x < kWidth && y < kHeight ? m_pixels[y * kWidth + x] : kTransparent;
  }
  // A disc lit from the top left.
  void Disc(double cx, double cy, double r, int first, int count) {
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
        if (dx * dx + dy * dy <= r * r) Put(x, y, Shade(first, count, 0.8 - 0.35 * (dx + dy) / r));
      }
    }
  }
  // A thick segment with round ends, shaded along its width.
  void Limb(double x0, double y0, double x1, double y1, double r, int first, int count, double light) {
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        double px = x + 0.5, py = y + 0.5;
        double vx = x1 - x0, vy = y1 - y0;
        double len2 = vx * vx + vy * vy;
        double t = len2 > 0 ? ((px - x0) * vx + (py - y0) * vy) / len2 : 0;
        t = t < 0 ? 0 : t > 1 ? 1 : t;
        double dx = px - (x0 + t * vx), dy = py - (y0 + t * vy);
        if (dx * dx + dy * dy <= r * r) Put(x, y, Shade(first, count, light - 0.3 * dx / r));
      }
    }
  }
  // A dark line around every opaque area, so the figure reads on any background.
  void Outline() {
    std::vector<unsigned char> copy = m_pixels;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        if (At(x, y) != kTransparent) continue;
        for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
          if (At(x + dx, y + dy) != kTransparent && At(x + dx, y + dy) != kOutline) copy[y * kWidth + x] = kOutline;
        }
      }
    }
    m_pixels = copy;
  }
  const std::vector<unsigned char>& Pixels() const { return m_pixels; }

 private:
  std::vector<unsigned char> m_pixels;  // top row first
};

// Step phase 0..3: legs and arms swing forward, pass, swing back, pass.
double Swing(int nStep) { return std::sin(nStep * M_PI / 2); }

Canvas SideStep(int nStep) {
  Canvas c;
  double s = Swing(nStep), bob = (nStep % 2) ? 1 : 0;
  c.Limb(24, 40 + bob, 24 - 9 * s, 58, 3.2, kDenim, 27, 0.35);  // far leg
  c.Limb(24, 24 + bob, 24 + 8 * s, 37 + bob, 2.4, kSkin, 32, 0.45);  // far arm
  c.Limb(24, 26 + bob, 24, 40 + bob, 6.5, kRed, 32, 0.65);        // body
  c.Limb(24, 40 + bob, 24 + 9 * s, 58, 3.2, kDenim, 27, 0.7);     // near leg
  c.Limb(24 - 9 * s - 1, 60, 24 - 9 * s + 4, 60, 2, kGray, 32, 0.15);
  c.Limb(24 + 9 * s - 1, 60, 24 + 9 * s + 4, 60, 2, kGray, 32, 0.25);
  c.Limb(24, 24 + bob, 24 - 8 * s, 37 + bob, 2.4, kSkin, 32, 0.8);  // near arm
  c.Disc(25, 13 + bob, 8, kSkin, 32);                                 // head
  c.Limb(18, 9 + bob, 27, 6 + bob, 3.5, kSkin, 32, 0.05);             // hair
  c.Put(29, 12 + static_cast<int>(bob), kOutline);                    // eye
  c.Outline();
  return c;
}

Canvas FrontStep(int nStep) {
  Canvas c;
  double s = Swing(nStep), bob = (nStep % 2) ? 1 : 0;
  double liftLeft = s > 0 ? 4 * s : 0, liftRight = s < 0 ? -4 * s : 0;
  c.Limb(20, 40 + bob, 19, 58 - liftLeft, 3.4, kDenim, 27, 0.55);
  c.Limb(28, 40 + bob, 29, 58 - liftRight, 3.4, kDenim, 27, 0.55);
  c.Limb(17, 59 - liftLeft, 21, 59 - liftLeft, 2.2, kGray, 32, 0.2);
  c.Limb(27, 59 - liftRight, 31, 59 - liftRight, 2.2, kGray, 32, 0.2);
  c.Limb(15, 25 + bob, 13, 37 + bob - 3 * s, 2.4, kSkin, 32, 0.6);
  c.Limb(33, 25 + bob, 35, 37 + bob + 3 * s, 2.4, kSkin, 32, 0.6);
  c.Limb(21, 27 + bob, 27, 27 + bob, 7, kRed, 32, 0.6);
  c.Limb(21, 35 + bob, 27, 35 + bob, 6.5, kRed, 32, 0.5);
  c.Disc(25, 13 + bob, 8.5, kSkin, 32);
  c.Limb(19, 7 + bob, 30, 6 + bob, 3.5, kSkin, 32, 0.05);
  c.Put(23, 13 + static_cast<int>(bob), kOutline);
  c.Put(28, 13 + static_cast<int>(bob), kOutline);
  c.Limb(24.5, 17.5 + bob, 27, 17.5 + bob, 0.6, kRed, 32, 0.2);  // mouth
  c.Outline();
  return c;
}

// A five-pointed star lit from the top, inside the frame's top-left 40 x 40 pixels.
Canvas Star() {
  Canvas c;
  const double cx = 20, cy = 21, rOuter = 19, rInner = 8;
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 40; ++x) {
      const double px = x + 0.5, py = y + 0.5;
      if (art::InsideStar(px, py, cx, cy, rOuter, rInner)) c.Put(x, y, Shade(kGold, 32, 0.95 - 0.45 * (y / 40.0) - (px > cx ? 0.15 : 0)));
    }
  }
  c.Outline();
  return c;
}

bool WriteBmp(const std::string& path, const std::string& colorTable, const Canvas& canvas) {
  const int stride = (kWidth + 3) & ~3;
  const unsigned long nPixelBytes = static_cast<unsigned long>(stride) * kHeight;
  const unsigned long nOffset = 14 + 40 + 1024;
  std::string out = "BM";
  PutLE(out, nOffset + nPixelBytes, 4);
  PutLE(out, 0, 4);
  PutLE(out, nOffset, 4);
  for (unsigned long v : {40ul, static_cast<unsigned long>(kWidth), static_cast<unsigned long>(kHeight)}) PutLE(out, v, 4);
  PutLE(out, 1, 2);
  PutLE(out, 8, 2);
  for (unsigned long v : {0ul, nPixelBytes, 2835ul, 2835ul, 256ul, 0ul}) PutLE(out, v, 4);
  out += colorTable;
  for (int y = kHeight - 1; y >= 0; --y) {
    out.append(reinterpret_cast<const char*>(&canvas.Pixels()[y * kWidth]), kWidth);
    out.append(stride - kWidth, '\0');
  }
  std::ofstream file(path, std::ios::binary);
  return static_cast<bool>(file.write(out.data(), static_cast<std::streamsize>(out.size())));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_walker_frames SKIN.bmp OUTDIR\n");
    return 2;
  }
  const std::string colorTable = art::ReadColorTable(argv[1]);
  if (colorTable.empty()) {
    std::fprintf(stderr, "make_walker_frames: %s is not an 8-bit BMP file\n", argv[1]);
    return 1;
  }
  for (int nStep = 0; nStep < 4; ++nStep) {
    const std::string side = std::string(argv[2]) + "/walk_side_" + std::to_string(nStep) + ".bmp";
    const std::string front = std::string(argv[2]) + "/walk_front_" + std::to_string(nStep) + ".bmp";
    if (!WriteBmp(side, colorTable, SideStep(nStep)) || !WriteBmp(front, colorTable, FrontStep(nStep))) {
      std::fprintf(stderr, "make_walker_frames: cannot write into %s\n", argv[2]);
      return 1;
    }
  }
  if (!WriteBmp(std::string(argv[2]) + "/star.bmp", colorTable, Star())) {
    std::fprintf(stderr, "make_walker_frames: cannot write into %s\n", argv[2]);
    return 1;
  }
  return 0;
}
