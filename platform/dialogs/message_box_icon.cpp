#include "platform/dialogs/internal/message_box_icon.h"

#include "platform/dialogs/message_box.h"
#include "platform/graphics/gdi.h"

namespace px {
namespace {

// Shapes filled with one color and outlined with another.
class ShapePainter {
 public:
  ShapePainter(HDC hdc, COLORREF fill, COLORREF outline)
      : m_hdc(hdc), m_hbr(CreateSolidBrush(fill)), m_hpen(CreatePen(PS_SOLID, 1, outline)) {
    m_hOldBrush = SelectObject(hdc, m_hbr);
    m_hOldPen = SelectObject(hdc, m_hpen);
  }
  ~ShapePainter() {
    SelectObject(m_hdc, m_hOldBrush);
    SelectObject(m_hdc, m_hOldPen);
    DeleteObject(m_hbr);
    DeleteObject(m_hpen);
  }
  ShapePainter(const ShapePainter&) = delete;
  ShapePainter& operator=(const ShapePainter&) = delete;

 private:
  HDC m_hdc;
  HBRUSH m_hbr;
  HPEN m_hpen;
  HGDIOBJ m_hOldBrush;
  HGDIOBJ m_hOldPen;
};

void DrawGlyph(HDC hdc, const RECT& rc, const char* pszGlyph, COLORREF color, int cyFont) {
  HFONT hFont = CreateFont(-cyFont, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
  HGDIOBJ hOld = SelectObject(hdc, hFont);
  SetBkMode(hdc, TRANSPARENT);
  SetTextColor(hdc, color);
  RECT rcText = rc;
  DrawText(hdc, pszGlyph, -1, &rcText, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(hdc, hOld);
  DeleteObject(hFont);
}

}  // namespace

void DrawMessageBoxIcon(HDC hdc, const RECT& rc, UINT uIcon) {
  const COLORREF kBlack = RGB(0, 0, 0), kWhite = RGB(255, 255, 255);
  switch (uIcon) {
    case MB_ICONHAND: {
      {
        ShapePainter shape(hdc, RGB(255, 0, 0), kBlack);
        Ellipse(hdc, rc.left, rc.top, rc.right, rc.bottom);
      }
      // A white cross, three pixels wide.
      for (int d = -1; d <= 1; ++d) {
        for (int i = 9; i < 23; ++i) {
          SetPixel(hdc, rc.left + i + d, rc.top + i, kWhite);
          SetPixel(hdc, rc.left + 31 - i + d, rc.top + i, kWhite);
        }
      }
      break;
    }
    case MB_ICONQUESTION: {
      {
        ShapePainter shape(hdc, kWhite, kBlack);
        Ellipse(hdc, rc.left, rc.top, rc.right, rc.bottom);
      }
      DrawGlyph(hdc, rc, "?", RGB(0, 0, 255), 24);
      break;
    }
    case MB_ICONEXCLAMATION: {
      {
        ShapePainter shape(hdc, RGB(255, 255, 0), kBlack);
        POINT triangle[] = {{rc.left + 15, rc.top + 1}, {rc.right - 1, rc.bottom - 2}, {rc.left + 1, rc.bottom - 2}};
        Polygon(hdc, triangle, 3);
      }
      RECT rcGlyph = {rc.left, rc.top + 6, rc.right, rc.bottom};
      DrawGlyph(hdc, rcGlyph, "!", kBlack, 22);
      break;
    }
    case MB_ICONASTERISK: {
      {
        ShapePainter shape(hdc, kWhite, RGB(0, 0, 255));
        Ellipse(hdc, rc.left, rc.top, rc.right, rc.bottom);
      }
      DrawGlyph(hdc, rc, "i", RGB(0, 0, 255), 24);
      break;
    }
    default: break;
  }
}

}  // namespace px
