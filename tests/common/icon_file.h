// Icon images and .ico files for tests, built from a picture given pixel by pixel.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace test_support {

struct IconPicture {
  int cx = 16;
  int cy = 16;
  int bitsPerPixel = 32;  // 32, or 8 with a palette of the colors used (at most 256)
  // 0x00RRGGBB of each pixel, and whether it is transparent (a set AND-mask bit).
  std::function<uint32_t(int x, int y)> color = [](int, int) { return 0xFF0000u; };
  std::function<bool(int x, int y)> transparent = [](int, int) { return false; };
  bool bAlphaMask = false;  // 32-bit: transparency in the alpha byte, the AND mask left clear
};

// v in little-endian order over the given number of bytes (zeros past its four).
inline void PutLe(std::string* out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out->push_back(static_cast<char>(i < 4 ? (v >> (8 * i)) & 0xFF : 0));
}

// One image as RT_ICON resources and .ico files hold it.
inline std::string IconImage(const IconPicture& p) {
  std::vector<uint32_t> palette;
  auto indexOf = [&](uint32_t c) {
    for (size_t i = 0; i < palette.size(); ++i)
      if (palette[i] == c) return static_cast<int>(i);
    palette.push_back(c);
    return static_cast<int>(palette.size() - 1);
  };
  const size_t xorStride = (static_cast<size_t>(p.cx) * p.bitsPerPixel + 31) / 32 * 4;
  const size_t andStride = (static_cast<size_t>(p.cx) + 31) / 32 * 4;
  std::string xorBits, andBits;
  for (int y = p.cy - 1; y >= 0; --y) {  // bottom-up
    std::string row(xorStride, '\0'), mask(andStride, '\0');
    for (int x = 0; x < p.cx; ++x) {
      const bool clear = p.transparent(x, y);
      // Under a set mask bit the color is black, as icon editors write it (else it inverts).
      const uint32_t c = clear && !p.bAlphaMask ? 0u : p.color(x, y);
      if (p.bitsPerPixel == 32) {
        uint32_t v = c | (p.bAlphaMask ? (clear ? 0u : 0xFF000000u) : 0u);
        for (int i = 0; i < 4; ++i) row[4 * x + i] = static_cast<char>(v >> (8 * i));
      } else {
        row[x] = static_cast<char>(indexOf(c));
      }
      if (clear && !p.bAlphaMask) mask[x >> 3] = static_cast<char>(mask[x >> 3] | (0x80 >> (x & 7)));
    }
    xorBits += row;
    andBits += mask;
  }
  std::string out;
  PutLe(&out, 40, 4);
  PutLe(&out, static_cast<uint32_t>(p.cx), 4);
  PutLe(&out, static_cast<uint32_t>(2 * p.cy), 4);
  PutLe(&out, 1, 2);
  PutLe(&out, static_cast<uint32_t>(p.bitsPerPixel), 2);
  PutLe(&out, 0, 4 * 6);  // compression ... important colors, with clrUsed set below
  if (p.bitsPerPixel == 8) {
    out.replace(32, 4, std::string{static_cast<char>(palette.size() & 0xFF), static_cast<char>(palette.size() >> 8), 0, 0});
    for (uint32_t c : palette) PutLe(&out, c, 4);
  }
  return out + xorBits + andBits;
}

// An .ico file of the pictures, in order.
inline std::string IconFile(const std::vector<IconPicture>& pictures) {
  std::string out;
  PutLe(&out, 0, 2);
  PutLe(&out, 1, 2);
  PutLe(&out, static_cast<uint32_t>(pictures.size()), 2);
  std::vector<std::string> images;
  for (const IconPicture& p : pictures) images.push_back(IconImage(p));
  uint32_t offset = static_cast<uint32_t>(6 + 16 * pictures.size());
  for (size_t i = 0; i < pictures.size(); ++i) {
    const IconPicture& p = pictures[i];
    out.push_back(static_cast<char>(p.cx & 0xFF));
    out.push_back(static_cast<char>(p.cy & 0xFF));
    out.push_back(0);
    out.push_back(0);
    PutLe(&out, 1, 2);
    PutLe(&out, static_cast<uint32_t>(p.bitsPerPixel), 2);
    PutLe(&out, static_cast<uint32_t>(images[i].size()), 4);
    PutLe(&out, offset, 4);
    offset += static_cast<uint32_t>(images[i].size());
  }
  for (const std::string& image : images) out += image;
  return out;
}

}  // namespace test_support
