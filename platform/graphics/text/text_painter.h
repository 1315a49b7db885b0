// Paints laid-out text into a DC: glyph masks in the text color through the screen's mask
// painter, underline and strikeout lines, and solid background boxes.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/graphics/gdi_types.h"
#include "platform/graphics/text/text_run.h"

namespace px {

// Draws run with its cell's top-left corner at (left, top) in logical coordinates, inside
// pClip when given; glyphs that fall outside the coordinate range are left out. underlined lists indices into run.Chars() to underline (mnemonic
// prefixes) besides the font's own underline and strikeout.
BOOL PaintTextRun(HDC hdc, const TextRun& run, int64_t left, int64_t top, const RECT* pClip,
                  const std::vector<size_t>& underlined = {});

// Fills a rectangle (logical coordinates) with a solid color.
BOOL FillSolidRect(HDC hdc, const RECT& rc, COLORREF color);

// A rectangle from exact edges, each clamped into the coordinate range.
RECT ClampedRect(int64_t left, int64_t top, int64_t right, int64_t bottom);

}  // namespace px
