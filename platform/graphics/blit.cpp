// BitBlt, StretchBlt and PatBlt: mapping logical coordinates of both DCs onto their surfaces.
#include "platform/graphics/gdi.h"
#include "platform/graphics/internal/blit_engine.h"
#include "platform/graphics/internal/raster_op.h"

namespace {

// The surface rectangle of a stretch operand: a negative extent mirrors over the pixels
// x + w + 1 .. x.
RECT MirroredRect(const px::DeviceContext& dc, int x, int y, int w, int h) {
  // For x = 10 and w = -4 the left edge is 7 and the width 4, covering pixels 7 to 10. The sum is
  // made in 64 bits and clamped afterwards. The rectangle doesn't record the mirroring, so
  // StretchBlt works out the flips itself.
  int64_t left = w < 0 ? int64_t(x) + w + 1 : x, top = h < 0 ? int64_t(y) + h + 1 : y;
  POINT origin = dc.ToSurfacePoint(PxClampCoord(left), PxClampCoord(top));
  return RECT{origin.x, origin.y, px::AddCoord(origin.x, w < 0 ? -int64_t(w) : w),
              px::AddCoord(origin.y, h < 0 ? -int64_t(h) : h)};
}

// The DC's brush as the pattern operand, converted only when the operation uses it.
px::BrushPattern PatternFor(const px::DeviceContext& dc, uint8_t rop) {
  // A hollow brush gives a null pattern here, and BlitRect and StretchRect then draw nothing.
  // Solid(0) merely fills the argument when the operation ignores it.
  return px::RopUsesPattern(rop) ? px::BrushPattern::FromBrush(dc, dc.Brush()) : px::BrushPattern::Solid(0);
}

// The surface of hdcSrc with (x1, y1) placed on the destination's surface point pt; keep
// holds the surface for the blit's duration.
bool SourceAt(HDC hdcSrc, int x1, int y1, POINT pt, px::BlitSource& source, std::shared_ptr<px::Surface>& keep) {
  px::DeviceContext* src = px::LookupDC(hdcSrc);
  if (!src) return false;
  keep = src->SharedSurface();
  if (!keep) return false;
  POINT ps = src->ToSurfacePoint(x1, y1);
  source.surface = keep.get();
  source.bkRgb = src->ResolveRgb(src->m_state.bkColor);
  // The offsets are added to a destination point to find its source point. If source column 5
  // lands on destination column 100, xOffset is -95, and the engine reads column 100 - 95 = 5.
  source.xOffset = ps.x - pt.x;
  source.yOffset = ps.y - pt.y;
  return true;
}

}  // namespace

BOOL BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1, DWORD rop) {
  px::DeviceContext* dc = px::LookupDC(hdc);
  if (!dc) return FALSE;
  uint8_t r = px::RopIndex(rop);
  int64_t width = cx, height = cy;
  // A negative width moves both origins by the same amount, so the copy isn't mirrored: x = 10
  // with cx = -4 covers 6 to 9, where StretchBlt would cover 7 to 10. The 64-bit width can be
  // negated even for the smallest int.
  if (width < 0) {
    x = PxClampCoord(int64_t(x) + width);
    x1 = PxClampCoord(int64_t(x1) + width);
    width = -width;
  }
  if (height < 0) {
    y = PxClampCoord(int64_t(y) + height);
    y1 = PxClampCoord(int64_t(y1) + height);
    height = -height;
  }
  POINT pt = dc->ToSurfacePoint(x, y);
  RECT rcDest{pt.x, pt.y, px::AddCoord(pt.x, width), px::AddCoord(pt.y, height)};
  px::BlitSource source;
  std::shared_ptr<px::Surface> keepSource;
  // hdcSrc is looked up only if the operation reads a source, so fills may pass a null source DC.
  if (px::RopUsesSource(r) && !SourceAt(hdcSrc, x1, y1, pt, source, keepSource)) return FALSE;
  px::BrushPattern pattern = PatternFor(*dc, r);
  px::BlitRect(*dc, rcDest, px::RopUsesSource(r) ? &source : nullptr, &pattern, r);
  return TRUE;
}

BOOL PxCopyUnderCover(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1, HDC hdcCover, int xCover,
                      int yCover, UINT nKey) {
  px::DeviceContext* dc = px::LookupDC(hdc);
  if (!dc || cx <= 0 || cy <= 0) return FALSE;
  POINT pt = dc->ToSurfacePoint(x, y);
  RECT rcDest{pt.x, pt.y, px::AddCoord(pt.x, cx), px::AddCoord(pt.y, cy)};
  px::BlitSource source, cover;
  std::shared_ptr<px::Surface> keepSource, keepCover;
  // Source and cover are both aligned to the same destination point, so one destination pixel
  // finds its partner in each by adding that operand's offsets.
  if (!SourceAt(hdcSrc, x1, y1, pt, source, keepSource) || !SourceAt(hdcCover, xCover, yCover, pt, cover, keepCover))
    return FALSE;
  return px::CaptureUnder(*dc, rcDest, source, cover, nKey);
}

BOOL StretchBlt(HDC hdcDest, int xDest, int yDest, int wDest, int hDest, HDC hdcSrc, int xSrc, int ySrc, int wSrc,
                int hSrc, DWORD rop) {
  uint8_t r = px::RopIndex(rop);
  // Equal sizes go to BitBlt only when positive, since the two functions place negative extents
  // one pixel apart.
  if (!px::RopUsesSource(r) || (wDest == wSrc && hDest == hSrc && wDest > 0 && hDest > 0))
    return BitBlt(hdcDest, xDest, yDest, wDest, hDest, hdcSrc, xSrc, ySrc, rop);
  px::DeviceContext* dc = px::LookupDC(hdcDest);
  px::DeviceContext* src = px::LookupDC(hdcSrc);
  // Zero extents are refused here, while the sign of each extent is still needed for the flips
  // below.
  if (!dc || !src || wDest == 0 || hDest == 0 || wSrc == 0 || hSrc == 0) return FALSE;
  std::shared_ptr<px::Surface> source = src->SharedSurface();
  if (!source) return FALSE;
  // A negative extent mirrors over the pixels xDest + wDest + 1 .. xDest.
  RECT rcDest = MirroredRect(*dc, xDest, yDest, wDest, hDest);
  RECT rcSrc = MirroredRect(*src, xSrc, ySrc, wSrc, hSrc);
  // Mirroring on both sides cancels out, so an axis is flipped only if exactly one of its extents
  // is negative.
  bool flipX = (wDest < 0) != (wSrc < 0), flipY = (hDest < 0) != (hSrc < 0);
  px::BrushPattern pattern = PatternFor(*dc, r);
  px::StretchRect(*dc, rcDest, *source, src->ResolveRgb(src->m_state.bkColor), rcSrc, flipX, flipY, &pattern, r);
  return TRUE;
}

BOOL PatBlt(HDC hdc, int x, int y, int w, int h, DWORD rop) {
  px::DeviceContext* dc = px::LookupDC(hdc);
  uint8_t r = px::RopIndex(rop);
  if (!dc || px::RopUsesSource(r)) return FALSE;
  // Both corners are mapped and then sorted, so a negative extent fills the pixels before x: x =
  // 10 with w = -4 covers 6 to 9.
  POINT a = dc->ToSurfacePoint(x, y), b = dc->ToSurfacePoint(PxClampCoord(int64_t(x) + w), PxClampCoord(int64_t(y) + h));
  RECT rcDest{PX_MIN(a.x, b.x), PX_MIN(a.y, b.y), PX_MAX(a.x, b.x), PX_MAX(a.y, b.y)};
  px::BrushPattern pattern = PatternFor(*dc, r);
  px::BlitRect(*dc, rcDest, nullptr, &pattern, r);
  return TRUE;
}

BOOL GdiFlush() { return TRUE; }  // drawing is immediate: nothing is batched
