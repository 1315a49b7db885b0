#include "platform/graphics/internal/raster_op.h"

namespace px {

uint8_t Rop2ToRop3(int rop2) {
  unsigned table = unsigned(rop2 - 1) & 15;  // bit P*2 + D
  uint8_t rop = 0;
  for (int i = 0; i < 8; ++i) {
    int p = (i >> 2) & 1, d = i & 1;
    if ((table >> (p * 2 + d)) & 1) rop = uint8_t(rop | (1 << i));
  }
  return rop;
}

void ApplyRop3Row(uint8_t rop, uint32_t* d, const uint32_t* s, const uint32_t* p, int n) {
  switch (rop) {
    case 0x00:  // BLACKNESS
      for (int i = 0; i < n; ++i) d[i] = 0;
      return;
    case 0xFF:  // WHITENESS
      for (int i = 0; i < n; ++i) d[i] = 0xFFFFFFFFu;
      return;
    case 0xCC:  // SRCCOPY
      for (int i = 0; i < n; ++i) d[i] = s[i];
      return;
    case 0xEE:  // SRCPAINT
      for (int i = 0; i < n; ++i) d[i] |= s[i];
      return;
    case 0x88:  // SRCAND
      for (int i = 0; i < n; ++i) d[i] &= s[i];
      return;
    case 0x66:  // SRCINVERT
      for (int i = 0; i < n; ++i) d[i] ^= s[i];
      return;
    case 0x22:  // DSna: clear where the source is set (mask cut-outs)
      for (int i = 0; i < n; ++i) d[i] &= ~s[i];
      return;
    case 0x33:  // NOTSRCCOPY
      for (int i = 0; i < n; ++i) d[i] = ~s[i];
      return;
    case 0xF0:  // PATCOPY
      for (int i = 0; i < n; ++i) d[i] = p[i];
      return;
    case 0x5A:  // PATINVERT
      for (int i = 0; i < n; ++i) d[i] ^= p[i];
      return;
    case 0x55:  // DSTINVERT
      for (int i = 0; i < n; ++i) d[i] = ~d[i];
      return;
    case 0xB8:  // PSDPxax: the destination where the source is set, else the pattern
      for (int i = 0; i < n; ++i) d[i] = (d[i] & s[i]) | (p[i] & ~s[i]);
      return;
    case 0xE2:  // DSPDxax: the pattern where the source is set, else the destination
      for (int i = 0; i < n; ++i) d[i] = (p[i] & s[i]) | (d[i] & ~s[i]);
      return;
    default: {
      static const uint32_t kZero = 0;
      bool usesS = RopUsesSource(rop), usesP = RopUsesPattern(rop);
      for (int i = 0; i < n; ++i) {
        d[i] = EvaluateRop3(rop, usesP ? p[i] : kZero, usesS ? s[i] : kZero, d[i]);
      }
      return;
    }
  }
}

}  // namespace px
