// The transparent byte copy of 8-bit pixels, shared by the bitmap layer and the blits (inline:
// the bitmap's pixel code builds without the platform).
#pragma once

#include <cstddef>
#include <cstring>

namespace px {

// d[i] = s[i] where s[i] is not the transparent index (the ranges must not overlap), 16 bytes
// at a time without branches (masks, sprites and noise mix both kinds unpredictably), in
// vectors every compiler maps to the processor's own.
inline void CopyOpaque(unsigned char* __restrict d, const unsigned char* __restrict s, size_t n,
                       unsigned char transparent) {
  typedef unsigned char Bytes __attribute__((vector_size(16)));
  size_t i = 0;
  for (; i + sizeof(Bytes) <= n; i += sizeof(Bytes)) {
    Bytes from, to;
    std::memcpy(&from, s + i, sizeof from);
    std::memcpy(&to, d + i, sizeof to);
    const Bytes take = reinterpret_cast<Bytes>(from != transparent);  // all ones where opaque
    to = (from & take) | (to & ~take);
    std::memcpy(d + i, &to, sizeof to);
  }
  for (; i < n; ++i)
    if (s[i] != transparent) d[i] = s[i];
}

}  // namespace px
