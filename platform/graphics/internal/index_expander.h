// Palette indices to pixel values through a table of 256 values, for copies from 8-bit
// surfaces. Made once per blit; processors with byte permutes (AVX-512 VBMI) look up 64
// indices in a few instructions, others one index at a time.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/graphics/gdi_types.h"

namespace px {

class IndexExpander {
 public:
  explicit IndexExpander(const uint32_t* table);
  // dst[i] = table[src[i]] for n indices; the rows must not overlap.
  void To32(const BYTE* src, uint32_t* dst, size_t n) const;
  // dst[i] = the low byte of table[src[i]].
  void To8(const BYTE* src, BYTE* dst, size_t n) const;

 private:
  uint32_t m_table[256];
  alignas(64) uint8_t m_planes[4][256];  // byte k of every value, for the permutes
  bool m_bPermute;
};

}  // namespace px
