// The pattern operand (P) of a raster operation on one DC: a solid value, or a pattern
// bitmap tiled from the brush origin and converted to the DC's pixel format.
#pragma once

#include <memory>
#include <vector>

#include "platform/graphics/internal/surface.h"

namespace px {

class BrushObject;
class PenObject;
class DeviceContext;

class BrushPattern {
 public:
  static BrushPattern Solid(uint32_t value);
  // Null brushes and brushes that cannot be drawn give an empty pattern (IsNull()).
  static BrushPattern FromBrush(const DeviceContext& dc, const BrushObject* brush);
  // The pen's color as a solid pattern; PS_NULL (or no pen) gives an empty pattern.
  static BrushPattern FromPen(const DeviceContext& dc, const PenObject* pen);

  bool IsNull() const { return m_bNull; }
  bool IsSolid() const { return !m_pattern; }
  uint32_t SolidValue() const { return m_value; }
  // Values for surface row y, columns x .. x + n - 1.
  void Row(int x, int y, int n, uint32_t* values) const;

 private:
  bool m_bNull = false;
  uint32_t m_value = 0;
  std::shared_ptr<Surface> m_pattern;
  std::vector<uint32_t> m_values;  // the pattern converted, m_width * m_height
  int m_width = 0, m_height = 0;
  int m_xOrigin = 0, m_yOrigin = 0;  // surface position where the pattern's (0, 0) lands
};

}  // namespace px
