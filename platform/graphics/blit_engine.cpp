/*
 * Applies raster operations to a DC's surface inside its clip region. BlitRect fills or copies one
 * to one, StretchRect resamples, and PlotPixels sets separate points; all three report the touched
 * bounds through NoteDrawn. The general path gathers rows of source, pattern and destination
 * values, converts the source to the destination's format, combines them with ApplyRop3Row and
 * writes the result back. Plain copies (operation 0xCC) in BlitRect first try the quicker helpers,
 * which return false to pass the work on. Where source and destination share pixels, a Snapshot is
 * read instead, so output is not taken as input.
 */
#include "platform/graphics/internal/blit_engine.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/graphics/internal/index_expander.h"
#include "platform/graphics/internal/pixel_converter.h"
#include "platform/graphics/internal/pixel_rows.h"
#include "platform/graphics/internal/raster_op.h"

namespace px {

namespace {

// Rows of values for the general path, allocated on first use: copies that take a fast path
// never need them.
struct RowBuffers {
  explicit RowBuffers(size_t n) : width(n) {}
  void Allocate() {
    // A full-size s marks the buffers as allocated, so calling this for each row costs one
    // comparison. The width is that of the clip bounds, which no single box exceeds.
    if (s.size() == width) return;
    s.resize(width), p.resize(width), d.resize(width);
  }
  size_t width;
  std::vector<uint32_t> s, p, d;
};

// A copy of the source area, for blits within one surface whose areas overlap.
std::shared_ptr<Surface> Snapshot(const Surface& src, const RECT& rc) {
  // The copy keeps the depth, color table and masks of the original, so a converter built on it
  // behaves the same. rc must lie inside src, as the rows are copied without clipping.
  auto copy = Surface::Create(rc.right - rc.left, rc.bottom - rc.top, src.m_bpp, true, 4, src.m_colors, src.m_masks);
  if (!copy) return nullptr;
  // This is 0 for depths under 8 bits. Such an area may begin in the middle of a byte, so those
  // rows go through ReadRow and WriteRow as pixel values.
  size_t bytesPerPixel = size_t(src.m_bpp / 8);
  std::vector<uint32_t> row(size_t(copy->m_width));
  for (int y = 0; y < copy->m_height; ++y) {
    if (bytesPerPixel) {
      std::memcpy(copy->Row(y), src.Row(rc.top + y) + size_t(rc.left) * bytesPerPixel,
                  size_t(copy->m_width) * bytesPerPixel);
    } else {
      ReadRow(src, rc.left, rc.top + y, copy->m_width, row.data());
      WriteRow(*copy, 0, y, copy->m_width, row.data());
    }
  }
  return copy;
}

// SRCCOPY runs that need no per-pixel rop: straight copies and the common conversions. in and
// out point at the first source and destination pixel of n pixels (both formats 8 bits or
// more). clearHighByte: 32-bit copies zero the fourth byte. expander: conv's lookup, made when
// the source has 8 bits.
bool CopyRunFast(BYTE* out, int dstBpp, const BYTE* in, int srcBpp, size_t n, const PixelConverter& conv,
                 bool clearHighByte, const IndexExpander* expander) {
  // A false result means that nothing has been written, so the caller can still run the general
  // path on the same pixels.
  switch (conv.GetKind()) {
    case PixelConverter::Kind::Identity:
      // Values that need no conversion can still be stored at different widths, which a byte copy
      // can't handle.
      if (srcBpp != dstBpp) return false;
      if (dstBpp == 32 && clearHighByte) {
        // The screen holds 0x00RRGGBB whatever a DIB keeps in its fourth byte.
        const auto* s = reinterpret_cast<const uint32_t*>(in);
        auto* d = reinterpret_cast<uint32_t*>(out);
        for (size_t i = 0; i < n; ++i) d[i] = s[i] & 0xFFFFFF;
        return true;
      }
      std::memmove(out, in, n * size_t(dstBpp / 8));
      return true;
    case PixelConverter::Kind::Lookup: {
      // The expander exists only if BlitRect built it for this copy; without one, the lookup is
      // left to ConvertInPlace.
      if (srcBpp != 8 || !expander) return false;
      if (dstBpp == 32) {
        expander->To32(in, reinterpret_cast<uint32_t*>(out), n);
        return true;
      }
      if (dstBpp == 8) {
        expander->To8(in, out, n);
        return true;
      }
      return false;
    }
    case PixelConverter::Kind::Nearest: {
      if (srcBpp != 32 || dstBpp != 8) return false;
      conv.Map()->LookupRow(reinterpret_cast<const uint32_t*>(in), out, n);
      return true;
    }
    default:
      return false;
  }
}

bool CopyRowFast(Surface& dst, int x, int y, int n, const Surface& src, int sx, int sy, const PixelConverter& conv,
                 const IndexExpander* expander) {
  // Pixels under 8 bits have no byte address of their own, so the pointer arithmetic below would
  // not work for them.
  if (src.m_bpp < 8 || dst.m_bpp < 8 || !src.StoresValues() || !dst.StoresValues()) return false;
  return CopyRunFast(dst.Row(y) + size_t(x) * size_t(dst.m_bpp / 8), dst.m_bpp,
                     src.Row(sy) + size_t(sx) * size_t(src.m_bpp / 8), src.m_bpp, size_t(n), conv, dst.m_bScreen,
                     expander);
}

// Identical formats over whole rows of both surfaces lie in one block of memory each: one copy.
bool CopyWholeRows(Surface& dst, const RECT& box, const Surface& src, const BlitSource& source,
                   const PixelConverter& conv) {
  // One block copy is right only if the rows follow each other identically in both surfaces: same
  // stride, same direction, full width and no horizontal shift. The screen is left out because its
  // 32-bit copies clear the fourth byte. Depths under 8 bits are fine, since whole rows begin on
  // byte boundaries.
  if (conv.GetKind() != PixelConverter::Kind::Identity || dst.m_bScreen || src.m_bpp != dst.m_bpp ||
      src.m_masks != dst.m_masks || src.m_stride != dst.m_stride ||
      src.m_bTopDown != dst.m_bTopDown || box.left != 0 || box.right != dst.m_width || source.xOffset != 0 ||
      src.m_width != dst.m_width)
    return false;
  size_t rows = size_t(box.bottom - box.top);
  // The copy must start at the row with the lowest address. In a bottom-up surface that is the
  // last row of the box: for rows 2 to 4 it is row 4.
  const BYTE* from = src.Row(src.m_bTopDown ? box.top + source.yOffset : box.bottom - 1 + source.yOffset);
  BYTE* to = dst.Row(dst.m_bTopDown ? box.top : box.bottom - 1);
  std::memmove(to, from, rows * size_t(dst.m_stride));  // row padding included
  return true;
}

// Identical formats of 8 bits or more into a box of rows (the screen's masked 32-bit copies
// aside): one copy per row, with nothing decided per row. The areas never overlap (a blit
// within one surface reads a snapshot when they would).
bool CopyBoxRows(Surface& dst, const RECT& box, const Surface& src, const BlitSource& source,
                 const PixelConverter& conv) {
  // A 32-bit screen is refused because memcpy would carry over the source's fourth byte;
  // CopyRunFast masks it instead.
  if (conv.GetKind() != PixelConverter::Kind::Identity || src.m_bpp != dst.m_bpp || src.m_masks != dst.m_masks ||
      dst.m_bpp < 8 || (dst.m_bScreen && dst.m_bpp == 32))
    return false;
  const size_t bytesPerPixel = size_t(dst.m_bpp / 8), n = size_t(box.right - box.left) * bytesPerPixel;
  const size_t xDst = size_t(box.left) * bytesPerPixel, xSrc = size_t(box.left + source.xOffset) * bytesPerPixel;
  for (int y = box.top; y < box.bottom; ++y) std::memcpy(dst.Row(y) + xDst, src.Row(y + source.yOffset) + xSrc, n);
  return true;
}

}  // namespace

void BlitRect(DeviceContext& dc, const RECT& rcDest, const BlitSource* src, const BrushPattern* pattern, uint8_t rop) {
  Surface* dst = dc.GetSurface();
  if (!dst) return;
  bool usesSource = RopUsesSource(rop), usesPattern = RopUsesPattern(rop), usesDest = RopUsesDest(rop);
  if (usesSource && (!src || !src->surface)) return;
  if (usesPattern && (!pattern || pattern->IsNull())) return;
  Region area = dc.Clip();
  area.IntersectRect(rcDest);
  BlitSource source;
  if (usesSource) {
    source = *src;
    // This is the source's extent in destination coordinates. With xOffset -95 and a source 50
    // wide, columns 95 to 144 remain. Destination pixels without a source pixel are left
    // untouched, and later reads need no range checks.
    area.IntersectRect(RECT{-source.xOffset, -source.yOffset, source.surface->m_width - source.xOffset,
                            source.surface->m_height - source.yOffset});
  }
  if (area.IsEmpty()) return;
  RECT bounds = area.Bounds();

  std::shared_ptr<Surface> snapshot;
  // The test uses the bounds of the whole area, not single boxes, because drawing one box could
  // overwrite pixels that a later box reads.
  if (usesSource && source.surface == dst) {
    RECT rcSource{bounds.left + source.xOffset, bounds.top + source.yOffset, bounds.right + source.xOffset,
                  bounds.bottom + source.yOffset};
    RECT overlap;
    if (IntersectRect(&overlap, &rcSource, &bounds)) {
      snapshot = Snapshot(*dst, rcSource);
      if (!snapshot) return;
      source.surface = snapshot.get();
      // The snapshot begins at the bounds' corner, so the offsets are rebased: with bounds.left at
      // 30, destination column 30 reads snapshot column 0.
      source.xOffset = -bounds.left;
      source.yOffset = -bounds.top;
    }
  }

  uint32_t textValue = dc.ColorToValue(dc.m_state.textColor), bkValue = dc.ColorToValue(dc.m_state.bkColor);
  // Without a source the destination stands in, just so that the converter can be built; its
  // conversion is then not used.
  const Surface& srcSurface = usesSource ? *source.surface : *dst;
  PixelConverter conv(srcSurface, source.bkRgb, *dst, textValue, bkValue);
  // Operations 0x00, 0xFF and 0xF0 (black, white and pattern copy) give one value for all pixels
  // when the pattern is solid, so rows can be filled without operand buffers.
  bool solidFill = !usesSource && !usesDest && (rop == 0x00 || rop == 0xFF || (rop == 0xF0 && pattern->IsSolid()));
  uint32_t fillValue = rop == 0x00 ? 0 : (rop == 0xFF ? 0xFFFFFFFFu : (pattern ? pattern->SolidValue() : 0));

  std::optional<IndexExpander> expander;
  // Built once per blit, since the lookup table is the same for all rows, and only for 8-bit
  // sources in a plain copy, where CopyRunFast can use it.
  if (rop == 0xCC && conv.GetKind() == PixelConverter::Kind::Lookup && srcSurface.m_bpp == 8) expander.emplace(conv.Table());

  RowBuffers rows(solidFill ? 0 : size_t(bounds.right - bounds.left));
  for (const RECT box : area) {
    int n = box.right - box.left;
    // The cheapest way comes first: one block, then one memcpy per row. If both decline, each row
    // below tries CopyRowFast before the general path.
    if (rop == 0xCC && (CopyWholeRows(*dst, box, srcSurface, source, conv) || CopyBoxRows(*dst, box, srcSurface, source, conv)))
      continue;
    for (int y = box.top; y < box.bottom; ++y) {
      if (solidFill) {
        FillRow(*dst, box.left, y, n, fillValue & dst->ValueMask());
        continue;
      }
      int sx = box.left + source.xOffset, sy = y + source.yOffset;
      if (rop == 0xCC && CopyRowFast(*dst, box.left, y, n, srcSurface, sx, sy, conv, expander ? &*expander : nullptr)) continue;
      rows.Allocate();
      if (usesSource) {
        ReadRow(srcSurface, sx, sy, n, rows.s.data());
        // The source must be in destination values before the operation, because ApplyRop3Row
        // combines the operands bit by bit.
        conv.ConvertInPlace(rows.s.data(), n);
      }
      if (usesPattern) pattern->Row(box.left, y, n, rows.p.data());
      // Skipped when the operation ignores the destination; rows.d then holds old contents that
      // don't affect the result.
      if (usesDest) ReadRow(*dst, box.left, y, n, rows.d.data());
      ApplyRop3Row(rop, rows.d.data(), rows.s.data(), rows.p.data(), n);
      WriteRow(*dst, box.left, y, n, rows.d.data());
    }
  }
  NoteDrawn(*dst, bounds);
}

// Unlike BlitRect, this does not clip to the source. Destination pixels that map outside it are
// marked -1 and keep their old contents.
void StretchRect(DeviceContext& dc, const RECT& rcDest, const Surface& src, uint32_t srcBkRgb, const RECT& rcSrc,
                 bool flipX, bool flipY, const BrushPattern* pattern, uint8_t rop) {
  Surface* dst = dc.GetSurface();
  int wDest = rcDest.right - rcDest.left, hDest = rcDest.bottom - rcDest.top;
  int wSrc = rcSrc.right - rcSrc.left, hSrc = rcSrc.bottom - rcSrc.top;
  if (!dst || wDest <= 0 || hDest <= 0 || wSrc <= 0 || hSrc <= 0) return;
  if (RopUsesPattern(rop) && (!pattern || pattern->IsNull())) return;
  Region area = dc.Clip();
  area.IntersectRect(rcDest);
  if (area.IsEmpty()) return;

  RECT bounds = area.Bounds();
  // Source column and row of each visible destination column and row (pixel centres); -1
  // where that falls outside the source.
  auto mapAxis = [](int from, int to, int destStart, int nDest, int srcStart, int nSrc, bool flip, int srcLimit) {
    std::vector<int> map(static_cast<size_t>(to - from));
    for (int d = from; d < to; ++d) {
      int64_t i = d - destStart;
      // Centre sampling in whole numbers: 2 source pixels over 4 destination pixels give offsets
      // 0, 0, 1, 1, and 4 over 2 give 1 and 3. A flip counts back from the last source pixel, so
      // the first case becomes 1, 1, 0, 0.
      int64_t offset = ((2 * i + 1) * nSrc) / (int64_t(2) * nDest);
      int64_t s = flip ? srcStart + nSrc - 1 - offset : srcStart + offset;
      map[size_t(d - from)] = (s >= 0 && s < srcLimit) ? int(s) : -1;
    }
    return map;
  };
  std::vector<int> cols = mapAxis(bounds.left, bounds.right, rcDest.left, wDest, rcSrc.left, wSrc, flipX, src.m_width);
  std::vector<int> srcRows =
      mapAxis(bounds.top, bounds.bottom, rcDest.top, hDest, rcSrc.top, hSrc, flipY, src.m_height);

  // Reading through a snapshot keeps a stretch within one surface from reading its own output.
  std::shared_ptr<Surface> snapshot;
  const Surface* source = &src;
  if (&src == dst) {
    // The whole surface is copied, so the source columns and rows already computed stay valid
    // without rebasing.
    snapshot = Snapshot(src, RECT{0, 0, src.m_width, src.m_height});
    if (!snapshot) return;
    source = snapshot.get();
  }
  PixelConverter conv(*source, srcBkRgb, *dst, dc.ColorToValue(dc.m_state.textColor),
                      dc.ColorToValue(dc.m_state.bkColor));
  RowBuffers rows(size_t(bounds.right - bounds.left));
  rows.Allocate();
  std::vector<uint32_t> original(rows.d.size());
  for (const RECT box : area) {
    int n = box.right - box.left;
    for (int y = box.top; y < box.bottom; ++y) {
      int sy = srcRows[size_t(y - bounds.top)];
      if (sy < 0) continue;
      bool anyOutside = false;
      for (int i = 0; i < n; ++i) {
        int sx = cols[size_t(box.left + i - bounds.left)];
        if (sx < 0) anyOutside = true;
        // The 0 is a placeholder: the result for this pixel is replaced by its original value
        // after the operation.
        rows.s[size_t(i)] = sx < 0 ? 0 : conv.Convert(ReadPixel(*source, sx, sy));
      }
      if (pattern) pattern->Row(box.left, y, n, rows.p.data());
      // Read for every operation, because columns outside the source must be written back
      // unchanged.
      ReadRow(*dst, box.left, y, n, rows.d.data());
      // Saved now because ApplyRop3Row overwrites rows.d with its result.
      if (anyOutside) std::copy_n(rows.d.begin(), n, original.begin());
      ApplyRop3Row(rop, rows.d.data(), rows.s.data(), rows.p.data(), n);
      if (anyOutside) {
        for (int i = 0; i < n; ++i) {
          if (cols[size_t(box.left + i - bounds.left)] < 0) rows.d[size_t(i)] = original[size_t(i)];
        }
      }
      WriteRow(*dst, box.left, y, n, rows.d.data());
    }
  }
  NoteDrawn(*dst, bounds);
}

// Points are in surface coordinates. The operation must not use a source, as the source row passed
// on is null.
void PlotPixels(DeviceContext& dc, const POINT* points, size_t count, const BrushPattern& pattern, uint8_t rop) {
  Surface* dst = dc.GetSurface();
  if (!dst || count == 0 || pattern.IsNull()) return;
  const Region& clip = dc.Clip();
  RECT drawn{0, 0, 0, 0};
  bool any = false;
  for (size_t i = 0; i < count; ++i) {
    POINT pt = points[i];
    if (!clip.Contains(pt.x, pt.y)) continue;
    uint32_t p;
    pattern.Row(pt.x, pt.y, 1, &p);
    uint32_t d = ReadPixel(*dst, pt.x, pt.y);
    ApplyRop3Row(rop, &d, nullptr, &p, 1);
    WritePixel(*dst, pt.x, pt.y, d & dst->ValueMask());
    // The reported area is the bounding box of the plotted points, so two distant points also
    // report the space between them. If all points are clipped, nothing is reported.
    RECT one{pt.x, pt.y, pt.x + 1, pt.y + 1};
    if (!any) drawn = one;
    else UnionRect(&drawn, &drawn, &one);
    any = true;
  }
  if (any) NoteDrawn(*dst, drawn);
}

}  // namespace px
