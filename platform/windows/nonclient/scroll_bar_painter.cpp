#include "platform/windows/nonclient/internal/scroll_bar_painter.h"

#include <algorithm>

#include "platform/graphics/gdi.h"
#include "platform/graphics/system_metrics.h"
#include "platform/windows/nonclient/internal/sys_color_fill.h"

// Everything here draws on a window DC: rectangles are in window coordinates, the space of the
// scroll-bar geometry.
namespace px {

namespace {

enum class Direction { kUp, kDown, kLeft, kRight };

// A solid triangle pointing in the given direction, centered at (cx, cy), n rows deep.
void PaintTriangle(HDC hdc, int cx, int cy, int n, Direction direction, int nColor) {
  HBRUSH brush = GetSysColorBrush(nColor);
  for (int row = 0; row < n; ++row) {
    int half = row;  // the row nearest the tip is one pixel
    int depth = row - n / 2;
    RECT rcRow;
    switch (direction) {
      case Direction::kUp: rcRow = {cx - half, cy + depth, cx + half + 1, cy + depth + 1}; break;
      case Direction::kDown: rcRow = {cx - half, cy - depth, cx + half + 1, cy - depth + 1}; break;
      case Direction::kLeft: rcRow = {cx + depth, cy - half, cx + depth + 1, cy + half + 1}; break;
      case Direction::kRight: rcRow = {cx - depth, cy - half, cx - depth + 1, cy + half + 1}; break;
    }
    FillRect(hdc, &rcRow, brush);
  }
}

void PaintArrowButton(HDC hdc, const RECT& rcButton, Direction direction, bool bPressed, bool bDisabled) {
  if (IsRectEmpty(&rcButton)) return;
  RECT rcFace = rcButton;
  FillSysColor(hdc, rcFace, COLOR_3DFACE);
  if (bPressed) {
    // A pushed arrow button is flat with a shadow frame and its glyph moved down-right.
    FrameRect(hdc, &rcFace, GetSysColorBrush(COLOR_3DSHADOW));
  } else {
    DrawEdge(hdc, &rcFace, EDGE_RAISED, BF_RECT);
  }
  int size = std::min(rcFace.right - rcFace.left, rcFace.bottom - rcFace.top);
  int n = std::max(1, (size - 4) / 3);
  int cx = (rcFace.left + rcFace.right) / 2 - (direction == Direction::kUp || direction == Direction::kDown ? 1 : 0);
  int cy = (rcFace.top + rcFace.bottom) / 2 - (direction == Direction::kLeft || direction == Direction::kRight ? 1 : 0);
  if (bPressed) {
    ++cx;
    ++cy;
  }
  if (bDisabled) {
    // Grayed: an etched glyph, highlight below and right of the shadow.
    PaintTriangle(hdc, cx + 1, cy + 1, n, direction, COLOR_3DHIGHLIGHT);
    PaintTriangle(hdc, cx, cy, n, direction, COLOR_3DSHADOW);
  } else {
    PaintTriangle(hdc, cx, cy, n, direction, COLOR_BTNTEXT);
  }
}

// The track's brush: with the classic colors (track and button face alike) a one-pixel
// checkerboard of highlight and face, which sets the thumb off; else the plain track color.
// The caller deletes it.
HBRUSH CreateTrackBrush() {
  COLORREF face = GetSysColor(COLOR_SCROLLBAR);
  if (face != GetSysColor(COLOR_3DFACE)) return CreateSolidBrush(face);
  COLORREF light = GetSysColor(COLOR_3DHIGHLIGHT);
  BITMAPINFO bmi = {};
  bmi.bmiHeader.biSize = sizeof bmi.bmiHeader;
  bmi.bmiHeader.biWidth = 8;
  bmi.bmiHeader.biHeight = -8;
  bmi.bmiHeader.biPlanes = 1;
  bmi.bmiHeader.biBitCount = 32;
  bmi.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP pattern = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!pattern || !bits) {
    if (pattern) DeleteObject(pattern);
    return CreateSolidBrush(face);
  }
  auto toPixel = [](COLORREF c) { return (DWORD(GetRValue(c)) << 16) | (DWORD(GetGValue(c)) << 8) | GetBValue(c); };
  auto* pixels = static_cast<DWORD*>(bits);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) pixels[y * 8 + x] = toPixel(((x + y) & 1) ? face : light);
  }
  HBRUSH brush = CreatePatternBrush(pattern);
  DeleteObject(pattern);  // the brush keeps its own copy
  return brush ? brush : CreateSolidBrush(face);
}

void FillTrack(HDC hdc, const RECT& rcTrack, HBRUSH track, bool bPressed) {
  if (IsRectEmpty(&rcTrack)) return;
  FillRect(hdc, &rcTrack, bPressed ? GetSysColorBrush(COLOR_3DDKSHADOW) : track);
}

}  // namespace

void PaintScrollBar(HDC hdc, const ScrollBarGeometry& g, UINT arrowsDisabled, ScrollBarPart pressed) {
  if (IsRectEmpty(&g.rcBar)) return;
  bool upDisabled = (arrowsDisabled & ESB_DISABLE_UP) != 0;
  bool downDisabled = (arrowsDisabled & ESB_DISABLE_DOWN) != 0;
  PaintArrowButton(hdc, g.rcLineUp, g.bVertical ? Direction::kUp : Direction::kLeft,
                   pressed == ScrollBarPart::kLineUp, upDisabled);
  PaintArrowButton(hdc, g.rcLineDown, g.bVertical ? Direction::kDown : Direction::kRight,
                   pressed == ScrollBarPart::kLineDown, downDisabled);
  // The track; the page part being pressed darkens.
  HBRUSH track = CreateTrackBrush();
  FillTrack(hdc, g.rcPageUp, track, pressed == ScrollBarPart::kPageUp);
  FillTrack(hdc, g.rcPageDown, track, pressed == ScrollBarPart::kPageDown);
  DeleteObject(track);
  if (g.bThumb) {
    RECT rcThumb = g.rcThumb;
    FillSysColor(hdc, rcThumb, COLOR_3DFACE);
    DrawEdge(hdc, &rcThumb, EDGE_RAISED, BF_RECT);
  }
}

}  // namespace px
