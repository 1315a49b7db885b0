/*
 * Paints a laid-out text run in the DC's text color. PaintTextRun reduces each glyph's cached mask
 * to the visible part, sends all pieces to the DC in one call and then adds underline and
 * strikeout bars as solid masks. Positions are computed in 64 bits and brought into the coordinate
 * range only when a rectangle is formed. The rectangle helpers at the end also serve the text
 * output functions for backgrounds.
 */
#include "platform/graphics/text/text_painter.h"

#include "platform/base/coord_limits.h"
#include "platform/graphics/gdi.h"
#include "platform/graphics/screen.h"

namespace px {

namespace {

// Paints a solid bar of the text color, clipped.
void PaintBar(HDC hdc, const RECT& bar, const RECT& clip, COLORREF color, std::vector<BYTE>* scratch) {
  RECT visible;
  if (!IntersectRect(&visible, &bar, &clip)) return;
  int cx = visible.right - visible.left;
  int cy = visible.bottom - visible.top;
  // Clipping comes first, so the buffer covers only the visible part of a bar, however long the
  // run is. The caller's vector is reused from bar to bar.
  scratch->assign(static_cast<size_t>(cx) * cy, 0xFF);
  PxPaintMask(hdc, visible.left, visible.top, cx, cy, scratch->data(), cx, color);
}

}  // namespace

BOOL PaintTextRun(HDC hdc, const TextRun& run, int64_t left, int64_t top, const RECT* pClip,
                  const std::vector<size_t>& underlined) {
  RECT clip;
  int kind = GetClipBox(hdc, &clip);
  if (kind == ERROR) return FALSE;
  // Nothing visible counts as success; only a failed clip query returns FALSE.
  if (kind == NULLREGION) return TRUE;
  if (pClip != nullptr && !IntersectRect(&clip, &clip, pClip)) return TRUE;

  FontObject* font = run.Font();
  const TEXTMETRIC& tm = font->Metrics();
  COLORREF color = GetTextColor(hdc);
  int64_t baseline = top + tm.tmAscent;
  std::vector<PxMaskPiece> pieces;
  pieces.reserve(run.Chars().size());
  for (const RunChar& c : run.Chars()) {
    const Glyph* glyph = c.glyph;
    if (glyph == nullptr || glyph->mask.empty()) continue;
    int64_t glyphLeft = left + c.x + glyph->left, glyphTop = baseline - glyph->top;
    // A glyph outside the coordinate range is dropped, because clamping its position would draw it
    // in the wrong place. The check also makes the conversions to int below exact.
    if (glyphLeft < kPxCoordMin || glyphLeft > kPxCoordMax - glyph->width || glyphTop < kPxCoordMin ||
        glyphTop > kPxCoordMax - glyph->height)
      continue;
    RECT box{int(glyphLeft), int(glyphTop), int(glyphLeft) + glyph->width, int(glyphTop) + glyph->height};
    RECT visible;
    if (!IntersectRect(&visible, &box, &clip)) continue;
    // Skips the clipped rows and columns: 3 rows and 2 columns cut from a mask 8 wide start at
    // byte 26. The row stride remains the full glyph width.
    const BYTE* mask = glyph->mask.data() + static_cast<size_t>(visible.top - box.top) * glyph->width +
                       (visible.left - box.left);
    // A piece only points into the font's cached mask, so the font must outlive the paint call.
    pieces.push_back(PxMaskPiece{visible.left, visible.top, visible.right - visible.left, visible.bottom - visible.top,
                                 mask, glyph->width});
  }
  PxPaintMasks(hdc, pieces.data(), pieces.size(), color);

  std::vector<BYTE> scratch;
  const LOGFONT& lf = font->LogFont();
  int64_t right = left + run.Width();
  if (lf.lfUnderline) {
    int64_t y = baseline + font->UnderlineOffset();
    PaintBar(hdc, ClampedRect(left, y, right, y + font->UnderlineThickness()), clip, color, &scratch);
  }
  if (lf.lfStrikeOut) {
    // The offset counts upward: baseline 50 with offset 5 starts the bar at row 45 and its
    // thickness grows downward.
    int64_t y = baseline - font->StrikeoutOffset();
    PaintBar(hdc, ClampedRect(left, y, right, y + font->StrikeoutThickness()), clip, color, &scratch);
  }
  for (size_t index : underlined) {
    // Indexes past the end are ignored, and a font with its own underline already covers every
    // character. These single-character bars are one row thick whatever the font's thickness.
    if (index >= run.Chars().size() || lf.lfUnderline) continue;
    const RunChar& c = run.Chars()[index];
    int64_t y = baseline + font->UnderlineOffset();
    PaintBar(hdc, ClampedRect(left + c.x, y, left + c.x + c.advance, y + 1), clip, color, &scratch);
  }
  return TRUE;
}

// A rectangle wholly beyond one side of the range collapses to an empty one, as both edges clamp
// to the same value.
RECT ClampedRect(int64_t left, int64_t top, int64_t right, int64_t bottom) {
  return RECT{PxClampCoord(left), PxClampCoord(top), PxClampCoord(right), PxClampCoord(bottom)};
}

BOOL FillSolidRect(HDC hdc, const RECT& rc, COLORREF color) {
  HBRUSH brush = CreateSolidBrush(color);
  if (brush == nullptr) return FALSE;
  // The result is kept so that the brush is deleted whether or not the fill succeeded.
  BOOL ok = FillRect(hdc, &rc, brush) != 0;
  DeleteObject(brush);
  return ok;
}

}  // namespace px
