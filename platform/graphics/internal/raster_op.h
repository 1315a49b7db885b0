// Ternary raster operations (the index byte of a rop code: bit P*4 + S*2 + D of the byte is
// the result for those input bits) evaluated bitwise on pixel values, and the binary ones
// (SetROP2) expressed as ternary operations of pen (P) and destination.
#pragma once

#include <cstdint>

namespace px {

inline uint8_t RopIndex(uint32_t rop) { return uint8_t(rop >> 16); }
inline bool RopUsesSource(uint8_t rop) { return ((rop >> 2) ^ rop) & 0x33; }
inline bool RopUsesPattern(uint8_t rop) { return ((rop >> 4) ^ rop) & 0x0F; }
inline bool RopUsesDest(uint8_t rop) { return ((rop >> 1) ^ rop) & 0x55; }

// A binary operation R2_BLACK..R2_WHITE as the ternary operation that ignores the source.
uint8_t Rop2ToRop3(int rop2);

inline uint32_t EvaluateRop3(uint8_t rop, uint32_t p, uint32_t s, uint32_t d) {
  uint32_t r = 0;
  for (int i = 0; i < 8; ++i) {
    if ((rop >> i) & 1) r |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
  }
  return r;
}

// d[i] = rop(p[i], s[i], d[i]); s or p may be null when the operation does not use them.
void ApplyRop3Row(uint8_t rop, uint32_t* d, const uint32_t* s, const uint32_t* p, int n);

}  // namespace px
