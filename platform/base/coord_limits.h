// The coordinate range the graphics and window calls accept: +-2^27, as GDI documents.
// Coordinates from callers are clamped here, in one place, before any arithmetic on them,
// so that sums, differences and scaled values never overflow a signed int.
#pragma once

#include <cstdint>

inline constexpr int kPxCoordMax = 1 << 27;
inline constexpr int kPxCoordMin = -(1 << 27);

// Clamps a coordinate (or an intermediate computed in 64 bits) into the accepted range.
constexpr int PxClampCoord(long long value) {
  return value < kPxCoordMin ? kPxCoordMin : value > kPxCoordMax ? kPxCoordMax : static_cast<int>(value);
}
