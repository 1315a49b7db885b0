/*
 * Keeps equal-size images stacked vertically in one strip, image i starting at row i * m_cy, with
 * a mask strip that uses the same slot numbers. Both add functions go through AddImages, which
 * grows the strips and copies the colors, then fill the mask, and raise the count last, so a
 * failed add leaves the list as long as it was. Drawing reads both strips, through a blended
 * 32-bit copy when the style asks for one. Code that touches pixel memory directly must flush GDI
 * first.
 */
#include "platform/graphics/image_list/image_list_object.h"

#include <algorithm>
#include <vector>

#include "platform/graphics/gdi.h"
#include "platform/graphics/image_list/masked_blit.h"
#include "platform/graphics/image_list/selected_dc.h"
#include "platform/graphics/system_metrics.h"

namespace px {

namespace {

constexpr int kMaxImageSide = 4096;

// The table of 8-bit lists until an indexed bitmap brings its own: the 20 static colors at
// both ends, a 6x6x6 color cube and grays between.
std::vector<RGBQUAD> DefaultColors8() {
  std::vector<RGBQUAD> colors(256, RGBQUAD{0, 0, 0, 0});
  PALETTEENTRY statics[20] = {};
  UINT n = GetPaletteEntries(static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), 0, 20, statics);
  for (UINT i = 0; i < n && i < 20; ++i) {
    // Static colors 0 to 9 keep their slots and 10 to 19 go to 246 to 255, so color 10 lands in
    // slot 246.
    UINT slot = i < 10 ? i : 236 + i;
    colors[slot] = RGBQUAD{statics[i].peBlue, statics[i].peGreen, statics[i].peRed, 0};
  }
  // The cube fills slots 10 to 225 with blue changing fastest, each channel stepping by 51 from 0
  // to 255.
  int slot = 10;
  for (int r = 0; r < 6; ++r) {
    for (int g = 0; g < 6; ++g) {
      for (int b = 0; b < 6; ++b) {
        colors[slot++] = RGBQUAD{static_cast<BYTE>(b * 51), static_cast<BYTE>(g * 51), static_cast<BYTE>(r * 51), 0};
      }
    }
  }
  // Slots 226 to 245 take 20 grays, from 8 up to 8 + 19 * 12 = 236.
  for (int i = 0; slot < 246; ++i) {
    BYTE v = static_cast<BYTE>(8 + i * 12);
    colors[slot++] = RGBQUAD{v, v, v, 0};
  }
  return colors;
}

std::vector<RGBQUAD> DefaultColors4() {
  static const BYTE kVga[16][3] = {{0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
                                   {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
                                   {128, 128, 128}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
                                   {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
  std::vector<RGBQUAD> colors;
  // The table above is in red, green, blue order, while RGBQUAD starts with blue.
  for (const auto& c : kVga) colors.push_back(RGBQUAD{c[2], c[1], c[0], 0});
  return colors;
}

int DepthOf(UINT flags) {
  // The mask drops the ILC_MASK bit, leaving the color format.
  switch (flags & 0xFE) {
    case ILC_COLOR4:
      return 4;
    case ILC_COLOR8:
      return 8;
    case ILC_COLOR16:
    case ILC_COLOR24:
      // 16-bit lists are stored with 24 bits, so the pixel code has to know only 4, 8, 24 and 32.
      return 24;
    default:  // ILC_COLOR, ILC_COLORDDB, ILC_COLOR32
      return 32;
  }
}

BYTE NearestIndex(const std::vector<RGBQUAD>& colors, BYTE r, BYTE g, BYTE b) {
  int best = 0;
  int bestDistance = INT32_MAX;
  for (size_t i = 0; i < colors.size(); ++i) {
    int dr = colors[i].rgbRed - r, dg = colors[i].rgbGreen - g, db = colors[i].rgbBlue - b;
    int distance = dr * dr + dg * dg + db * db;
    // The strict comparison keeps the lowest index among equal distances. An empty table gives
    // index 0.
    if (distance < bestDistance) bestDistance = distance, best = static_cast<int>(i);
  }
  return static_cast<BYTE>(best);
}

}  // namespace

bool ImageListObject::Create(int cx, int cy, UINT flags, int nInitial, int nGrow) {
  if (cx <= 0 || cy <= 0 || cx > kMaxImageSide || cy > kMaxImageSide || nInitial < 0 || nInitial > 65536) return false;
  m_cx = cx;
  m_cy = cy;
  // At least 1, so that each growth step adds room even if the caller passed 0 or less.
  m_nGrow = std::clamp(nGrow, 1, 65536);
  m_bMasked = (flags & ILC_MASK) != 0;
  int depth = DepthOf(flags);
  std::vector<RGBQUAD> colors = depth == 8 ? DefaultColors8() : depth == 4 ? DefaultColors4() : std::vector<RGBQUAD>{};
  if (!m_images.Create(cx, cy, depth, nInitial, colors)) return false;
  // The mask strip gets the same number of slots, since one index addresses both.
  return !m_bMasked || m_masks.Create(cx, cy, 1, nInitial, MaskColors());
}

bool ImageListObject::EnsureCapacity(int nImages) {
  if (nImages <= m_images.Capacity()) return true;
  // Takes the larger of the need and one growth step. With 4 slots and a step of 4, needing 5
  // gives 8, while needing 20 gives 20.
  int capacity = std::max(nImages, m_images.Capacity() + m_nGrow);
  if (!m_images.Resize(capacity)) return false;
  return !m_bMasked || m_masks.Resize(capacity);
}

// The source bitmap must already be selected into hdcSource, because the color table is read
// through the DC.
void ImageListObject::AdoptColors(HDC hdcSource) {
  // An indexed list takes the table of the first indexed bitmap, so that images drawn from
  // palettized bitmaps keep their exact colors.
  if (m_bColorsAdopted || m_nCount != 0 || m_images.BitsPerPixel() > 8) return;
  std::vector<RGBQUAD> colors(256);
  UINT n = GetDIBColorTable(hdcSource, 0, 256, colors.data());
  // No table, or more colors than the list's depth can index, keeps the default table: 256 colors
  // do not fit a 4-bit list, whose limit is 16.
  if (n == 0 || n > (1u << m_images.BitsPerPixel())) return;
  colors.resize(n);
  // The list is empty: remake the strip with exactly that table, so that blits between the
  // bitmap, the list and surfaces with the same table copy indices.
  if (m_images.Create(m_cx, m_cy, m_images.BitsPerPixel(), m_images.Capacity(), colors)) m_bColorsAdopted = true;
}

// Leaves m_nCount alone: the new slots lie beyond the count until the caller has finished the mask
// and adds *pnAdded.
int ImageListObject::AddImages(HBITMAP hbmImage, int* pnAdded) {
  BITMAP bm{};
  if (hbmImage == nullptr || GetObject(hbmImage, sizeof(bm), &bm) == 0 || bm.bmWidth <= 0) return -1;
  // A bitmap 70 wide holds 4 images of width 16 and the last 6 columns are dropped. One narrower
  // than an image still counts as 1.
  int nImages = std::max(1, static_cast<int>(bm.bmWidth / m_cx));
  if (nImages > 65536 || !EnsureCapacity(m_nCount + nImages)) return -1;
  SelectedDC source(hbmImage);
  if (!source.Ok()) return -1;
  AdoptColors(source.Get());
  // Selected only now, because AdoptColors may have replaced the strip's bitmap.
  SelectedDC target(m_images.Bitmap());
  if (!target.Ok()) return -1;
  int first = m_nCount;
  for (int k = 0; k < nImages; ++k) {
    // A slot past the count can hold pixels from an add that failed later, so it is cleared. A
    // zero mask means opaque.
    m_images.ClearSlot(first + k);
    if (m_bMasked) m_masks.ClearSlot(first + k);
    // Images lie side by side in the source and one below the other in the strip: image k moves
    // from column k * m_cx to row (first + k) * m_cy.
    BitBlt(target.Get(), 0, (first + k) * m_cy, m_cx, m_cy, source.Get(), k * m_cx, 0, SRCCOPY);
  }
  GdiFlush();
  *pnAdded = nImages;
  return first;
}

int ImageListObject::Add(HBITMAP hbmImage, HBITMAP hbmMask) {
  int nAdded = 0;
  int first = AddImages(hbmImage, &nAdded);
  if (first < 0) return -1;
  // Without a mask bitmap the cleared mask stays, and the new images are fully opaque.
  if (m_bMasked && hbmMask != nullptr) {
    SelectedDC source(hbmMask);
    SelectedDC target(m_masks.Bitmap());
    if (source.Ok() && target.Ok()) {
      for (int k = 0; k < nAdded; ++k) {
        BitBlt(target.Get(), 0, (first + k) * m_cy, m_cx, m_cy, source.Get(), k * m_cx, 0, SRCCOPY);
      }
    }
    GdiFlush();
  }
  m_nCount += nAdded;
  return first;
}

int ImageListObject::AddMasked(HBITMAP hbmImage, COLORREF crMask) {
  int nAdded = 0;
  int first = AddImages(hbmImage, &nAdded);
  if (first < 0) return -1;
  if (m_bMasked) {
    // The mask comes from an exact RGB copy of the source, so that it does not depend on how
    // the list's depth quantizes colors.
    BITMAP bm{};
    GetObject(hbmImage, sizeof(bm), &bm);
    // Covers whole images only. It can be wider than the bitmap when that is narrower than one
    // image.
    int cxCopy = nAdded * m_cx;
    BYTE* pCopy = nullptr;
    HBITMAP hbmCopy = CreateTopDownDib(cxCopy, m_cy, 32, {}, &pCopy);
    if (hbmCopy == nullptr || pCopy == nullptr) {
      if (hbmCopy != nullptr) DeleteObject(hbmCopy);
      return -1;  // the count is unchanged: the copied slots stay unused
    }
    {
      SelectedDC source(hbmImage);
      SelectedDC copy(hbmCopy);
      if (source.Ok() && copy.Ok()) BitBlt(copy.Get(), 0, 0, cxCopy, m_cy, source.Get(), 0, 0, SRCCOPY);
      GdiFlush();
    }
    // COLORREF has red in the low byte and a 32-bit DIB pixel has blue there, so the channels are
    // swapped: RGB(255, 0, 128) is 0x8000FF as a COLORREF and 0xFF0080 as the key.
    const DWORD key = (static_cast<DWORD>(GetRValue(crMask)) << 16) | (GetGValue(crMask) << 8) | GetBValue(crMask);
    const int copyHeight = std::min<int>(m_cy, bm.bmHeight);
    for (int k = 0; k < nAdded; ++k) {
      for (int y = 0; y < m_cy; ++y) {
        // 32-bit rows need no padding, so rows are exactly cxCopy * 4 bytes apart.
        const auto* row = reinterpret_cast<const DWORD*>(pCopy + static_cast<size_t>(y) * cxCopy * 4);
        BYTE* maskRow = m_masks.Row(first + k, y);
        for (int x = 0; x < m_cx; ++x) {
          int xSource = k * m_cx + x;
          // Pixels beyond the source bitmap are never matched with the key. A bitmap 10 wide in a
          // list of width 16 leaves mask bits 10 to 15 at 0.
          bool inside = y < copyHeight && xSource < bm.bmWidth;
          SetMaskBit(maskRow, x, inside && (row[xSource] & 0xFFFFFF) == key);
        }
      }
    }
    DeleteObject(hbmCopy);
    // Runs after the mask is complete, since it reads the mask to find the pixels to change.
    for (int k = 0; k < nAdded; ++k) BlackenMasked(first + k);
  }
  m_nCount += nAdded;
  return first;
}

void ImageListObject::BlackenMasked(int slot) {
  const int depth = m_images.BitsPerPixel();
  // An adopted table may have black at any index or lack it, so the nearest entry is looked up.
  // Direct color depths simply use 0.
  const BYTE black = depth <= 8 ? NearestIndex(m_images.Colors(), 0, 0, 0) : 0;
  for (int y = 0; y < m_cy; ++y) {
    const BYTE* mask = m_masks.Row(slot, y);
    BYTE* row = m_images.Row(slot, y);
    for (int x = 0; x < m_cx; ++x) {
      if (!MaskBit(mask, x)) continue;
      switch (depth) {
        case 32:
          reinterpret_cast<DWORD*>(row)[x] = 0;
          break;
        case 24:
          row[x * 3] = row[x * 3 + 1] = row[x * 3 + 2] = 0;
          break;
        case 8:
          row[x] = black;
          break;
        default: {  // 4
          // Two pixels share a byte, the even one in the high half: x = 5 is the low half of byte
          // 2. The other half must be kept.
          BYTE& pair = row[x >> 1];
          pair = (x & 1) ? static_cast<BYTE>((pair & 0xF0) | black) : static_cast<BYTE>((pair & 0x0F) | (black << 4));
        }
      }
    }
  }
}

bool ImageListObject::Remove(int i) {
  if (i == -1) {
    m_nCount = 0;
    // An emptied list may take a color table again from the next indexed bitmap.
    m_bColorsAdopted = false;
    // Shrinks to one slot. Its old pixels survive the resize, but AddImages clears a slot before
    // filling it.
    return m_images.Resize(1) && (!m_bMasked || m_masks.Resize(1));
  }
  if (i < 0 || i >= m_nCount) return false;
  // RemoveSlot needs the count that still includes the removed image, so m_nCount drops only
  // afterwards.
  m_images.RemoveSlot(i, m_nCount);
  if (m_bMasked) m_masks.RemoveSlot(i, m_nCount);
  --m_nCount;
  return true;
}

COLORREF ImageListObject::SetBkColor(COLORREF color) {
  COLORREF old = m_crBk;
  m_crBk = color;
  return old;
}

// The caller deletes the returned bitmap, which holds just this image, starting at row 0. The
// list's strip is not changed.
HBITMAP ImageListObject::BlendedCopy(int i, HDC hdc, int x, int y, int cx, int cy, COLORREF rgbFg, UINT style) const {
  BYTE* pBits = nullptr;
  HBITMAP hbm = CreateTopDownDib(cx, cy, 32, {}, &pBits);
  if (hbm == nullptr) return nullptr;
  std::vector<DWORD> under;
  {
    SelectedDC copy(hbm);
    SelectedDC image(m_images.Bitmap());
    BitBlt(copy.Get(), 0, 0, cx, cy, image.Get(), 0, i * m_cy, SRCCOPY);
    if (rgbFg == CLR_NONE) {  // blend with what is under the image
      // The copy serves briefly as a readable buffer for the surface. Its pixels are saved in
      // under, and then the image is copied in again.
      BitBlt(copy.Get(), 0, 0, cx, cy, hdc, x, y, SRCCOPY);
      GdiFlush();
      under.assign(reinterpret_cast<DWORD*>(pBits), reinterpret_cast<DWORD*>(pBits) + static_cast<size_t>(cx) * cy);
      BitBlt(copy.Get(), 0, 0, cx, cy, image.Get(), 0, i * m_cy, SRCCOPY);
    }
    GdiFlush();
  }
  // 50% (ILD_BLEND50) or 25% (ILD_BLEND25) of the blend color over the image.
  const int weight = (style & ILD_BLEND50) ? 128 : 64;
  DWORD fg = (static_cast<DWORD>(GetRValue(rgbFg)) << 16) | (GetGValue(rgbFg) << 8) | GetBValue(rgbFg);
  auto* pixels = reinterpret_cast<DWORD*>(pBits);
  for (size_t p = 0; p < static_cast<size_t>(cx) * cy; ++p) {
    // under is filled only for CLR_NONE; otherwise each pixel blends with the one color.
    DWORD blend = under.empty() ? fg : under[p];
    DWORD src = pixels[p];
    DWORD out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
      int a = static_cast<int>((src >> shift) & 0xFF);
      int b = static_cast<int>((blend >> shift) & 0xFF);
      // The two weights add up to 256, so a channel cannot exceed 255. With weight 64, 200 over
      // 100 gives (200 * 192 + 100 * 64) >> 8 = 175.
      out |= static_cast<DWORD>((a * (256 - weight) + b * weight) >> 8) << shift;
    }
    pixels[p] = out;
  }
  return hbm;
}

bool ImageListObject::Draw(int i, HDC hdc, int x, int y, int dx, int dy, COLORREF rgbBk, COLORREF rgbFg,
                           UINT style) {
  DWORD dcType = GetObjectType(hdc);
  if (i < 0 || i >= m_nCount || (dcType != OBJ_DC && dcType != OBJ_MEMDC)) return false;
  // dx and dy can only crop: a larger value is cut to the image size, and 0 or less means the
  // whole side.
  int cx = dx > 0 ? std::min(dx, m_cx) : m_cx;
  int cy = dy > 0 ? std::min(dy, m_cy) : m_cy;
  COLORREF bk = rgbBk == CLR_DEFAULT ? m_crBk : rgbBk;

  if (style & ILD_MASK) {
    // An image without a mask is opaque everywhere, which as a mask picture is all black.
    if (!m_bMasked) return PatBlt(hdc, x, y, cx, cy, BLACKNESS) != 0;
    SelectedDC mask(m_masks.Bitmap());
    COLORREF oldText = SetTextColor(hdc, RGB(0, 0, 0));
    COLORREF oldBk = ::SetBkColor(hdc, RGB(255, 255, 255));
    BOOL ok = BitBlt(hdc, x, y, cx, cy, mask.Get(), 0, i * m_cy, SRCCOPY);
    SetTextColor(hdc, oldText);
    ::SetBkColor(hdc, oldBk);
    return ok != 0;
  }

  HBITMAP hbmBlended = nullptr;
  if (style & (ILD_BLEND25 | ILD_BLEND50)) {
    COLORREF fg = rgbFg == CLR_DEFAULT ? GetSysColor(COLOR_HIGHLIGHT) : rgbFg;
    // Made before the background is filled below, so that CLR_NONE blends with what the surface
    // showed before this call.
    hbmBlended = BlendedCopy(i, hdc, x, y, cx, cy, fg, style);
    if (hbmBlended == nullptr) return false;
  }
  bool ok;
  {
    SelectedDC source(hbmBlended != nullptr ? hbmBlended : m_images.Bitmap());
    // A blended copy starts at row 0, while the strip holds image i at i * m_cy.
    int ySource = hbmBlended != nullptr ? 0 : i * m_cy;
    if (!m_bMasked) {
      ok = BitBlt(hdc, x, y, cx, cy, source.Get(), 0, ySource, SRCCOPY) != 0;
    } else {
      // CLR_NONE as background means the same as ILD_TRANSPARENT: masked pixels keep what the
      // surface shows.
      bool bTransparent = bk == CLR_NONE || (style & ILD_TRANSPARENT) != 0;
      if (!bTransparent) {
        HBRUSH brush = CreateSolidBrush(bk);
        RECT rc{x, y, x + cx, y + cy};
        // Must come before the image, which then covers only the opaque pixels and leaves the
        // brush color in the rest.
        FillRect(hdc, &rc, brush);
        DeleteObject(brush);
      }
      ok = BlitOpaqueRuns(hdc, x, y, cx, cy, source.Get(), 0, ySource, m_masks.Row(i, 0), m_masks.Stride()) != 0;
    }
  }
  // Deleted after the block, when source no longer needs the bitmap.
  if (hbmBlended != nullptr) DeleteObject(hbmBlended);
  return ok;
}

HICON ImageListObject::GetIcon(int i) {
  if (i < 0 || i >= m_nCount) return nullptr;
  BYTE* pColor = nullptr;
  BYTE* pMask = nullptr;
  HBITMAP hbmColor = CreateTopDownDib(m_cx, m_cy, 32, {}, &pColor);
  HBITMAP hbmMask = CreateTopDownDib(m_cx, m_cy, 1, MaskColors(), &pMask);
  HICON hIcon = nullptr;
  if (hbmColor != nullptr && hbmMask != nullptr) {
    {
      SelectedDC color(hbmColor);
      SelectedDC image(m_images.Bitmap());
      BitBlt(color.Get(), 0, 0, m_cx, m_cy, image.Get(), 0, i * m_cy, SRCCOPY);
    }
    GdiFlush();
    // The same rounding to 4 bytes as in the strip, so whole mask rows can be copied: 6 bytes of
    // bits at a width of 48 take 8.
    int maskStride = ((m_cx + 31) / 32) * 4;
    for (int y = 0; y < m_cy; ++y) {
      BYTE* maskRow = pMask + static_cast<size_t>(y) * maskStride;
      auto* colorRow = reinterpret_cast<DWORD*>(pColor + static_cast<size_t>(y) * m_cx * 4);
      if (!m_bMasked) continue;  // an unmasked list gives an opaque icon (mask all 0)
      std::copy(m_masks.Row(i, y), m_masks.Row(i, y) + maskStride, maskRow);
      // Icons combine their color with XOR: transparent pixels must be black.
      for (int x = 0; x < m_cx; ++x) {
        if (MaskBit(maskRow, x)) colorRow[x] = 0;
      }
    }
    ICONINFO info{TRUE, static_cast<DWORD>(m_cx / 2), static_cast<DWORD>(m_cy / 2), hbmMask, hbmColor};
    // The new icon copies both bitmaps, so they are deleted below whether or not it was made.
    hIcon = CreateIconIndirect(&info);
  }
  if (hbmColor != nullptr) DeleteObject(hbmColor);
  if (hbmMask != nullptr) DeleteObject(hbmMask);
  return hIcon;
}

bool ImageListObject::GetImageInfo(int i, IMAGEINFO* pInfo) const {
  if (i < 0 || i >= m_nCount || pInfo == nullptr) return false;
  // These are the list's own bitmaps, not copies, so the caller must not delete them. They are
  // replaced when the list grows or is emptied.
  pInfo->hbmImage = m_images.Bitmap();
  pInfo->hbmMask = m_bMasked ? m_masks.Bitmap() : nullptr;
  pInfo->Unused1 = 0;
  pInfo->Unused2 = 0;
  // Image 2 of a list 16 high spans rows 32 to 48, the bottom being exclusive.
  pInfo->rcImage = RECT{0, i * m_cy, m_cx, (i + 1) * m_cy};
  return true;
}

}  // namespace px
