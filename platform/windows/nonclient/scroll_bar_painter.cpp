#include "platform/windows/nonclient/internal/scroll_bar_painter.h"

#include <algorithm>

#include "platform/graphics/gdi.h"
#include "platform/graphics/system_metrics.h"

namespace px {

namespace {

enum class Direction { kUp, kDown, kLeft, kRight };

void Fill(HDC hdc, const RECT& rc, int nColor) {
  if (!IsRectEmpty(&rc)) FillRect(hdc, &rc, GetSysColorBrush(nColor));
}

// A solid triangle pointing in the given direction, centered at (cx, cy), n rows deep.
void PaintTriangle(HDC hdc, int cx, int cy, int n, Direction direction, int nColor) {
  HBRUSH brush = GetSysColorBrush(nColor);
  for (int row = 0; row < n; ++row) {
    int half = row;  // the row nearest the tip is one pixel
    int depth = row - n / 2;
    RECT rc;
    switch (direction) {
      case Direction::kUp: rc = {cx - half, cy + depth, cx + half + 1, cy + depth + 1}; break;
      case Direction::kDown: rc = {cx - half, cy - depth, cx + half + 1, cy - depth + 1}; break;
      case Direction::kLeft: rc = {cx + depth, cy - half, cx + depth + 1, cy + half + 1}; break;
      case Direction::kRight: rc = {cx - depth, cy - half, cx - depth + 1, cy + half + 1}; break;
    }
    FillRect(hdc, &rc, brush);
  }
}

void PaintArrowButton(HDC hdc, const RECT& rcButton, Direction direction, bool bPressed, bool bDisabled) {
  if (IsRectEmpty(&rcButton)) return;
  RECT rc = rcButton;
  Fill(hdc, rc, COLOR_3DFACE);
  if (bPressed) {
    // A pushed arrow button is flat with a shadow frame and its glyph moved down-right.
    FrameRect(hdc, &rc, GetSysColorBrush(COLOR_3DSHADOW));
  } else {
    DrawEdge(hdc, &rc, EDGE_RAISED, BF_RECT);
  }
  int size = std::min(rc.right - rc.left, rc.bottom - rc.top);
  int n = std::max(1, (size - 4) / 3);
  int cx = (rc.left + rc.right) / 2 - (direction == Direction::kUp || direction == Direction::kDown ? 1 : 0);
  int cy = (rc.top + rc.bottom) / 2 - (direction == Direction::kLeft || direction == Direction::kRight ? 1 : 0);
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

void FillTrack(HDC hdc, const RECT& rc, HBRUSH track, bool bPressed) {
  if (IsRectEmpty(&rc)) return;
  FillRect(hdc, &rc, bPressed ? GetSysColorBrush(COLOR_3DDKSHADOW) : track);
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
    RECT rc = g.rcThumb;
    Fill(hdc, rc, COLOR_3DFACE);
    DrawEdge(hdc, &rc, EDGE_RAISED, BF_RECT);
  }
}

}  // namespace px
