// Rectangle fills with a brush and inversions: FillRect, FrameRect, InvertRect,
// DrawFocusRect, and the mask painting text output uses.
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/graphics/gdi.h"
#include "platform/graphics/internal/blit_engine.h"
#include "platform/graphics/internal/brush_object.h"
#include "platform/graphics/internal/pixel_rows.h"
#include "platform/graphics/screen.h"
#include "platform/graphics/system_metrics.h"

namespace {

// FillRect and friends also take a system color index plus one in place of a brush.
px::BrushObject* BrushFromArgument(HBRUSH hbr) {
  // Values from 1 up to the last system color index plus one are read as colors; the offset keeps
  // index 0 apart from a null handle. The value 16, for example, selects system color 15. Zero and
  // real handles go to the lookup unchanged.
  uintptr_t value = reinterpret_cast<uintptr_t>(hbr);
  if (value >= 1 && value <= COLOR_GRADIENTINACTIVECAPTION + 1) hbr = GetSysColorBrush(int(value - 1));
  return px::LookupBrush(hbr);
}

// Expects surface coordinates. Empty and inverted rectangles are dropped here, so FillRect and
// FrameRect can pass strips that have collapsed to nothing.
void PaintSurfaceRect(px::DeviceContext& dc, const RECT& rc, const px::BrushPattern& pattern, uint8_t rop) {
  if (rc.right > rc.left && rc.bottom > rc.top) px::BlitRect(dc, rc, nullptr, &pattern, rop);
}

// dst[i] = value wherever mask[i] != 0, eight bytes at a time and without branches (mask
// bytes change too often to predict).
void PaintMaskedBytes(BYTE* dst, const BYTE* mask, int n, BYTE value) {
  constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL, kOnes = 0x0101010101010101ULL;
  // The multiplication copies the byte into all eight lanes: 0x2A becomes 0x2A2A2A2A2A2A2A2A.
  const uint64_t values = kOnes * value;
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t m, d;
    // memcpy because rows and masks may start at any address, where a direct 64-bit access would
    // need alignment.
    std::memcpy(&m, mask + i, 8);
    if (m == 0) continue;
    // The top bit of each byte: whether that mask byte is nonzero; then spread to all 8 bits.
    const uint64_t set = (((m & kLow7) + kLow7) | m) & ~kLow7;
    // Each lane of set is 0x80 or 0, so the shift leaves 1 or 0 and the product 0xFF or 0, with no
    // carry between lanes. A mask byte 0x03 gives 0x03 + 0x7F = 0x82, top bit set; 0x00 gives
    // 0x7F, top bit clear.
    const uint64_t select = (set >> 7) * 0xFF;
    std::memcpy(&d, dst + i, 8);
    d = (d & ~select) | (values & select);
    std::memcpy(dst + i, &d, 8);
  }
  // The last n % 8 bytes; writing a whole word here would run past the span.
  for (; i < n; ++i)
    if (mask[i]) dst[i] = value;
}

// Both codes are the operation byte, bits 16 to 23, of the matching raster operation: PATCOPY
// 0x00F00021 and DSTINVERT 0x00550009.
constexpr uint8_t kPatCopy = 0xF0;
constexpr uint8_t kDstInvert = 0x55;

}  // namespace

// Returns 0 only when the DC, rectangle or brush is missing; an empty rectangle paints nothing and
// still returns 1.
int FillRect(HDC hDC, const RECT* lprc, HBRUSH hbr) {
  px::DeviceContext* dc = px::LookupDC(hDC);
  px::BrushObject* brush = BrushFromArgument(hbr);
  if (!dc || !lprc || !brush) return 0;
  px::BrushPattern pattern = px::BrushPattern::FromBrush(*dc, brush);
  PaintSurfaceRect(*dc, dc->ToSurface(*lprc), pattern, kPatCopy);
  return 1;
}

// Draws a border one pixel thick. The top and bottom strips take the full width and the sides only
// the rows between: for (0,0,10,5) that is rows 0 and 4, then rows 1 to 3. With a height of 1 the
// side strips are inverted and PaintSurfaceRect drops them.
int FrameRect(HDC hDC, const RECT* lprc, HBRUSH hbr) {
  px::DeviceContext* dc = px::LookupDC(hDC);
  px::BrushObject* brush = BrushFromArgument(hbr);
  if (!dc || !lprc || !brush) return 0;
  RECT rc = dc->ToSurface(*lprc);
  if (rc.right <= rc.left || rc.bottom <= rc.top) return 1;
  px::BrushPattern pattern = px::BrushPattern::FromBrush(*dc, brush);
  PaintSurfaceRect(*dc, RECT{rc.left, rc.top, rc.right, rc.top + 1}, pattern, kPatCopy);
  PaintSurfaceRect(*dc, RECT{rc.left, rc.bottom - 1, rc.right, rc.bottom}, pattern, kPatCopy);
  PaintSurfaceRect(*dc, RECT{rc.left, rc.top + 1, rc.left + 1, rc.bottom - 1}, pattern, kPatCopy);
  PaintSurfaceRect(*dc, RECT{rc.right - 1, rc.top + 1, rc.right, rc.bottom - 1}, pattern, kPatCopy);
  return 1;
}

// The operation reads only the destination, so no source or pattern is passed, and a second
// identical call restores the pixels.
BOOL InvertRect(HDC hDC, const RECT* lprc) {
  px::DeviceContext* dc = px::LookupDC(hDC);
  if (!dc || !lprc) return FALSE;
  px::BlitRect(*dc, dc->ToSurface(*lprc), nullptr, nullptr, kDstInvert);
  return TRUE;
}

BOOL DrawFocusRect(HDC hDC, const RECT* lprc) {
  px::DeviceContext* dc = px::LookupDC(hDC);
  if (!dc || !lprc) return FALSE;
  RECT rc = dc->ToSurface(*lprc);
  if (rc.right <= rc.left || rc.bottom <= rc.top) return TRUE;
  // Every other pixel of the border, inverted: drawing it twice restores the pixels.
  // Only the part of the border inside the clip's bounds is walked.
  RECT bounds = dc->Clip().Bounds();
  int xFrom = PX_MAX(rc.left, bounds.left), xTo = PX_MIN(rc.right, bounds.right);
  // The rows exclude top and bottom, which the horizontal loop covers. A corner listed twice would
  // be inverted twice and so come out unchanged.
  int yFrom = PX_MAX(rc.top + 1, bounds.top), yTo = PX_MIN(rc.bottom - 1, bounds.bottom);
  std::vector<POINT> dots;
  auto dot = [&](int x, int y) {
    // The parity comes from the surface coordinates, not from the loop start, so clipping does not
    // shift the dots between two calls.
    if (((x + y) & 1) == 0) dots.push_back(POINT{x, y});
  };
  for (int x = xFrom; x < xTo; ++x) {
    dot(x, rc.top);
    // A border one row high has the same top and bottom row; without this test its dots would
    // cancel out. The column test below does the same for a width of 1.
    if (rc.bottom - 1 > rc.top) dot(x, rc.bottom - 1);
  }
  for (int y = yFrom; y < yTo; ++y) {
    dot(rc.left, y);
    if (rc.right - 1 > rc.left) dot(rc.right - 1, y);
  }
  // The solid pattern is only a filler argument: inversion ignores its value.
  px::PlotPixels(*dc, dots.data(), dots.size(), px::BrushPattern::Solid(0), kDstInvert);
  return TRUE;
}

BOOL PxPaintMask(HDC hdc, int x, int y, int cx, int cy, const BYTE* mask, int maskStride, COLORREF color) {
  const PxMaskPiece piece{x, y, cx, cy, mask, maskStride};
  return PxPaintMasks(hdc, &piece, 1, color);
}

// Checks every piece before painting any, so FALSE means nothing was drawn. Each valid piece is
// then moved to surface coordinates, cut by each clip rectangle and painted where its mask is
// nonzero.
BOOL PxPaintMasks(HDC hdc, const PxMaskPiece* pieces, size_t count, COLORREF color) {
  px::DeviceContext* dc = px::LookupDC(hdc);
  if (!dc || (count > 0 && !pieces)) return FALSE;
  for (size_t i = 0; i < count; ++i) {
    const PxMaskPiece& p = pieces[i];
    // A piece with no area may have a null mask; otherwise the stride must cover a full row.
    if (p.cx < 0 || p.cy < 0 || (p.cx > 0 && p.cy > 0 && (!p.mask || p.maskStride < p.cx))) return FALSE;
  }
  px::Surface* surface = dc->GetSurface();
  if (!surface) return TRUE;
  const px::Region& clip = dc->Clip();
  const uint32_t value = dc->ColorToValue(color);
  const bool bByteValues = surface->m_bpp == 8 && surface->StoresValues();
  for (size_t i = 0; i < count; ++i) {
    const PxMaskPiece& p = pieces[i];
    if (p.cx == 0 || p.cy == 0) continue;
    const POINT origin = dc->ToSurfacePoint(p.x, p.y);
    const RECT rcPiece{origin.x, origin.y, px::AddCoord(origin.x, p.cx), px::AddCoord(origin.y, p.cy)};
    RECT painted{0, 0, 0, 0};
    bool bPainted = false;
    for (const RECT clipBox : clip) {
      // Plain rectangle arithmetic: this runs for every glyph of every text.
      const RECT box{PX_MAX(clipBox.left, rcPiece.left), PX_MAX(clipBox.top, rcPiece.top),
                     PX_MIN(clipBox.right, rcPiece.right), PX_MIN(clipBox.bottom, rcPiece.bottom)};
      if (box.left >= box.right || box.top >= box.bottom) continue;
      // Grows to the bounding box of all clipped parts, so a piece is reported drawn once, however
      // many clip rectangles it crosses.
      painted = bPainted ? RECT{PX_MIN(painted.left, box.left), PX_MIN(painted.top, box.top),
                                PX_MAX(painted.right, box.right), PX_MAX(painted.bottom, box.bottom)}
                         : box;
      bPainted = true;
      for (int yy = box.top; yy < box.bottom; ++yy) {
        // yy is never above origin.y, since box lies inside rcPiece, so the row offset cannot go
        // negative. The size_t product avoids int overflow.
        const BYTE* maskRow = p.mask + size_t(yy - origin.y) * size_t(p.maskStride);
        if (bByteValues) {
          PaintMaskedBytes(surface->Row(yy) + box.left, maskRow + (box.left - origin.x), box.right - box.left,
                           BYTE(value));
          continue;
        }
        // Each run of set mask bytes is filled as one span.
        for (int xx = box.left; xx < box.right;) {
          if (!maskRow[xx - origin.x]) {
            ++xx;
            continue;
          }
          int xEnd = xx + 1;
          while (xEnd < box.right && maskRow[xEnd - origin.x]) ++xEnd;
          // Mask bytes 0,1,1,0,1 give two spans: two pixels from offset 1 and one from offset 4.
          px::FillRow(*surface, xx, yy, xEnd - xx, value);
          xx = xEnd;
        }
      }
    }
    if (bPainted) px::NoteDrawn(*surface, painted);
  }
  return TRUE;
}
