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
  CDib();                    // empty: no bitmap, no palette
  CDib(CDib& source);        // a copy of the source's pixels and palette; empty without a palette
  virtual ~CDib();
  CDib& operator=(CDib& source);  // as the copy; a source without a palette changes nothing

  // Deletes the bitmap and its cached header (the palette pointer stays); returns the
  // platform result, 0 when there was no bitmap.
  virtual BOOL DeleteObject();
  // A device bitmap for pDC's device; it has no addressable pixels.
  virtual BOOL CreateCompatibleBitmap(CDC* pDC, int cx, int cy);

  // --- Creation, loading and saving ---
  // A zeroed cx x cy bitmap whose color table is the palette's first 256 entries; 0 (the old
  // bitmap kept) for a palette without a handle.
  BOOL Create(CPalette* pPalette, int cx, int cy);
  // As above with pSource's palette; no pixels are copied.
  BOOL Create(CDib* pSource, int cx, int cy);
  // A BMP file (1, 4 or 8 bits keep their indices). A deeper file is mapped to the global
  // palette when one is set, and refused without it. With the global palette set, every load
  // is mapped to it and takes it as its palette.
  BOOL Load(const char* pszFile);
  // A bitmap resource of the module (null: the executable), by name or by id.
  BOOL Load(HINSTANCE hInstance, const char* pszName);
  BOOL Load(HINSTANCE hInstance, int nID);
  BOOL Load(void* hBitmap);  // takes ownership of the handle, as the loads above do
  // An uncompressed 8-bit BMP file (1078-byte header area, rows as stored), replacing any old
  // file only when complete. 0 for a bitmap that is not 8 bits per pixel or a failed write.
  BOOL Save(const char* pszFile);

  // --- Header, color table and geometry ---
  BITMAPINFO* GetBitmapInfo();  // refreshes and returns the cached header and color table
  RGBQUAD* GetColorTable();     // the cached color table without refreshing; null when none
  int Width() const { return m_bm.bmWidth; }
  int Height() const { return m_bm.bmHeight; }
  int StorageWidth() const { return dib::StrideFor(m_bm.bmWidth); }  // bytes per row
  // The bottom row's first byte; null when empty or for a device bitmap.
  unsigned char* GetBits() const { return static_cast<unsigned char*>(m_bm.bmBits); }
  unsigned char* GetPixelAddress(int x, int y) const;  // no bounds check
  void GetRect(CRect* pRect) const;                    // (0, 0, width - 1, height - 1), inclusive
  // The 8-bit pixel buffer; empty when there is none: no bitmap, a device bitmap, or a
  // bitmap of another depth (made compatible with a deeper device).
  dib::PixelBuffer Pixels() const;

  // --- Pixel operations (image coordinates, (0, 0) top-left) ---
  BOOL GetPixel(int x, int y, unsigned char& nIndex) const;  // 0, nIndex untouched, outside
  BOOL GetPixel(CPoint pt, unsigned char& nIndex) const;
  void SetBit(int x, int y, unsigned char nIndex);  // nothing outside
  // Fills a rectangle; an origin outside moves to 0, the extents are cut at the edges.
  void DrawRect(int x, int y, int cx, int cy, unsigned char nIndex);
  void DrawRect(CRect& rect, unsigned char nIndex);
  // Copies a block into pDest (extents 0: up to the edge), skipping source pixels equal to
  // a nonzero nTransparent.
  void CopyBits(CDib* pDest, int xSrc, int ySrc, int cx, int cy, int xDest, int yDest, unsigned char nTransparent);
  // Becomes a copy of the source's rectangle; what lies past the source's edges is index 0.
  CDib& Copy(CDib& source, CRect& rect);
  // A raised 3-D border nWidth pixels wide: light top-left line, dark bottom-right band.
  void Raise(int nWidth, int nTopLeft, int nBottomRight);
  void RemapColor(int nFrom, int nTo);  // every byte nFrom, row padding included, becomes nTo
  BOOL HitTest(CPoint pt, int nTransIndex) const;  // inside and not the transparent index
  // Makes rgn the polygon traced around the pixels that are not nTransIndex; 0 when there
  // is no outline to trace (rgn unchanged).
  BOOL CreateRegion(CRgn& rgn, int nTransIndex);

  // --- Drawing to device contexts (through the bitmap's palette when it has one) ---
  void Draw(CDC* pDC, CPoint pt);                          // the whole bitmap at pt
  void DrawPartial(CDC* pDC, CPoint pt, int cx, int cy);   // its top-left cx x cy part
  void DrawPartial(CDC* pDC, CPoint pt, CRect& rect);      // its part inside rect
  // Draws at pt leaving the device's pixels where the bitmap has nIndex (index 0: opaque),
  // in one blit.
  void DrawTransparent(CDC* pDC, CPoint pt, int nIndex);
  // As above with the palette's index nearest to the color; without a palette, Draw.
  void DrawTransparent(CDC* pDC, CPoint pt, COLORREF clrTransparent);
  // Makes pDib a cx x cy bitmap on pPalette holding the device's area at (x, y), as the
  // nearest indices.
  static BOOL SaveBackground(CDC* pDC, CDib* pDib, CPalette* pPalette, int x, int y, int cx, int cy);
  static BOOL SaveBackground(CDC* pDC, CDib* pDib, CPalette* pPalette, CRect* pRect);
  // A memory DC with this bitmap (and its palette) selected, for drawing into the pixels;
  // hand it back to ReleaseMemDC.
  CDC* GetMemDC(CDC* pDC);
  void ReleaseMemDC(CDC* pMemDC);  // restores and deletes a DC from GetMemDC
  // Draws text into the bitmap's own pixels, not onto pDC (which only picks the memory DC's
  // kind), with a shadow one pixel down and right when bShadow.
  void TextOut(CDC* pDC, CPoint pt, const char* pszText, COLORREF clrText, int bShadow, COLORREF clrShadow);

  // --- Palettes ---
  // Makes palette from the bitmap's color table; also the bitmap's palette when bSetAsPalette.
  BOOL CreatePalette(CPalette& palette, int bSetAsPalette);
  // Re-indexes every pixel to the nearest colors of pPalette and takes its colors as the table.
  BOOL MapColorsToPalette(CPalette* pPalette);
  void SetPalette(CPalette* pPalette);  // the palette it is drawn with; pixels unchanged
  CPalette* GetPalette() const;
  // The process-wide palette every Load maps to (null: none); not owned.
  static void SetGlobalPalette(CPalette* pPalette);
  static CPalette* GetGlobalPalette();

  BITMAP m_bm;                // filled by GetObject after every creation or load; zero when empty
  CPalette* m_pPalette;       // palette the bitmap is shown with; not owned
  BITMAPINFO* m_pBitmapInfo;  // owned cached header and 256-entry color table, or null

 protected:
  BOOL IsBorder(CPoint pt, int nIndex, int nOutside) const;

  static CPalette* cm_pPalette;  // the process-wide palette every Load maps to; not owned

 private:
  // Copies the device's area at (x, y) into pDib (made on pPalette), converted to the nearest
  // indices.
  static BOOL Capture(CDC* pDC, CDib* pDib, CPalette* pPalette, int x, int y);
  // Fills pComposed (this bitmap's size, on its palette) with this bitmap's pixels over the
  // device's at pt, converting only where they are nTransparent (none when 0); FALSE when the
  // platform cannot, with pComposed untouched.
  BOOL CaptureUnder(CDC* pDC, CDib* pComposed, CPoint pt, unsigned char nTransparent);
  BITMAPINFO* CachedInfo();         // the header block, allocated zeroed on first use
  BOOL AttachBitmap(HBITMAP hBitmap);
  HBITMAP ConvertToIndexed(HBITMAP hBitmap);
};
