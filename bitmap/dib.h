// CDib: an 8-bit, 256-color bitmap whose pixels are palette indices in directly addressable
// memory (a DIB section), with its color table and the palette it is shown with.
#pragma once

#include "bitmap/pixel_buffer.h"
#include "platform/framework/bitmap.h"
#include "platform/framework/geometry.h"
#include "platform/graphics/gdi_types.h"

class CDC;
class CPalette;
class CRgn;

// Pixel model: one byte per pixel; rows of StorageWidth() bytes (width rounded up to a
// multiple of 4), stored bottom-up; image coordinates have (0, 0) at the top-left with y
// growing downwards. GetRect is inclusive; every other rectangle parameter is exclusive.
class CDib : public CBitmap {
  DECLARE_DYNAMIC(CDib)
 public:
  CDib();
  CDib(CDib& source);
  virtual ~CDib();
  CDib& operator=(CDib& source);

  // Deletes the bitmap and its cached header (the palette pointer stays); returns the
  // platform result, 0 when there was no bitmap.
  virtual BOOL DeleteObject();
  // A device bitmap for pDC's device; it has no addressable pixels.
  virtual BOOL CreateCompatibleBitmap(CDC* pDC, int cx, int cy);

  // --- Creation, loading and saving ---
  BOOL Create(CPalette* pPalette, int cx, int cy);
  BOOL Create(CDib* pSource, int cx, int cy);
  BOOL Load(const char* pszFile);
  BOOL Load(HINSTANCE hInstance, const char* pszName);
  BOOL Load(HINSTANCE hInstance, int nID);
  BOOL Load(void* hBitmap);  // takes ownership of the handle
  BOOL Save(const char* pszFile);

  // --- Header, color table and geometry ---
  BITMAPINFO* GetBitmapInfo();
  RGBQUAD* GetColorTable();
  int Width() const { return m_bm.bmWidth; }
  int Height() const { return m_bm.bmHeight; }
  int StorageWidth() const { return dib::StrideFor(m_bm.bmWidth); }
  unsigned char* GetBits() const { return static_cast<unsigned char*>(m_bm.bmBits); }
  unsigned char* GetPixelAddress(int x, int y) const;  // no bounds check
  void GetRect(CRect* pRect) const;

  // --- Pixel operations ---
  BOOL GetPixel(int x, int y, unsigned char& nIndex) const;
  BOOL GetPixel(CPoint pt, unsigned char& nIndex) const;
  void SetBit(int x, int y, unsigned char nIndex);
  void DrawRect(int x, int y, int cx, int cy, unsigned char nIndex);
  void DrawRect(CRect& rect, unsigned char nIndex);
  void CopyBits(CDib* pDest, int xSrc, int ySrc, int cx, int cy, int xDest, int yDest, unsigned char nTransparent);
  CDib& Copy(CDib& source, CRect& rect);
  void Raise(int nWidth, int nTopLeft, int nBottomRight);
  void RemapColor(int nFrom, int nTo);
  BOOL HitTest(CPoint pt, int nTransIndex) const;
  BOOL CreateRegion(CRgn& rgn, int nTransIndex);

  // --- Drawing to device contexts ---
  void Draw(CDC* pDC, CPoint pt);
  void DrawPartial(CDC* pDC, CPoint pt, int cx, int cy);
  void DrawPartial(CDC* pDC, CPoint pt, CRect& rect);
  void DrawTransparent(CDC* pDC, CPoint pt, int nIndex);
  void DrawTransparent(CDC* pDC, CPoint pt, COLORREF clrTransparent);
  static BOOL SaveBackground(CDC* pDC, CDib* pDib, CPalette* pPalette, int x, int y, int cx, int cy);
  static BOOL SaveBackground(CDC* pDC, CDib* pDib, CPalette* pPalette, CRect* pRect);
  CDC* GetMemDC(CDC* pDC);
  void ReleaseMemDC(CDC* pMemDC);
  void TextOut(CDC* pDC, CPoint pt, const char* pszText, COLORREF clrText, int bShadow, COLORREF clrShadow);

  // --- Palettes ---
  BOOL CreatePalette(CPalette& palette, int bSetAsPalette);
  BOOL MapColorsToPalette(CPalette* pPalette);
  void SetPalette(CPalette* pPalette);
  CPalette* GetPalette() const;
  static void SetGlobalPalette(CPalette* pPalette);
  static CPalette* GetGlobalPalette();

  BITMAP m_bm;                // filled by GetObject after every creation or load; zero when empty
  CPalette* m_pPalette;       // palette the bitmap is shown with; not owned
  BITMAPINFO* m_pBitmapInfo;  // owned cached header and 256-entry color table, or null

 protected:
  BOOL IsBorder(CPoint pt, int nIndex, int nOutside) const;

  static CPalette* cm_pPalette;  // the process-wide palette every Load maps to; not owned

 private:
  dib::PixelBuffer Pixels() const;  // the pixel buffer; empty for a device bitmap
  // Copies the device's area at (x, y) into pDib (made on pPalette), converted to the nearest
  // indices.
  static BOOL Capture(CDC* pDC, CDib* pDib, CPalette* pPalette, int x, int y);
  BITMAPINFO* CachedInfo();         // the header block, allocated zeroed on first use
  BOOL AttachBitmap(HBITMAP hBitmap);
  HBITMAP ConvertToIndexed(HBITMAP hBitmap);
};
