// Builds small BMP files in memory for the decoder tests: any header size, depth,
// compression, color table, masks and raw pixel bytes.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

// Lays out a BMP image in memory from plain field values, so that a test controls each stored
// byte. BuildBmp writes the header, masks, colour table and pixels in that order, using PutLE for
// the numbers, and then puts a 14-byte file header in front unless told not to. Only sizes and
// offsets are worked out; the fields are not checked against each other.
struct BmpFields {
  uint32_t headerSize = 40;  // 12, 40, 108 or 124
  int32_t width = 0;
  int32_t height = 0;  // negative: top-down
  uint16_t bitsPerPixel = 8;
  uint32_t compression = 0;
  uint32_t colorsUsed = 0;
  std::vector<uint32_t> palette;  // 0x00RRGGBB
  std::vector<uint32_t> masks;    // red, green, blue[, alpha]: after a 40-byte header, inside larger ones
  std::vector<uint8_t> pixels;    // as stored, rows padded
  uint16_t planes = 1;
};

// Overwrites bytes that must already exist, lowest byte first: 0x1234 in 2 bytes becomes 34 12.
inline void PutLE(std::vector<uint8_t>* out, size_t at, uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) (*out)[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

inline std::vector<uint8_t> BuildBmp(const BmpFields& s, bool withFileHeader = true) {
  // Header fields not set below stay zero.
  std::vector<uint8_t> dib(s.headerSize, 0);
  PutLE(&dib, 0, s.headerSize, 4);
  size_t entrySize = 4;
  if (s.headerSize == 12) {
    PutLE(&dib, 4, static_cast<uint16_t>(s.width), 2);
    PutLE(&dib, 6, static_cast<uint16_t>(s.height), 2);
    PutLE(&dib, 8, s.planes, 2);
    PutLE(&dib, 10, s.bitsPerPixel, 2);
    entrySize = 3;
  } else {
    PutLE(&dib, 4, static_cast<uint32_t>(s.width), 4);
    PutLE(&dib, 8, static_cast<uint32_t>(s.height), 4);
    PutLE(&dib, 12, s.planes, 2);
    PutLE(&dib, 14, s.bitsPerPixel, 2);
    PutLE(&dib, 16, s.compression, 4);
    PutLE(&dib, 20, s.pixels.size(), 4);
    PutLE(&dib, 32, s.colorsUsed, 4);
    if (s.headerSize > 40) {
      for (size_t i = 0; i < s.masks.size(); ++i) PutLE(&dib, 40 + 4 * i, s.masks[i], 4);
    } else {
      for (uint32_t m : s.masks)
        for (int i = 0; i < 4; ++i) dib.push_back(static_cast<uint8_t>(m >> (8 * i)));
    }
  }
  // Stored as blue, green, red, so 0x102030 becomes 30 20 10, plus a zero byte except after a
  // 12-byte header.
  for (uint32_t c : s.palette) {
    dib.push_back(static_cast<uint8_t>(c));
    dib.push_back(static_cast<uint8_t>(c >> 8));
    dib.push_back(static_cast<uint8_t>(c >> 16));
    if (entrySize == 4) dib.push_back(0);
  }
  // Taken before the pixels are added: a 40-byte header with four colours gives 56, stored as 70
  // once the file header is counted.
  size_t bitsOffset = dib.size();
  dib.insert(dib.end(), s.pixels.begin(), s.pixels.end());
  if (!withFileHeader) return dib;
  std::vector<uint8_t> file(14, 0);
  file[0] = 'B';
  file[1] = 'M';
  PutLE(&file, 2, 14 + dib.size(), 4);
  PutLE(&file, 10, 14 + bitsOffset, 4);
  file.insert(file.end(), dib.begin(), dib.end());
  return file;
}
