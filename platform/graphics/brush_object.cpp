// Brushes: solid, hollow and pattern brushes.
#include "platform/graphics/internal/brush_object.h"

#include <cstring>
#include <memory>

#include "platform/graphics/gdi.h"
#include "platform/graphics/internal/bitmap_object.h"

namespace px {

// A null pv returns the size needed, and a buffer smaller than LOGBRUSH returns 0 with nothing
// written.
int BrushObject::GetObjectData(int cb, void* pv) const {
  if (!pv) return int(sizeof(LOGBRUSH));
  if (cb < int(sizeof(LOGBRUSH))) return 0;
  LOGBRUSH lb{m_style, m_color, m_hatch};
  std::memcpy(pv, &lb, sizeof lb);
  return int(sizeof(LOGBRUSH));
}

}  // namespace px

namespace {

// The brush is released to the handle table only after registration succeeds; otherwise the
// unique_ptr frees it on return.
HBRUSH RegisterBrush(std::unique_ptr<px::BrushObject> brush) {
  uintptr_t h = px::RegisterGdiObject(px::HandleType::Brush, brush.get());
  if (!h) return nullptr;
  brush.release();
  return px::ToHandle<HBRUSH>(h);
}

// A private copy of a bitmap's pixels (and colors), so the bitmap may go away.
std::shared_ptr<px::Surface> CopySurface(const px::Surface& source) {
  std::shared_ptr<px::ColorTable> colors;
  // The entries go into a new table, so a later SetDIBColorTable on the original bitmap does not
  // recolor the brush.
  if (source.m_colors) colors = std::make_shared<px::ColorTable>(source.m_colors->Entries());
  auto copy =
      px::Surface::Create(source.m_width, source.m_height, source.m_bpp, true, 4, std::move(colors), source.m_masks);
  if (!copy) return nullptr;
  // Only the bytes that hold pixels are copied, because the two strides may differ: 10 pixels at 1
  // bit take 2 bytes. Row(y) hides whether the source is stored bottom-up.
  size_t rowBytes = size_t(px::Surface::StrideFor(source.m_width, source.m_bpp, 1));
  for (int y = 0; y < source.m_height; ++y) std::memcpy(copy->Row(y), source.Row(y), rowBytes);
  return copy;
}

}  // namespace

HBRUSH CreateSolidBrush(COLORREF color) {
  auto brush = std::make_unique<px::BrushObject>();
  brush->m_style = BS_SOLID;
  brush->m_color = color;
  return RegisterBrush(std::move(brush));
}

HBRUSH CreatePatternBrush(HBITMAP hbm) {
  px::BitmapObject* bitmap = px::LookupBitmap(hbm);
  if (!bitmap) return nullptr;
  auto brush = std::make_unique<px::BrushObject>();
  brush->m_style = BS_PATTERN;
  // The handle is kept as the value GetObjectData reports. Drawing reads the private copy in
  // m_pattern, so later changes to the bitmap's pixels don't show in the brush.
  brush->m_hatch = reinterpret_cast<ULONG_PTR>(hbm);
  brush->m_pattern = CopySurface(*bitmap->m_surface);
  if (!brush->m_pattern) return nullptr;
  return RegisterBrush(std::move(brush));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* plbrush) {
  if (!plbrush) return nullptr;
  switch (plbrush->lbStyle) {
    case BS_SOLID:
      return CreateSolidBrush(plbrush->lbColor);
    case BS_NULL: {
      auto brush = std::make_unique<px::BrushObject>();
      // No color is needed: FromBrush turns this style into a null pattern, for which the blit
      // functions return without drawing.
      brush->m_style = BS_NULL;
      return RegisterBrush(std::move(brush));
    }
    case BS_PATTERN:
      // For this style, lbHatch carries the bitmap handle.
      return CreatePatternBrush(reinterpret_cast<HBITMAP>(plbrush->lbHatch));
    default:
      return nullptr;  // hatched brushes are not supported
  }
}
