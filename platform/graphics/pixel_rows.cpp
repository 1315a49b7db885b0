#include "platform/graphics/internal/pixel_rows.h"

#include <cstring>

namespace px {

void ReadRow(const Surface& s, int x, int y, int n, uint32_t* values) {
  const BYTE* row = s.Row(y);
  switch (s.m_bpp) {
    case 32: {
      const BYTE* p = row + size_t(x) * 4;
      for (int i = 0; i < n; ++i, p += 4) {
        uint32_t v;
        std::memcpy(&v, p, 4);
        values[i] = v & 0xFFFFFF;
      }
      break;
    }
    case 24: {
      const BYTE* p = row + size_t(x) * 3;
      for (int i = 0; i < n; ++i, p += 3) values[i] = (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
      break;
    }
    case 8: {
      const BYTE* p = row + x;
      for (int i = 0; i < n; ++i) values[i] = p[i];
      break;
    }
    default:
      for (int i = 0; i < n; ++i) values[i] = ReadPixel(s, x + i, y);
      break;
  }
}

void WriteRow(Surface& s, int x, int y, int n, const uint32_t* values) {
  BYTE* row = s.Row(y);
  switch (s.m_bpp) {
    case 32: {
      BYTE* p = row + size_t(x) * 4;
      for (int i = 0; i < n; ++i, p += 4) {
        uint32_t v = values[i] & 0xFFFFFF;
        std::memcpy(p, &v, 4);
      }
      break;
    }
    case 24: {
      BYTE* p = row + size_t(x) * 3;
      for (int i = 0; i < n; ++i, p += 3) {
        p[0] = BYTE(values[i]);
        p[1] = BYTE(values[i] >> 8);
        p[2] = BYTE(values[i] >> 16);
      }
      break;
    }
    case 8: {
      BYTE* p = row + x;
      for (int i = 0; i < n; ++i) p[i] = BYTE(values[i]);
      break;
    }
    default:
      for (int i = 0; i < n; ++i) WritePixel(s, x + i, y, values[i]);
      break;
  }
}

void FillRow(Surface& s, int x, int y, int n, uint32_t value) {
  BYTE* row = s.Row(y);
  switch (s.m_bpp) {
    case 32: {
      uint32_t v = value & 0xFFFFFF;
      auto* p = reinterpret_cast<uint32_t*>(row) + x;  // 32-bit rows are 4-byte aligned
      for (int i = 0; i < n; ++i) p[i] = v;
      break;
    }
    case 8:
      std::memset(row + x, int(value & 0xFF), size_t(n));
      break;
    default:
      for (int i = 0; i < n; ++i) WritePixel(s, x + i, y, value);
      break;
  }
}

}  // namespace px
