// What the showcase's art programs share: the skins' color table, little-endian writing and the
// star's outline.
#pragma once

#include <cmath>
#include <fstream>
#include <string>

namespace art {

// Ramps of the shared color table (see res/make_skins.py): first index, 32 shades dark to light.
constexpr int kBody = 2;
constexpr int kGold = 34;
constexpr int kGray = 98;
constexpr int kRed = 162;
constexpr int kSkin = 194;
constexpr int kDenim = 226;  // 27 shades
constexpr unsigned char kOutline = 0;

inline unsigned char Shade(int first, int count, double t) {
  int i = static_cast<int>(std::lround(t * (count - 1)));
  return static_cast<unsigned char>(first + (i < 0 ? 0 : i >= count ? count - 1 : i));
}

inline void PutLE(std::string& out, unsigned long value, int nBytes) {
  for (int i = 0; i < nBytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xff);
}

// The 256-entry color table (blue, green, red, 0 per entry) of an 8-bit BMP with a 40-byte
// header, or "" when it is not one.
inline std::string ReadColorTable(const char* pszPath) {
  std::ifstream file(pszPath, std::ios::binary);
  std::string head(54 + 1024, '\0');
  if (!file.read(head.data(), static_cast<std::streamsize>(head.size()))) return "";
  auto u32 = [&](int at) {
    return static_cast<unsigned long>(static_cast<unsigned char>(head[at])) |
           static_cast<unsigned long>(static_cast<unsigned char>(head[at + 1])) << 8 |
           static_cast<unsigned long>(static_cast<unsigned char>(head[at + 2])) << 16 |
           static_cast<unsigned long>(static_cast<unsigned char>(head[at + 3])) << 24;
  };
  bool bEightBit = head[0] == 'B' && head[1] == 'M' && u32(14) == 40 && head[28] == 8 && head[29] == 0;
  return bEightBit ? head.substr(54, 1024) : "";
}

// Whether (px, py) lies inside the five-pointed star around (cx, cy) with its top point up.
inline bool InsideStar(double px, double py, double cx, double cy, double rOuter, double rInner) {
  double xs[10], ys[10];
  for (int i = 0; i < 10; ++i) {
    const double r = i % 2 ? rInner : rOuter, angle = i * M_PI / 5;
    xs[i] = cx + r * std::sin(angle);
    ys[i] = cy - r * std::cos(angle);
  }
  bool bInside = false;  // even-odd rule over the ten edges
  for (int i = 0, j = 9; i < 10; j = i++) {
    if ((ys[i] > py) != (ys[j] > py) && px < xs[j] + (xs[i] - xs[j]) * (py - ys[j]) / (ys[i] - ys[j])) bInside = !bInside;
  }
  return bInside;
}

}  // namespace art
