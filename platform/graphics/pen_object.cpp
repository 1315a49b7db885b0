// Pens: style, width and color.
#include "platform/graphics/internal/pen_object.h"

#include <cstring>
#include <memory>

#include "platform/graphics/gdi.h"

namespace px {

int PenObject::GetObjectData(int cb, void* pv) const {
  if (!pv) return int(sizeof(LOGPEN));
  if (cb < int(sizeof(LOGPEN))) return 0;
  // LOGPEN carries the width in the x of a POINT; y is unused and set to 0.
  LOGPEN lp{m_style, POINT{m_width, 0}, m_color};
  std::memcpy(pv, &lp, sizeof lp);
  return int(sizeof(LOGPEN));
}

}  // namespace px

HPEN CreatePen(int iStyle, int cWidth, COLORREF color) {
  // Accepts the contiguous range of style constants from PS_SOLID to PS_INSIDEFRAME.
  if (iStyle < PS_SOLID || iStyle > PS_INSIDEFRAME) return nullptr;
  auto pen = std::make_unique<px::PenObject>();
  pen->m_style = UINT(iStyle);
  // Negative widths are stored as 0.
  pen->m_width = cWidth < 0 ? 0 : cWidth;
  pen->m_color = color;
  uintptr_t h = px::RegisterGdiObject(px::HandleType::Pen, pen.get());
  if (!h) return nullptr;
  // Until registration succeeds the unique_ptr owns the pen, so a failure above frees it.
  pen.release();
  return px::ToHandle<HPEN>(h);
}

HPEN CreatePenIndirect(const LOGPEN* plpen) {
  if (!plpen) return nullptr;
  return CreatePen(int(plpen->lopnStyle), plpen->lopnWidth.x, plpen->lopnColor);
}
