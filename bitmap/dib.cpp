#include "bitmap/dib.h"

#include <cstring>
#include <new>
#include <vector>

#include "bitmap/depth_convert.h"
#include "bitmap/internal/selected_bitmap_dc.h"
#include "bitmap/outline_trace.h"
#include "platform/base/atomic_file.h"
#include "platform/framework/dc.h"
#include "platform/framework/palette.h"
#include "platform/framework/region.h"
#include "platform/resources/module.h"
#include "platform/resources/resources.h"

IMPLEMENT_DYNAMIC(CDib, CBitmap)

CPalette* CDib::cm_pPalette = nullptr;

namespace {

constexpr size_t kInfoSize = sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD);  // 1064 bytes
constexpr DWORD kBitsOffset = sizeof(BITMAPFILEHEADER) + kInfoSize;             // 1078 bytes

void FillHeader(BITMAPINFOHEADER& h, int cx, int cy, WORD planes, WORD bitCount) {
  std::memset(&h, 0, sizeof h);
  h.biSize = sizeof(BITMAPINFOHEADER);
  h.biWidth = cx;
  h.biHeight = cy;
  h.biPlanes = planes;
  h.biBitCount = bitCount;
}

// The palette's first 256 colors as a color table; entries past its end are black.
void PaletteToColorTable(HPALETTE hPalette, RGBQUAD* table) {
  PALETTEENTRY entries[256] = {};
  const UINT n = GetPaletteEntries(hPalette, 0, 256, entries);
  for (UINT i = 0; i < 256; ++i) {
    const PALETTEENTRY e = i < n ? entries[i] : PALETTEENTRY{};
    table[i] = RGBQUAD{e.peBlue, e.peGreen, e.peRed, 0};
  }
}

// A zeroed 8-bit bottom-up DIB section with that color table.
HBITMAP MakeIndexedSection(HDC hdc, BITMAPINFO* info, int cx, int cy, unsigned char** bits) {
  FillHeader(info->bmiHeader, cx, cy, 1, 8);
  // A negative height would make a top-down section, outside the pixel model.
  if (cx <= 0 || cy <= 0) return nullptr;
  void* pvBits = nullptr;
  HBITMAP hBitmap = CreateDIBSection(hdc, info, DIB_RGB_COLORS, &pvBits, nullptr, 0);
  if (!hBitmap || !pvBits) {
    if (hBitmap) ::DeleteObject(hBitmap);
    return nullptr;
  }
  std::memset(pvBits, 0, size_t(dib::StrideFor(cx)) * size_t(cy));
  *bits = static_cast<unsigned char*>(pvBits);
  return hBitmap;
}

}  // namespace

CDib::CDib() : m_bm{}, m_pPalette(nullptr), m_pBitmapInfo(nullptr) {}

CDib::CDib(CDib& source) : CDib() { *this = source; }

CDib::~CDib() { DeleteObject(); }

CDib& CDib::operator=(CDib& source) {
  if (&source == this) {
    // Re-creating would discard the pixels before they are copied: copy from a snapshot.
    CDib snapshot(source);
    if (snapshot.GetBits()) *this = snapshot;
    return *this;
  }
  if (Create(&source, source.Width(), source.Height())) source.CopyBits(this, 0, 0, 0, 0, 0, 0, 0);
  return *this;
}

BOOL CDib::DeleteObject() {
  ::operator delete(m_pBitmapInfo);
  m_pBitmapInfo = nullptr;
  m_bm = BITMAP{};
  return CGdiObject::DeleteObject();
}

BOOL CDib::CreateCompatibleBitmap(CDC* pDC, int cx, int cy) {
  DeleteObject();
  // The framework's form attaches the device bitmap (a null pDC means the screen).
  if (!CBitmap::CreateCompatibleBitmap(pDC, cx, cy)) return FALSE;
  if (::GetObject(m_hObject, sizeof m_bm, &m_bm) == 0) {
    DeleteObject();
    return FALSE;
  }
  return TRUE;
}

BITMAPINFO* CDib::CachedInfo() {
  if (!m_pBitmapInfo) {
    m_pBitmapInfo = static_cast<BITMAPINFO*>(::operator new(kInfoSize));
    std::memset(m_pBitmapInfo, 0, kInfoSize);
  }
  return m_pBitmapInfo;
}

BOOL CDib::AttachBitmap(HBITMAP hBitmap) {
  if (!Attach(hBitmap)) return FALSE;
  if (::GetObject(hBitmap, sizeof m_bm, &m_bm) == 0) {
    Detach();
    m_bm = BITMAP{};
    return FALSE;
  }
  return TRUE;
}

BOOL CDib::Create(CPalette* pPalette, int cx, int cy) {
  if (!pPalette || !pPalette->GetSafeHandle()) return FALSE;
  const HPALETTE hPalette = *pPalette;
  DeleteObject();
  BITMAPINFO* info = CachedInfo();
  PaletteToColorTable(hPalette, info->bmiColors);

  HDC hdc = CreateCompatibleDC(nullptr);
  HPALETTE hOldPalette = SelectPalette(hdc, hPalette, FALSE);
  RealizePalette(hdc);
  unsigned char* bits = nullptr;
  HBITMAP hBitmap = MakeIndexedSection(hdc, info, cx, cy, &bits);
  if (hOldPalette) SelectPalette(hdc, hOldPalette, FALSE);
  DeleteDC(hdc);

  if (!hBitmap) return FALSE;
  if (!AttachBitmap(hBitmap)) {
    ::DeleteObject(hBitmap);
    return FALSE;
  }
  m_pPalette = pPalette;
  return TRUE;
}

BOOL CDib::Create(CDib* pSource, int cx, int cy) { return pSource ? Create(pSource->m_pPalette, cx, cy) : FALSE; }

// --- Loading -------------------------------------------------------------------------------

BOOL CDib::Load(const char* pszFile) {
  HANDLE hImage = pszFile ? LoadImageA(nullptr, pszFile, IMAGE_BITMAP, 0, 0,
                                       LR_CREATEDIBSECTION | LR_DEFAULTSIZE | LR_LOADFROMFILE)
                          : nullptr;
  return Load(hImage);
}

BOOL CDib::Load(HINSTANCE hInstance, const char* pszName) {
  if (!hInstance) hInstance = GetModuleHandleA(nullptr);
  HANDLE hImage = pszName ? LoadImageA(hInstance, pszName, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION | LR_DEFAULTSIZE)
                          : nullptr;
  return Load(hImage);
}

BOOL CDib::Load(HINSTANCE hInstance, int nID) { return Load(hInstance, MAKEINTRESOURCE(nID)); }

BOOL CDib::Load(void* hBitmap) {
  DeleteObject();
  if (!hBitmap) return FALSE;
  HBITMAP hSource = static_cast<HBITMAP>(hBitmap);
  if (::GetObjectType(hSource) != OBJ_BITMAP) return FALSE;

  // The pixel model is 8-bit bottom-up; other layouts are converted into a new section.
  HBITMAP hIndexed = ConvertToIndexed(hSource);
  if (hIndexed != hSource) ::DeleteObject(hSource);
  if (!hIndexed) return FALSE;
  if (!AttachBitmap(hIndexed)) {
    ::DeleteObject(hIndexed);
    return FALSE;
  }
  if (cm_pPalette) {
    MapColorsToPalette(cm_pPalette);
    SetPalette(cm_pPalette);
  }
  return TRUE;
}

// hBitmap itself when it already is an 8-bit bottom-up DIB section; otherwise a new one with
// the same picture (null when it cannot be made).
HBITMAP CDib::ConvertToIndexed(HBITMAP hBitmap) {
  DIBSECTION ds{};
  const bool isSection = ::GetObject(hBitmap, sizeof ds, &ds) == int(sizeof ds) && ds.dsBm.bmBits;
  const int bpp = ds.dsBm.bmBitsPixel;
  const bool topDown = isSection && ds.dsBmih.biHeight < 0;
  const int cx = ds.dsBm.bmWidth, cy = ds.dsBm.bmHeight;
  if (cx <= 0 || cy <= 0) return nullptr;

  std::vector<unsigned char> infoBlock(kInfoSize);
  BITMAPINFO* info = reinterpret_cast<BITMAPINFO*>(infoBlock.data());
  dib::SelectedBitmapDC source(hBitmap);
  if (!source) return nullptr;

  if (isSection && (bpp == 1 || bpp == 4 || bpp == 8)) {
    // Same indices and colors; the table padded with black to 256 entries.
    const UINT colors = GetDIBColorTable(source.hdc(), 0, 1u << bpp, info->bmiColors);
    if (bpp == 8 && !topDown && colors == 256) return hBitmap;  // already in the model's layout
    unsigned char* bits = nullptr;
    HBITMAP hIndexed = MakeIndexedSection(source.hdc(), info, cx, cy, &bits);
    if (!hIndexed) return nullptr;
    const dib::PixelBuffer dst{bits, cx, cy, dib::StrideFor(cx)};
    const size_t srcStride = size_t(ds.dsBm.bmWidthBytes);
    if (!dib::UnpackIndices(static_cast<const unsigned char*>(ds.dsBm.bmBits), srcStride * size_t(cy), srcStride, bpp,
                            topDown, dst)) {
      ::DeleteObject(hIndexed);
      return nullptr;
    }
    return hIndexed;
  }

  // Deeper images only have colors: they need the process-wide palette to become indices.
  if (!cm_pPalette || !cm_pPalette->GetSafeHandle()) return nullptr;
  const HPALETTE hPalette = *cm_pPalette;
  std::vector<uint32_t> rgb(size_t(cx) * size_t(cy));
  BITMAPINFO rgbInfo{};
  FillHeader(rgbInfo.bmiHeader, cx, -cy, 1, 32);
  source.Deselect();  // GetDIBits wants the bitmap out of every device context
  if (GetDIBits(source.hdc(), hBitmap, 0, UINT(cy), rgb.data(), &rgbInfo, DIB_RGB_COLORS) != cy) return nullptr;

  PaletteToColorTable(hPalette, info->bmiColors);
  unsigned char* bits = nullptr;
  HBITMAP hIndexed = MakeIndexedSection(source.hdc(), info, cx, cy, &bits);
  if (!hIndexed) return nullptr;
  dib::MapColorsToIndices(rgb.data(), dib::PixelBuffer{bits, cx, cy, dib::StrideFor(cx)},
                          [hPalette](uint32_t colorref) { return (unsigned char)GetNearestPaletteIndex(hPalette, colorref); });
  return hIndexed;
}

// --- Saving --------------------------------------------------------------------------------

BOOL CDib::Save(const char* pszFile) {
  // Only the 8-bit model can be written: a device bitmap has no pixels, a deeper one other bytes.
  const dib::PixelBuffer px = Pixels();
  if (!pszFile || !*pszFile || px.Empty()) return FALSE;
  const size_t imageSize = px.Size();
  if (imageSize > 0xFFFFFFFFu - kBitsOffset) return FALSE;

  BITMAPFILEHEADER fileHeader{};
  fileHeader.bfType = 0x4D42;
  fileHeader.bfSize = DWORD(kBitsOffset + imageSize);
  fileHeader.bfOffBits = kBitsOffset;
  BITMAPINFO* info = GetBitmapInfo();

  // Replaces the old file only when every byte is written, so a failed save leaves it whole.
  px::AtomicFile file;
  return file.Begin(pszFile) && file.Write(&fileHeader, sizeof fileHeader) && file.Write(info, kInfoSize) &&
         file.Write(px.bits, imageSize) && file.Commit();
}

// --- Header, color table and geometry ------------------------------------------------------

BITMAPINFO* CDib::GetBitmapInfo() {
  BITMAPINFO* info = CachedInfo();
  FillHeader(info->bmiHeader, m_bm.bmWidth, m_bm.bmHeight, m_bm.bmPlanes, m_bm.bmBitsPixel);
  if (m_hObject) {
    // While the bitmap is selected elsewhere its table cannot be read: the cached one stays.
    dib::SelectedBitmapDC dc(m_hObject);
    RGBQUAD table[256] = {};
    if (dc && GetDIBColorTable(dc.hdc(), 0, 256, table) > 0) std::memcpy(info->bmiColors, table, sizeof table);
  }
  return info;
}

RGBQUAD* CDib::GetColorTable() { return m_pBitmapInfo ? m_pBitmapInfo->bmiColors : nullptr; }

unsigned char* CDib::GetPixelAddress(int x, int y) const {
  return GetBits() + (ptrdiff_t(Height()) - 1 - y) * StorageWidth() + x;
}

void CDib::GetRect(CRect* pRect) const {
  if (pRect) pRect->SetRect(0, 0, Width() - 1, Height() - 1);
}

dib::PixelBuffer CDib::Pixels() const {
  // Only 8-bit sections have a buffer in the model; a device bitmap has no bits pointer.
  if (!GetBits() || m_bm.bmBitsPixel != 8) return dib::PixelBuffer{};
  return dib::PixelBuffer{GetBits(), Width(), Height(), StorageWidth()};
}

// --- Pixel operations ----------------------------------------------------------------------

BOOL CDib::GetPixel(int x, int y, unsigned char& nIndex) const {
  const dib::PixelBuffer px = Pixels();
  if (!px.Inside(x, y)) return FALSE;
  nIndex = *px.At(x, y);
  return TRUE;
}

BOOL CDib::GetPixel(CPoint pt, unsigned char& nIndex) const { return GetPixel(pt.x, pt.y, nIndex); }

void CDib::SetBit(int x, int y, unsigned char nIndex) {
  const dib::PixelBuffer px = Pixels();
  if (px.Inside(x, y)) *px.At(x, y) = nIndex;
}

void CDib::DrawRect(int x, int y, int cx, int cy, unsigned char nIndex) { dib::FillBlock(Pixels(), x, y, cx, cy, nIndex); }

void CDib::DrawRect(CRect& rect, unsigned char nIndex) {
  DrawRect(rect.left, rect.top, rect.Width(), rect.Height(), nIndex);
}

void CDib::CopyBits(CDib* pDest, int xSrc, int ySrc, int cx, int cy, int xDest, int yDest, unsigned char nTransparent) {
  if (pDest) dib::CopyBlock(Pixels(), xSrc, ySrc, cx, cy, pDest->Pixels(), xDest, yDest, nTransparent);
}

CDib& CDib::Copy(CDib& source, CRect& rect) {
  if (&source == this) {
    // Copying out of itself: the source must outlive the re-creation.
    CDib snapshot(source);
    snapshot.SetPalette(source.GetPalette());
    return Copy(snapshot, rect);
  }
  if (Create(&source, rect.Width(), rect.Height()))
    source.CopyBits(this, rect.left, rect.top, rect.Width(), rect.Height(), 0, 0, 0);
  return *this;
}

void CDib::Raise(int nWidth, int nTopLeft, int nBottomRight) {
  dib::RaiseBorder(Pixels(), nWidth, (unsigned char)nTopLeft, (unsigned char)nBottomRight);
}

void CDib::RemapColor(int nFrom, int nTo) { dib::ReplaceIndex(Pixels(), nFrom, (unsigned char)nTo); }

BOOL CDib::HitTest(CPoint pt, int nTransIndex) const {
  unsigned char index = 0;
  return GetPixel(pt, index) && index != nTransIndex;
}

BOOL CDib::IsBorder(CPoint pt, int nIndex, int nOutside) const {
  unsigned char index = 0;
  if (!GetPixel(pt, index)) return nOutside;
  return index == nIndex;
}

BOOL CDib::CreateRegion(CRgn& rgn, int nTransIndex) {
  std::vector<POINT> vertices;
  if (!dib::TraceOutline(Pixels(), nTransIndex, vertices)) return FALSE;
  rgn.DeleteObject();
  return rgn.CreatePolygonRgn(vertices.data(), int(vertices.size()), ALTERNATE);
}
