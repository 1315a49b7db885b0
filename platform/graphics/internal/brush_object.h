// A brush: a solid color, nothing (hollow) or an 8x8-style pattern bitmap copied at creation.
#pragma once

#include <memory>

#include "platform/graphics/internal/gdi_object.h"
#include "platform/graphics/internal/surface.h"

namespace px {

class BrushObject : public GdiObject {
 public:
  int GetObjectData(int cb, void* pv) const override;  // LOGBRUSH

  UINT m_style = BS_SOLID;
  COLORREF m_color = 0;
  ULONG_PTR m_hatch = 0;
  std::shared_ptr<Surface> m_pattern;  // BS_PATTERN: a private copy of the bitmap's pixels
};

inline BrushObject* LookupBrush(HBRUSH h) { return LookupGdi<BrushObject>(h, HandleType::Brush); }

}  // namespace px
