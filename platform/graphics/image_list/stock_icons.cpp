// The stock icons: GDI pictures turned into shared icons. Each is painted on a key color
// that none of the pictures uses; the key's pixels become the icon's transparent mask.
#include "platform/graphics/stock_icons.h"

#include <map>

#include "platform/base/last_error.h"
#include "platform/graphics/gdi.h"
#include "platform/graphics/image_list.h"
#include "platform/graphics/image_list/icon_object.h"
#include "platform/graphics/image_list/image_strip.h"

namespace px {
namespace {

// PaintStop mirrors its cross with 31 - i, so its picture is tied to this size as well.
constexpr int kStockIconSide = 32;
// Both ends of the id range are inclusive. An id inside it without a case in PaintStockIcon would
// give a fully transparent icon.
constexpr UINT kFirstStockId = 32512;
constexpr UINT kLastStockId = 32517;
// Red and blue are equal, so the value reads the same as a COLORREF and as a 0x00RRGGBB pixel;
// MakeStockIcon compares against the latter.
constexpr COLORREF kKey = RGB(255, 0, 255);

// Shapes filled with one color and outlined with another.
class ShapePainter {
 public:
  // Brush and pen stay selected for the painter's lifetime, so the DC must outlive it; callers
  // limit it with a block.
  ShapePainter(HDC hdc, COLORREF fill, COLORREF outline)
      : m_hdc(hdc), m_hbr(CreateSolidBrush(fill)), m_hpen(CreatePen(PS_SOLID, 1, outline)) {
    m_hOldBrush = SelectObject(hdc, m_hbr);
    m_hOldPen = SelectObject(hdc, m_hpen);
  }
  ~ShapePainter() {
    // The old objects go back first, because DeleteObject fails on a brush or pen that is still
    // selected.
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
  // A negative height asks for the character height, without the internal leading of the cell.
  HFONT hFont = CreateFont(-cyFont, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
  HGDIOBJ hOld = SelectObject(hdc, hFont);
  // Transparent mode keeps the shape's fill visible around the strokes of the glyph.
  int oldMode = SetBkMode(hdc, TRANSPARENT);
  COLORREF oldColor = SetTextColor(hdc, color);
  RECT rcText = rc;
  DrawText(hdc, pszGlyph, -1, &rcText, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  SetTextColor(hdc, oldColor);
  SetBkMode(hdc, oldMode);
  SelectObject(hdc, hOld);
  DeleteObject(hFont);
}

void FillColor(HDC hdc, const RECT& rcFill, COLORREF color) {
  HBRUSH hbr = CreateSolidBrush(color);
  FillRect(hdc, &rcFill, hbr);
  DeleteObject(hbr);
}

// A window: dark frame, title strip with a close box, white client area.
void PaintApplication(HDC hdc, const RECT& rc) {
  // For a 32 by 32 rc the frame covers columns 1 to 30 and rows 3 to 28, as right and bottom are
  // exclusive. The title strip takes rows 4 to 9 and the client area rows 11 to 27; row 10 stays
  // black as a divider.
  const RECT rcFrame = {rc.left + 1, rc.top + 3, rc.right - 1, rc.bottom - 3};
  FillColor(hdc, rcFrame, RGB(0, 0, 0));
  FillColor(hdc, {rcFrame.left + 1, rcFrame.top + 1, rcFrame.right - 1, rcFrame.top + 7}, RGB(0, 0, 128));
  FillColor(hdc, {rcFrame.right - 7, rcFrame.top + 2, rcFrame.right - 2, rcFrame.top + 6}, RGB(192, 192, 192));
  FillColor(hdc, {rcFrame.left + 1, rcFrame.top + 8, rcFrame.right - 1, rcFrame.bottom - 1}, RGB(255, 255, 255));
}

void PaintStop(HDC hdc, const RECT& rc) {
  {
    ShapePainter shape(hdc, RGB(255, 0, 0), RGB(0, 0, 0));
    Ellipse(hdc, rc.left, rc.top, rc.right, rc.bottom);
  }
  // A white cross, three pixels wide.
  for (int d = -1; d <= 1; ++d) {
    // At i = 9 the two strokes are centered on columns 9 and 22, and they swap sides by i = 22.
    // The offset d widens each by one pixel to the left and right.
    for (int i = 9; i < 23; ++i) {
      SetPixel(hdc, rc.left + i + d, rc.top + i, RGB(255, 255, 255));
      SetPixel(hdc, rc.left + 31 - i + d, rc.top + i, RGB(255, 255, 255));
    }
  }
}

void PaintBubble(HDC hdc, const RECT& rc, COLORREF outline, const char* pszGlyph) {
  {
    ShapePainter shape(hdc, RGB(255, 255, 255), outline);
    Ellipse(hdc, rc.left, rc.top, rc.right, rc.bottom);
  }
  DrawGlyph(hdc, rc, pszGlyph, RGB(0, 0, 255), 24);
}

void PaintExclamation(HDC hdc, const RECT& rc) {
  {
    ShapePainter shape(hdc, RGB(255, 255, 0), RGB(0, 0, 0));
    POINT triangle[] = {{rc.left + 15, rc.top + 1}, {rc.right - 1, rc.bottom - 2}, {rc.left + 1, rc.bottom - 2}};
    Polygon(hdc, triangle, 3);
  }
  // Starting the box 6 rows lower moves the centered glyph down by 3, towards the wider part of
  // the triangle.
  RECT rcGlyph = {rc.left, rc.top + 6, rc.right, rc.bottom};
  DrawGlyph(hdc, rcGlyph, "!", RGB(0, 0, 0), 22);
}

// Paints the picture over the key color, then turns key pixels into mask bits. Returns null when a
// bitmap, its bits or the DC cannot be had, and frees whatever was made either way.
HICON MakeStockIcon(UINT nId) {
  BYTE* pColor = nullptr;
  BYTE* pMask = nullptr;
  HBITMAP hbmColor = CreateTopDownDib(kStockIconSide, kStockIconSide, 32, {}, &pColor);
  HBITMAP hbmMask = CreateTopDownDib(kStockIconSide, kStockIconSide, 1, MaskColors(), &pMask);
  HDC hdc = CreateCompatibleDC(nullptr);
  HICON hIcon = nullptr;
  if (hbmColor && hbmMask && pColor && pMask && hdc) {
    HGDIOBJ hOld = SelectObject(hdc, hbmColor);
    const RECT rc = {0, 0, kStockIconSide, kStockIconSide};
    FillColor(hdc, rc, kKey);
    PaintStockIcon(hdc, rc, nId);
    // A bitmap can be selected into only one DC at a time, so it is released before
    // CreateIconIndirect receives it.
    SelectObject(hdc, hOld);
    // GDI may batch drawing; the flush completes it before the loop reads the pixels directly.
    GdiFlush();
    // Mask rows are padded to whole DWORDs: (32 + 31) / 32 * 4 gives 4 bytes.
    const int maskStride = (kStockIconSide + 31) / 32 * 4;
    for (int y = 0; y < kStockIconSide; ++y) {
      auto* row = reinterpret_cast<DWORD*>(pColor + static_cast<size_t>(y) * kStockIconSide * 4);
      BYTE* maskRow = pMask + static_cast<size_t>(y) * maskStride;
      for (int x = 0; x < kStockIconSide; ++x) {
        if ((row[x] & 0xFFFFFF) != 0xFF00FF) continue;  // 0x00RRGGBB of the key
        // A transparent pixel needs color 0 besides its mask bit, so that combining it by XOR
        // leaves the background unchanged.
        row[x] = 0;
        // The leftmost pixel is the highest bit: x = 10 sets 0x20 in byte 1.
        maskRow[x >> 3] |= static_cast<BYTE>(0x80 >> (x & 7));
      }
    }
    ICONINFO info = {TRUE, 0, 0, hbmMask, hbmColor};
    hIcon = CreateIconIndirect(&info);
  }
  if (hdc) DeleteDC(hdc);
  if (hbmColor) DeleteObject(hbmColor);
  if (hbmMask) DeleteObject(hbmMask);
  MarkIconShared(hIcon);
  return hIcon;
}

}  // namespace

bool MarkIconShared(HICON hIcon) {
  // A handle that finds no icon changes nothing and gives false.
  IconObject* pIcon = LookupIcon(hIcon);
  if (pIcon) pIcon->MarkShared();
  return pIcon != nullptr;
}

bool IsIconHandle(HICON hIcon) { return LookupIcon(hIcon) != nullptr; }

bool IsStockIconId(UINT nId) { return nId >= kFirstStockId && nId <= kLastStockId; }

// Paints only the picture, so the background of rc outside the shape stays as the caller left it.
// An unknown id draws nothing.
void PaintStockIcon(HDC hdc, const RECT& rc, UINT nId) {
  switch (nId) {
    case 32512:  // IDI_APPLICATION
    case 32517:  // IDI_WINLOGO
      PaintApplication(hdc, rc);
      break;
    case 32513: PaintStop(hdc, rc); break;
    case 32514: PaintBubble(hdc, rc, RGB(0, 0, 0), "?"); break;
    case 32515: PaintExclamation(hdc, rc); break;
    case 32516: PaintBubble(hdc, rc, RGB(0, 0, 255), "i"); break;
    default: break;
  }
}

HICON StockIcon(UINT nId) {
  if (!IsStockIconId(nId)) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  static std::map<UINT, HICON> icons;
  // A first request inserts a null handle, which the lookup below turns into a call to
  // MakeStockIcon. Since hIcon refers to the map entry, the new handle is kept there; after a
  // failure the entry is null and the next call tries again.
  HICON& hIcon = icons[nId];
  if (!LookupIcon(hIcon)) hIcon = MakeStockIcon(nId);  // made again after a graphics reset
  return hIcon;
}

}  // namespace px
