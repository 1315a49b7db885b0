// A copy from a device with an 8-bit cover laid over it, converting only what stays open.
#include <algorithm>
#include <cstring>

#include "platform/graphics/internal/blit_engine.h"
#include "platform/graphics/internal/pixel_converter.h"
#include "platform/graphics/internal/raster_op.h"
#include "platform/graphics/opaque_copy.h"

namespace px {

namespace {

constexpr uint8_t kSrcCopy = 0xCC;

// The cover's pixels of n destination pixels, where they are not the key.
void LayCover(BYTE* out, const BYTE* cover, size_t n, unsigned key) {
  if (key > 255)
    std::memcpy(out, cover, n);
  else
    CopyOpaque(out, cover, n, (unsigned char)key);
}

// The row y of the cover at destination x (surface coordinates).
const BYTE* CoverAt(const BlitSource& cover, int x, int y) {
  return cover.surface->Row(y + cover.yOffset) + (x + cover.xOffset);
}

}  // namespace

bool CaptureUnder(DeviceContext& dc, const RECT& rcDest, const BlitSource& src, const BlitSource& cover, unsigned key) {
  Surface* dst = dc.GetSurface();
  if (!dst || !src.surface || !cover.surface || cover.surface == dst) return false;
  const Surface& over = *cover.surface;
  if (dst->m_bpp != 8 || over.m_bpp != 8 || !dst->StoresValues() || !over.StoresValues()) return false;
  const RECT coverExtent{-cover.xOffset, -cover.yOffset, over.m_width - cover.xOffset, over.m_height - cover.yOffset};
  RECT inCover;
  if (!IntersectRect(&inCover, &rcDest, &coverExtent) || !EqualRect(&inCover, &rcDest)) return false;
  Region area = dc.Clip();
  area.IntersectRect(rcDest);
  if (area.IsEmpty()) return true;

  const Surface& from = *src.surface;
  const PixelConverter conv(from, src.bkRgb, *dst, dc.ColorToValue(dc.m_state.textColor),
                            dc.ColorToValue(dc.m_state.bkColor));
  const bool nearest = conv.GetKind() == PixelConverter::Kind::Nearest && from.m_bpp == 32 && from.StoresValues() &&
                       &from != dst && key <= 255;
  if (!nearest) {
    // Other conversions are cheap or rare: the whole copy, then the cover over it.
    if (key <= 255) BlitRect(dc, rcDest, &src, nullptr, kSrcCopy);
    for (const RECT box : area)
      for (int y = box.top; y < box.bottom; ++y)
        LayCover(dst->Row(y) + box.left, CoverAt(cover, box.left, y), size_t(box.right - box.left), key);
    NoteDrawn(*dst, area.Bounds());
    return true;
  }

  // The source's extent in destination coordinates: outside it only the cover is laid.
  const RECT inSource{-src.xOffset, -src.yOffset, from.m_width - src.xOffset, from.m_height - src.yOffset};
  for (const RECT box : area) {
    for (int y = box.top; y < box.bottom; ++y) {
      BYTE* out = dst->Row(y);
      const int lo = std::clamp(int(inSource.left), int(box.left), int(box.right));
      const int hi = std::clamp(int(inSource.right), lo, int(box.right));
      if (y < inSource.top || y >= inSource.bottom || lo == hi) {
        LayCover(out + box.left, CoverAt(cover, box.left, y), size_t(box.right - box.left), key);
        continue;
      }
      LayCover(out + box.left, CoverAt(cover, box.left, y), size_t(lo - box.left), key);
      const auto* in = reinterpret_cast<const uint32_t*>(from.Row(y + src.yOffset)) + (lo + src.xOffset);
      conv.Map()->LookupRowUnder(in, out + lo, CoverAt(cover, lo, y), uint8_t(key), size_t(hi - lo));
      LayCover(out + hi, CoverAt(cover, hi, y), size_t(box.right - hi), key);
    }
  }
  NoteDrawn(*dst, area.Bounds());
  return true;
}

}  // namespace px
