/*
 * Splits color masks into shift and width per channel, accepting only non-empty, separate,
 * unbroken masks that fit a 16-bit or 32-bit pixel.
 */
#include "platform/graphics/internal/channel_masks.h"

#include <bit>

namespace px {

ChannelMasks ChannelMasks::Rgb555() {
  const DWORD masks[3] = {0x7C00, 0x03E0, 0x001F};
  ChannelMasks result;
  FromMasks(masks, 16, &result);
  return result;
}

bool ChannelMasks::FromMasks(const DWORD masks[3], int bpp, ChannelMasks* pOut) {
  if (bpp != 16 && bpp != 32) return false;
  const uint32_t pixelBits = bpp == 32 ? 0xFFFFFFFFu : 0xFFFFu;
  ChannelMasks result;
  uint32_t used = 0;
  for (int i = 0; i < 3; ++i) {
    uint32_t mask = masks[i];
    if (mask == 0 || (mask & ~pixelBits) || (mask & used)) return false;
    int shift = std::countr_zero(mask);
    uint32_t run = mask >> shift;
    // An unbroken run plus one shares no bits with it: 0x03E0 shifts down to 0x1F, and 0x1F & 0x20
    // is 0. A mask of 0x5 gives 5 & 6 = 4 and is refused.
    if ((run & (run + 1)) != 0) return false;  // more than one run of bits
    int bits = std::popcount(mask);
    used |= mask;
    result.m_channels[i] = Channel{mask, shift, bits};
  }
  if (bpp == 32 && masks[0] == 0xFF0000 && masks[1] == 0x00FF00 && masks[2] == 0x0000FF) result = ChannelMasks();
  *pOut = result;
  return true;
}

}  // namespace px
