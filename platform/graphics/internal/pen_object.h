// A pen: style, width and color; drawing uses solid width-1 lines, PS_NULL draws nothing.
#pragma once

#include "platform/graphics/internal/gdi_object.h"

namespace px {

class PenObject : public GdiObject {
 public:
  int GetObjectData(int cb, void* pv) const override;  // LOGPEN

  UINT m_style = PS_SOLID;
  int m_width = 1;
  COLORREF m_color = 0;
};

inline PenObject* LookupPen(HPEN h) { return LookupGdi<PenObject>(h, HandleType::Pen); }

}  // namespace px
