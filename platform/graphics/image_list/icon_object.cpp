/*
 * Copies a caller's bitmaps into two strips of one slot each, a 32-bit color image and a 1-bit
 * mask, and draws from those copies. Create must succeed before the rest is used, since it sets
 * the size and notes whether masked pixels invert. Draw checks its arguments and picks the
 * surface, DrawDirect stretches the strips if the size differs, and DrawStrips does the raster
 * work. GetInfo copies the strips out again into bitmaps that the caller owns.
 */
#include "platform/graphics/image_list/icon_object.h"

#include <cstring>

#include "platform/graphics/gdi.h"
#include "platform/graphics/image_list/masked_blit.h"
#include "platform/graphics/image_list/selected_dc.h"

namespace px {

namespace {

constexpr int kMaxIconSide = 4096;

// Copies a cx by cy area of hbmSource at (0, ySource) into a strip's first slot.
bool CopyInto(const ImageStrip& strip, HBITMAP hbmSource, int ySource, int cx, int cy) {
  SelectedDC source(hbmSource);
  SelectedDC target(strip.Bitmap());
  if (!source.Ok() || !target.Ok()) return false;
  BOOL ok = BitBlt(target.Get(), 0, 0, cx, cy, source.Get(), 0, ySource, SRCCOPY);
  // GDI may batch its work. The flush lets Create read the strip's rows directly right afterwards.
  GdiFlush();
  return ok != 0;
}

bool StretchInto(const ImageStrip& strip, const ImageStrip& source, int cxSource, int cySource, int cx, int cy) {
  SelectedDC from(source.Bitmap());
  SelectedDC to(strip.Bitmap());
  if (!from.Ok() || !to.Ok()) return false;
  // COLORONCOLOR drops surplus rows and columns instead of combining them, so shrinking does not
  // merge neighboring mask bits or mix colors.
  SetStretchBltMode(to.Get(), COLORONCOLOR);
  BOOL ok = StretchBlt(to.Get(), 0, 0, cx, cy, from.Get(), 0, 0, cxSource, cySource, SRCCOPY);
  GdiFlush();
  return ok != 0;
}

// A mono source on a color DC: 0 bits give the text color, 1 bits the background color.
class BlackWhiteColors {
 public:
  // Both setters return the previous color, which the destructor puts back on the caller's DC.
  explicit BlackWhiteColors(HDC hdc)
      : m_hdc(hdc), m_text(SetTextColor(hdc, RGB(0, 0, 0))), m_bk(SetBkColor(hdc, RGB(255, 255, 255))) {}
  ~BlackWhiteColors() {
    SetTextColor(m_hdc, m_text);
    SetBkColor(m_hdc, m_bk);
  }
  BlackWhiteColors(const BlackWhiteColors&) = delete;
  BlackWhiteColors& operator=(const BlackWhiteColors&) = delete;

 private:
  HDC m_hdc;
  COLORREF m_text;
  COLORREF m_bk;
};

}  // namespace

bool IconObject::Create(const ICONINFO& info) {
  BITMAP mask{};
  if (info.hbmMask == nullptr || GetObject(info.hbmMask, sizeof(mask), &mask) == 0) return false;
  BITMAP color{};
  if (info.hbmColor != nullptr) {
    if (GetObject(info.hbmColor, sizeof(color), &color) == 0) return false;
    m_cx = color.bmWidth;
    m_cy = color.bmHeight;
  } else {
    m_cx = mask.bmWidth;  // monochrome: AND mask on top, XOR image below
    // A 32x64 mask without a color bitmap gives a 32x32 icon. A mask one row high gives 0 and is
    // rejected below.
    m_cy = mask.bmHeight / 2;
  }
  if (m_cx <= 0 || m_cy <= 0 || m_cx > kMaxIconSide || m_cy > kMaxIconSide) return false;
  if (!m_color.Create(m_cx, m_cy, 32, 1, {}) || !m_mask.Create(m_cx, m_cy, 1, 1, MaskColors())) return false;
  // Without a color bitmap the XOR image starts at row m_cy of the mask bitmap. The AND mask is
  // read from row 0 in both cases.
  bool ok = info.hbmColor != nullptr ? CopyInto(m_color, info.hbmColor, 0, m_cx, m_cy)
                                     : CopyInto(m_color, info.hbmMask, m_cy, m_cx, m_cy);
  if (!ok || !CopyInto(m_mask, info.hbmMask, 0, m_cx, m_cy)) return false;

  m_fIcon = info.fIcon;
  // An icon's hotspot is its center, (16, 16) for 32x32, whatever the caller passed. Only a cursor
  // keeps the given one.
  m_xHotspot = info.fIcon ? static_cast<DWORD>(m_cx / 2) : info.xHotspot;
  m_yHotspot = info.fIcon ? static_cast<DWORD>(m_cy / 2) : info.yHotspot;
  // One masked pixel with a non-black color is enough to decide, so both loops stop there. The top
  // byte of the color is ignored. DrawStrips takes the XOR path for such icons.
  for (int y = 0; y < m_cy && !m_bInverts; ++y) {
    const auto* colorRow = reinterpret_cast<const DWORD*>(m_color.Row(0, y));
    for (int x = 0; x < m_cx; ++x) {
      if (MaskBit(m_mask.Row(0, y), x) && (colorRow[x] & 0xFFFFFF) != 0) {
        m_bInverts = true;
        break;
      }
    }
  }
  return true;
}

bool IconObject::DrawStrips(HDC hdc, int x, int y, int cx, int cy, const ImageStrip& color, const ImageStrip& mask,
                            bool bInverts, UINT flags) {
  SelectedDC colorDC(color.Bitmap());
  SelectedDC maskDC(mask.Bitmap());
  if (!colorDC.Ok() || !maskDC.Ok()) return false;
  // DI_NORMAL is DI_MASK and DI_IMAGE together, so this tests for the image alone, which is copied
  // without regard to the mask.
  if ((flags & DI_NORMAL) == DI_IMAGE) return BitBlt(hdc, x, y, cx, cy, colorDC.Get(), 0, 0, SRCCOPY) != 0;
  if ((flags & DI_NORMAL) == DI_NORMAL && !bInverts) {
    // Copying only the opaque pixels gives the AND/XOR result exactly on any surface.
    return BlitOpaqueRuns(hdc, x, y, cx, cy, colorDC.Get(), 0, 0, mask.Row(0, 0), mask.Stride()) != 0;
  }
  // The AND pass needs mask bit 0 as black and bit 1 as white: it clears the opaque pixels and
  // keeps the others. XOR then puts the color on the cleared pixels and flips the kept ones:
  // 00FF00 under a masked FFFFFF becomes FF00FF.
  BlackWhiteColors colors(hdc);
  BOOL ok = BitBlt(hdc, x, y, cx, cy, maskDC.Get(), 0, 0, SRCAND);
  if (flags & DI_IMAGE) ok = BitBlt(hdc, x, y, cx, cy, colorDC.Get(), 0, 0, SRCINVERT) && ok;
  return ok != 0;
}

bool IconObject::DrawDirect(HDC hdc, int x, int y, int cx, int cy, UINT flags) const {
  if (cx == m_cx && cy == m_cy) return DrawStrips(hdc, x, y, cx, cy, m_color, m_mask, m_bInverts, flags);
  ImageStrip color, mask;
  // The stretched strips live only for this call. The inverting flag is still the one found at the
  // icon's own size.
  if (!color.Create(cx, cy, 32, 1, {}) || !mask.Create(cx, cy, 1, 1, MaskColors())) return false;
  if (!StretchInto(color, m_color, m_cx, m_cy, cx, cy) || !StretchInto(mask, m_mask, m_cx, m_cy, cx, cy)) return false;
  return DrawStrips(hdc, x, y, cx, cy, color, mask, m_bInverts, flags);
}

bool IconObject::Draw(HDC hdc, int x, int y, int cx, int cy, HBRUSH hbrFlicker, UINT flags) const {
  int w = cx > 0 ? cx : m_cx;
  int h = cy > 0 ? cy : m_cy;
  DWORD dcType = GetObjectType(hdc);
  // Negative sizes were replaced by the icon's own above, so cx and cy themselves are tested here.
  // A null hdc has object type 0 and fails too.
  if (w > kMaxIconSide || h > kMaxIconSide || cx < 0 || cy < 0 || (dcType != OBJ_DC && dcType != OBJ_MEMDC)) {
    return false;
  }
  if ((flags & DI_NORMAL) == 0) return true;  // nothing asked for
  if (hbrFlicker == nullptr) return DrawDirect(hdc, x, y, w, h, flags);

  HDC hdcMem = CreateCompatibleDC(hdc);
  HBITMAP hbm = CreateCompatibleBitmap(hdc, w, h);
  bool ok = false;
  if (hdcMem != nullptr && hbm != nullptr) {
    HGDIOBJ old = SelectObject(hdcMem, hbm);
    RECT rc{0, 0, w, h};
    FillRect(hdcMem, &rc, hbrFlicker);
    ok = DrawDirect(hdcMem, 0, 0, w, h, flags) && BitBlt(hdc, x, y, w, h, hdcMem, 0, 0, SRCCOPY);
    // The old bitmap is selected back first, because GDI does not delete a bitmap that is still
    // selected into a DC.
    SelectObject(hdcMem, old);
  }
  if (hbm != nullptr) DeleteObject(hbm);
  if (hdcMem != nullptr) DeleteDC(hdcMem);
  return ok;
}

bool IconObject::GetInfo(ICONINFO* pInfo) const {
  if (pInfo == nullptr) return false;
  BYTE* pColor = nullptr;
  BYTE* pMask = nullptr;
  HBITMAP hbmColor = CreateTopDownDib(m_cx, m_cy, 32, {}, &pColor);
  HBITMAP hbmMask = CreateTopDownDib(m_cx, m_cy, 1, MaskColors(), &pMask);
  // A failure on either side deletes whichever bitmap was made and leaves *pInfo untouched.
  if (hbmColor == nullptr || hbmMask == nullptr || pColor == nullptr || pMask == nullptr) {
    if (hbmColor != nullptr) DeleteObject(hbmColor);
    if (hbmMask != nullptr) DeleteObject(hbmMask);
    return false;
  }
  // Same formats and sizes as the icon's own strips: copy the rows.
  GdiFlush();
  // Equal width and depth give equal row sizes, so one block copy fits: at a width of 20, 80 bytes
  // a color row and 4 a mask row.
  std::memcpy(pColor, m_color.Row(0, 0), static_cast<size_t>(m_color.Stride()) * m_cy);
  std::memcpy(pMask, m_mask.Row(0, 0), static_cast<size_t>(m_mask.Stride()) * m_cy);
  *pInfo = ICONINFO{m_fIcon, m_xHotspot, m_yHotspot, hbmMask, hbmColor};
  return true;
}

}  // namespace px
