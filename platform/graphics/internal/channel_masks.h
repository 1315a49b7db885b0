// Where the red, green and blue bits of a 16- or 32-bit pixel sit (the bit-field masks of a
// DIB). Surfaces keep true-color values as 0x00RRGGBB; a surface with masks packs them into
// its own layout when writing and unpacks them when reading.
#pragma once

#include <cstdint>

#include "platform/base/wintypes.h"

namespace px {

class ChannelMasks {
 public:
  // No masks: pixels are stored as 0x00RRGGBB (24 and 32 bits).
  ChannelMasks() = default;
  // 16-bit BI_RGB: five bits each, red highest.
  static ChannelMasks Rgb555();
  // Red, green and blue masks of a bpp-bit pixel. False unless each mask is one run of bits,
  // they do not overlap and they fit the pixel; 8-8-8 in 32 bits gives the mask-free layout.
  static bool FromMasks(const DWORD masks[3], int bpp, ChannelMasks* pOut);

  bool IsPlain() const { return m_channels[0].mask == 0; }
  // A stored pixel to 0x00RRGGBB: each channel's bits become the high bits of its byte.
  uint32_t ToRgb(uint32_t stored) const {
    return (Expand(m_channels[0], stored) << 16) | (Expand(m_channels[1], stored) << 8) | Expand(m_channels[2], stored);
  }
  // 0x00RRGGBB to a stored pixel, keeping the high bits of each channel.
  uint32_t FromRgb(uint32_t rgb) const {
    return Pack(m_channels[0], (rgb >> 16) & 0xFF) | Pack(m_channels[1], (rgb >> 8) & 0xFF) | Pack(m_channels[2], rgb & 0xFF);
  }
  bool operator==(const ChannelMasks& other) const = default;

 private:
  struct Channel {
    uint32_t mask = 0;
    int shift = 0;  // lowest bit of the mask
    int bits = 0;   // width of the mask
    bool operator==(const Channel& other) const = default;
  };
  static uint32_t Expand(const Channel& c, uint32_t stored) {
    uint32_t v = (stored & c.mask) >> c.shift;
    return c.bits >= 8 ? v >> (c.bits - 8) : v << (8 - c.bits);
  }
  static uint32_t Pack(const Channel& c, uint32_t byte) {
    uint32_t v = c.bits >= 8 ? byte << (c.bits - 8) : byte >> (8 - c.bits);
    return (v << c.shift) & c.mask;
  }

  Channel m_channels[3];  // red, green, blue
};

}  // namespace px
