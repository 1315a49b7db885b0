// The stock objects: made on first request, marked stock so DeleteObject leaves them alone.
#include "platform/graphics/internal/stock_objects.h"

#include <memory>
#include <vector>

#include "platform/graphics/gdi.h"
#include "platform/graphics/internal/bitmap_object.h"
#include "platform/graphics/internal/palette_object.h"
#include "platform/graphics/text/font_object.h"

namespace px {

namespace {

// The lookup takes a handle of whatever type and sets the flag on the object itself. A handle it
// finds no object for is returned unchanged, so a null from MakeStock reaches the caller as null.
HGDIOBJ MarkStock(HGDIOBJ h) {
  HandleType type;
  if (void* p = Handles().LookupAny(FromHandle(h), &type)) static_cast<GdiObject*>(p)->m_bStock = true;
  return h;
}

HGDIOBJ MakeBrush(int id) {
  switch (id) {
    case WHITE_BRUSH:
      return CreateSolidBrush(RGB(255, 255, 255));
    case LTGRAY_BRUSH:
      return CreateSolidBrush(RGB(192, 192, 192));
    case GRAY_BRUSH:
      return CreateSolidBrush(RGB(128, 128, 128));
    case DKGRAY_BRUSH:
      return CreateSolidBrush(RGB(64, 64, 64));
    case BLACK_BRUSH:
      return CreateSolidBrush(RGB(0, 0, 0));
    // Only NULL_BRUSH gets here, because MakeStock passes on just the six brush ids.
    default: {
      LOGBRUSH lb{BS_NULL, 0, 0};
      return CreateBrushIndirect(&lb);
    }
  }
}

// LOGPALETTE already contains one PALETTEENTRY, so room for 19 more makes the 20 that
// palNumEntries announces. Change the three numbers together, or the loop writes past the buffer.
HGDIOBJ MakeDefaultPalette() {
  std::vector<BYTE> buffer(sizeof(LOGPALETTE) + 19 * sizeof(PALETTEENTRY));
  auto* lp = reinterpret_cast<LOGPALETTE*>(buffer.data());
  lp->palVersion = 0x300;
  lp->palNumEntries = 20;
  for (int i = 0; i < 20; ++i) lp->palPalEntry[i] = kStaticColors[i];
  return CreatePalette(lp);
}

HGDIOBJ MakeStock(int id) {
  switch (id) {
    case WHITE_BRUSH:
    case LTGRAY_BRUSH:
    case GRAY_BRUSH:
    case DKGRAY_BRUSH:
    case BLACK_BRUSH:
    case NULL_BRUSH:
      return MakeBrush(id);
    case WHITE_PEN:
      return CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
    case BLACK_PEN:
      return CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    case NULL_PEN:
      return CreatePen(PS_NULL, 1, 0);
    case DEFAULT_PALETTE:
      return MakeDefaultPalette();
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT:
    case ANSI_VAR_FONT:
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT:
    case SYSTEM_FIXED_FONT:
    case DEFAULT_GUI_FONT:
      return CreateStockFont(id);
    default:
      return nullptr;
  }
}

}  // namespace

// The static initializer runs once, so each caller gets the same 1 x 1 monochrome bitmap.
HBITMAP StockBitmap() {
  static HBITMAP s_bitmap = [] {
    HBITMAP h = CreateBitmap(1, 1, 1, 1, nullptr);
    MarkStock(h);
    return h;
  }();
  return s_bitmap;
}

}  // namespace px

// Each object is made on its first request and its handle kept, so repeated calls return the same
// one. The range test must come first because i indexes the array. A slot whose creation gave null
// stays empty and is tried again next time.
HGDIOBJ GetStockObject(int i) {
  static HGDIOBJ s_objects[DEFAULT_GUI_FONT + 1] = {};
  if (i < 0 || i > DEFAULT_GUI_FONT || i == 9) return nullptr;
  if (!s_objects[i]) s_objects[i] = px::MarkStock(px::MakeStock(i));
  return s_objects[i];
}
