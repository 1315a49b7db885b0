#include "platform/windows/nonclient/internal/frame_painter.h"

#include <algorithm>

#include "platform/graphics/gdi.h"
#include "platform/graphics/image_list.h"
#include "platform/graphics/system_metrics.h"
#include "platform/windows/nonclient/internal/sys_color_fill.h"
#include "platform/windows/styles.h"

// Everything here draws on a window DC: rectangles are in window coordinates, the space of the
// frame layout.
namespace px {

namespace {

void FillColor(HDC hdc, const RECT& rcFill, COLORREF color) {
  if (IsRectEmpty(&rcFill)) return;
  HBRUSH brush = CreateSolidBrush(color);
  FillRect(hdc, &rcFill, brush);
  DeleteObject(brush);
}

// Fills the ring between outer and inner.
void FillRing(HDC hdc, const RECT& outer, const RECT& inner, int nColor) {
  FillSysColor(hdc, {outer.left, outer.top, outer.right, inner.top}, nColor);
  FillSysColor(hdc, {outer.left, inner.bottom, outer.right, outer.bottom}, nColor);
  FillSysColor(hdc, {outer.left, inner.top, inner.left, inner.bottom}, nColor);
  FillSysColor(hdc, {inner.right, inner.top, outer.right, inner.bottom}, nColor);
}

void PaintOuterFrame(HDC hdc, const FrameLayout& layout, bool bActive) {
  RECT rcFrame = layout.rcWindow;
  switch (layout.frame) {
    case FrameKind::kNone:
      return;
    case FrameKind::kBorder:
      FrameRect(hdc, &rcFrame, GetSysColorBrush(COLOR_WINDOWFRAME));
      return;
    case FrameKind::kDialog:
    case FrameKind::kThick: {
      // A raised 2-pixel edge, then the frame's face: a sizing border has its own colors.
      DrawEdge(hdc, &rcFrame, EDGE_RAISED, BF_RECT | BF_ADJUST);
      int face = layout.frame != FrameKind::kThick ? COLOR_3DFACE : bActive ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER;
      FillRing(hdc, rcFrame, layout.rcInsideFrame, face);
      return;
    }
  }
}

void PaintClientEdge(HDC hdc, const FrameLayout& layout) {
  if (layout.cxEdge == 0 && layout.cyEdge == 0) return;
  RECT rcEdge = layout.rcInsideEdge;
  InflateRect(&rcEdge, layout.cxEdge, layout.cyEdge);
  if (layout.bClientEdge) DrawEdge(hdc, &rcEdge, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  if (layout.bStaticEdge) DrawEdge(hdc, &rcEdge, BDR_SUNKENOUTER, BF_RECT);
}

COLORREF Blend(COLORREF a, COLORREF b, int num, int den) {
  auto mix = [&](int ca, int cb) { return ca + (cb - ca) * num / den; };
  return RGB(mix(GetRValue(a), GetRValue(b)), mix(GetGValue(a), GetGValue(b)), mix(GetBValue(a), GetBValue(b)));
}

// The caption runs from the caption color on the left to its gradient color on the right. A
// palette cannot hold the blend (it would band into whatever colors lie nearest), so on 8-bit
// devices the caption is solid, as 256-color displays drew it.
void PaintCaptionBackground(HDC hdc, const RECT& rcCaption, bool bActive) {
  COLORREF left = GetSysColor(bActive ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
  COLORREF right = GetSysColor(bActive ? COLOR_GRADIENTACTIVECAPTION : COLOR_GRADIENTINACTIVECAPTION);
  if (GetDeviceCaps(hdc, BITSPIXEL) <= 8) right = left;
  int width = rcCaption.right - rcCaption.left;
  if (left == right || width <= 1) {
    FillColor(hdc, rcCaption, left);
    return;
  }
  // Runs of equal color are filled at once.
  int runStart = rcCaption.left;
  COLORREF runColor = left;
  for (int x = rcCaption.left + 1; x < rcCaption.right; ++x) {
    COLORREF color = Blend(left, right, x - rcCaption.left, width - 1);
    if (color == runColor) continue;
    FillColor(hdc, {runStart, rcCaption.top, x, rcCaption.bottom}, runColor);
    runStart = x;
    runColor = color;
  }
  FillColor(hdc, {runStart, rcCaption.top, rcCaption.right, rcCaption.bottom}, runColor);
}

// The bold caption font, made once. A stale handle (a graphics reset) is made again.
HFONT CaptionFont() {
  static HFONT font = nullptr;
  if (!font || GetObjectType(font) == 0) {
    font = CreateFont(-11, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
  }
  return font;
}

void PaintTitle(HDC hdc, const RECT& rcTitle, const char* pszTitle, bool bActive) {
  if (!pszTitle || !*pszTitle || IsRectEmpty(&rcTitle)) return;
  HGDIOBJ oldFont = SelectObject(hdc, CaptionFont());
  int oldMode = SetBkMode(hdc, TRANSPARENT);
  COLORREF oldColor = SetTextColor(hdc, GetSysColor(bActive ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
  RECT rcText = rcTitle;
  DrawText(hdc, pszTitle, -1, &rcText, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  SetTextColor(hdc, oldColor);
  SetBkMode(hdc, oldMode);
  if (oldFont) SelectObject(hdc, oldFont);
}

// The system-menu box shows the default application glyph: a small framed window with a
// title strip.
void PaintSysMenuBox(HDC hdc, const RECT& rcBox) {
  int size = std::min(rcBox.right - rcBox.left, rcBox.bottom - rcBox.top) - 2;
  if (size < 6) return;
  RECT glyph = {rcBox.left + 1, rcBox.top + 1, rcBox.left + 1 + size, rcBox.top + 1 + size};
  FillSysColor(hdc, glyph, COLOR_WINDOW);
  FrameRect(hdc, &glyph, GetSysColorBrush(COLOR_WINDOWFRAME));
  FillSysColor(hdc, {glyph.left + 1, glyph.top + 1, glyph.right - 1, glyph.top + 1 + size / 4}, COLOR_ACTIVECAPTION);
}

// The window's icon at the small-icon size, centered in the system-menu box (clipped to it).
bool PaintCaptionIcon(HDC hdc, const RECT& rcBox, HICON hIcon) {
  if (IsRectEmpty(&rcBox)) return true;
  const int cx = GetSystemMetrics(SM_CXSMICON), cy = GetSystemMetrics(SM_CYSMICON);
  const int x = rcBox.left + (rcBox.right - rcBox.left - cx) / 2;
  const int y = rcBox.top + (rcBox.bottom - rcBox.top - cy) / 2;
  int nSaved = SaveDC(hdc);
  IntersectClipRect(hdc, rcBox.left, rcBox.top, rcBox.right, rcBox.bottom);
  BOOL ok = DrawIconEx(hdc, x, y, hIcon, cx, cy, 0, nullptr, DI_NORMAL);
  RestoreDC(hdc, nSaved);
  return ok != FALSE;
}

// The close button: a raised (or, while pressed, sunken) face with an X of 2-pixel strokes.
void PaintCloseButton(HDC hdc, const RECT& rcButton, bool bPressed) {
  if (IsRectEmpty(&rcButton)) return;
  RECT rcFace = rcButton;
  FillSysColor(hdc, rcFace, COLOR_3DFACE);
  DrawEdge(hdc, &rcFace, bPressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
  int cx = rcFace.right - rcFace.left;
  int cy = rcFace.bottom - rcFace.top;
  int n = std::min(cx, cy) / 2;
  if (n < 2) return;
  int x0 = rcFace.left + (cx - (n + 1)) / 2 + (bPressed ? 1 : 0);
  int y0 = rcFace.top + (cy - n) / 2 + (bPressed ? 1 : 0);
  HBRUSH ink = GetSysColorBrush(COLOR_BTNTEXT);
  for (int i = 0; i < n; ++i) {
    RECT a = {x0 + i, y0 + i, x0 + i + 2, y0 + i + 1};
    RECT b = {x0 + n - 1 - i, y0 + i, x0 + n + 1 - i, y0 + i + 1};
    FillRect(hdc, &a, ink);
    FillRect(hdc, &b, ink);
  }
}

// The diagonal x + y = const through the box, d pixels from its bottom-right corner.
void PaintDiagonal(HDC hdc, const RECT& rcBox, int d, HBRUSH brush) {
  for (int k = 0; k <= d; ++k) {
    RECT pixel = {rcBox.right - 1 - d + k, rcBox.bottom - 1 - k, rcBox.right - d + k, rcBox.bottom - k};
    if (pixel.left >= rcBox.left && pixel.top >= rcBox.top) FillRect(hdc, &pixel, brush);
  }
}

// A sizable window's size box carries three grip grooves: a light line before two dark ones.
void PaintSizeBox(HDC hdc, const RECT& rcBox, bool bGrip) {
  FillSysColor(hdc, rcBox, COLOR_3DFACE);
  if (!bGrip || IsRectEmpty(&rcBox)) return;
  int size = std::min(rcBox.right - rcBox.left, rcBox.bottom - rcBox.top);
  for (int d = size - 3; d >= 3; d -= 4) {
    PaintDiagonal(hdc, rcBox, d, GetSysColorBrush(COLOR_3DHIGHLIGHT));
    PaintDiagonal(hdc, rcBox, d - 1, GetSysColorBrush(COLOR_3DSHADOW));
    PaintDiagonal(hdc, rcBox, d - 2, GetSysColorBrush(COLOR_3DSHADOW));
  }
}

}  // namespace

void PaintCaption(HDC hdc, const FrameLayout& layout, DWORD dwStyle, const FramePaintState& state) {
  if (!layout.bCaption) return;
  // The line between caption and client area belongs to the frame's face.
  FillSysColor(hdc, {layout.rcCaptionBand.left, layout.rcCaption.bottom, layout.rcCaptionBand.right, layout.rcCaptionBand.bottom},
       COLOR_3DFACE);
  PaintCaptionBackground(hdc, layout.rcCaption, state.bActive);
  if (dwStyle & WS_SYSMENU) {
    if (!state.hIcon || !PaintCaptionIcon(hdc, layout.rcSysMenu, state.hIcon)) PaintSysMenuBox(hdc, layout.rcSysMenu);
    PaintCloseButton(hdc, layout.rcClose, state.bClosePressed);
  }
  PaintTitle(hdc, layout.rcTitle, state.pszTitle, state.bActive);
}

void PaintFrame(HDC hdc, const FrameLayout& layout, DWORD dwStyle, const FramePaintState& state) {
  PaintOuterFrame(hdc, layout, state.bActive);
  PaintCaption(hdc, layout, dwStyle, state);
  PaintClientEdge(hdc, layout);
  if (!IsRectEmpty(&layout.rcSizeBox)) PaintSizeBox(hdc, layout.rcSizeBox, layout.frame == FrameKind::kThick);
}

}  // namespace px
