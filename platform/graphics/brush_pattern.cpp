/*
 * Turns a brush or pen into pixel values for a DC's surface, which drawing code then fetches row
 * by row. A solid color becomes one value, while FromBrush converts a bitmap pattern whole and Row
 * repeats it as tiles. The values fit the surface and DC colors at the time of the call, so a
 * pattern has to be made again when these change.
 */
#include "platform/graphics/internal/brush_pattern.h"

#include "platform/graphics/internal/brush_object.h"
#include "platform/graphics/internal/device_context.h"
#include "platform/graphics/internal/pixel_converter.h"
#include "platform/graphics/internal/pen_object.h"
#include "platform/graphics/internal/pixel_rows.h"

namespace px {

BrushPattern BrushPattern::Solid(uint32_t value) {
  BrushPattern p;
  p.m_value = value;
  return p;
}

BrushPattern BrushPattern::FromBrush(const DeviceContext& dc, const BrushObject* brush) {
  BrushPattern p;
  const Surface* target = dc.GetSurface();
  if (!brush || !target || brush->m_style == BS_NULL) {
    p.m_bNull = true;
    return p;
  }
  if (brush->m_style != BS_PATTERN || !brush->m_pattern) {
    p.m_value = dc.ColorToValue(brush->m_color);
    return p;
  }
  const Surface& pattern = *brush->m_pattern;
  // Monochrome patterns draw in the DC's text (0) and background (1) colors; on a monochrome
  // DC, pattern pixels of the background color become 1.
  PixelConverter converter(pattern, dc.ResolveRgb(dc.m_state.bkColor), *target, dc.ColorToValue(dc.m_state.textColor),
                           dc.ColorToValue(dc.m_state.bkColor));
  // A set m_pattern is what tells Row to tile; the pixels themselves come from m_values.
  p.m_pattern = brush->m_pattern;
  p.m_width = pattern.m_width;
  p.m_height = pattern.m_height;
  p.m_values.resize(size_t(p.m_width) * size_t(p.m_height));
  for (int y = 0; y < p.m_height; ++y) {
    uint32_t* row = p.m_values.data() + size_t(y) * size_t(p.m_width);
    ReadRow(pattern, 0, y, p.m_width, row);
    converter.ConvertInPlace(row, p.m_width);
  }
  // Both origins are added because Row receives surface coordinates, while the brush origin is
  // relative to the DC.
  p.m_xOrigin = dc.m_origin.x + dc.m_state.brushOrg.x;
  p.m_yOrigin = dc.m_origin.y + dc.m_state.brushOrg.y;
  return p;
}

BrushPattern BrushPattern::FromPen(const DeviceContext& dc, const PenObject* pen) {
  BrushPattern p;
  if (!pen || pen->m_style == PS_NULL || !dc.GetSurface()) {
    p.m_bNull = true;
    return p;
  }
  p.m_value = dc.ColorToValue(pen->m_color);
  return p;
}

void BrushPattern::Row(int x, int y, int n, uint32_t* values) const {
  if (!m_pattern) {
    for (int i = 0; i < n; ++i) values[i] = m_value;
    return;
  }
  // The remainder takes the sign of the dividend, so points before the origin need a correction:
  // with height 8 and a distance of -3, it is -3, and adding 8 gives row 5.
  int py = (y - m_yOrigin) % m_height;
  if (py < 0) py += m_height;
  int px = (x - m_xOrigin) % m_width;
  if (px < 0) px += m_width;
  const uint32_t* row = m_values.data() + size_t(py) * size_t(m_width);
  for (int i = 0; i < n; ++i) {
    values[i] = row[px];
    if (++px == m_width) px = 0;
  }
}

}  // namespace px
