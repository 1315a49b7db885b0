// CDibWnd: the skinning mixin. A window class derives first from its framework window class
// and second from CDibWnd, which gives it a bitmap background, text with an etch, a shape
// region and a caption image, painted in one off-screen composition per paint. The mixin
// also keeps the presentation state all skinned windows share.
#pragma once

#include "bitmap/dib.h"
#include "platform/framework/font.h"
#include "platform/framework/palette.h"
#include "platform/framework/region.h"
#include "support/u_string.h"

class CDC;
class CWnd;

// Bits of m_nFlags.
constexpr int DIBWND_TILED = 0x01;        // background repeated over the client area
constexpr int DIBWND_TRANSPARENT = 0x02;  // pixels of cm_nTransIndex leave the screen alone

// Alignment bits of SetText(char*, unsigned long); later tests win: center beats the far
// side beats the near side.
constexpr unsigned long DIBTEXT_TOP = 0x01;
constexpr unsigned long DIBTEXT_VCENTER = 0x02;
constexpr unsigned long DIBTEXT_BOTTOM = 0x04;
constexpr unsigned long DIBTEXT_LEFT = 0x08;
constexpr unsigned long DIBTEXT_CENTER = 0x10;
constexpr unsigned long DIBTEXT_RIGHT = 0x20;

class CDibWnd {
 public:
  CDibWnd();
  CDibWnd(CDibWnd& other);  // the copy gets its own duplicate of the region
  CDibWnd& operator=(CDibWnd& other);
  ~CDibWnd();

  // --- Process-wide presentation state ---
  // The shared palette from a bitmap resource's color table, and the transparent color
  // (also the etched color of windows made afterwards). 0 when the bitmap or palette fails.
  static int InitPalette(HINSTANCE hInstance, int nID, unsigned long clrTransparent);
  static void SetGlobalFont(int nPointSize, char* pszFaceName, int nWeight, int bUnderline, int bItalic);
  // nPointSize in tenths of a point.
  static int CreatePointFont(CFont& font, int nPointSize, char* pszFaceName, int nWeight, int bUnderline,
                             int bItalic);
  static void SetGlobalTextColor(unsigned long clrText) { cm_clrText = clrText; }
  static CFont* GetGlobalFont() { return &cm_font; }
  static CPalette* GetPalette() { return &cm_palette; }
  static unsigned long GetTransColor() { return cm_clrTransparent; }
  static int GetTransIndex() { return cm_nTransIndex; }

  // --- Flags, caption, geometry, font ---
  int IsSet(int nBits) const { return m_nFlags & nBits; }
  void SetFlag(int nBits, int bOn);
  // Stamps a bitmap resource into the background at pt (client coordinates), skipping its
  // transparent pixels; kept for hit testing. 0 without a background or when it cannot load.
  int SetCaption(CPoint pt, HINSTANCE hInstance, int nID);
  // The child's outer top-left corner relative to this window's.
  CPoint GetChildPosition(CWnd* pChild);
  // The own font, else the global font, else the window's; null without either and a window.
  CFont* GetTextFont();

  // --- Skin (virtual: window classes extend or replace these) ---
  virtual int Init(HINSTANCE hInstance, int nID, int bTransparent, int bTiled);
  virtual int Init(CDib& source, CRect& rect, int bTransparent);  // right and bottom exclusive
  virtual int Init(CDib& source, int bTransparent, int bTiled);
  virtual CWnd* GetWnd() { return nullptr; }
  virtual void SetWindowColor(unsigned long clrWindow);
  virtual void SetSize(int cx, int cy);
  virtual void SetPos(int x, int y);
  virtual int IsValidPoint(CPoint ptClient);  // on an opaque pixel (any point without a skin)
  virtual void SetRegion(CRgn* pRgn);          // takes ownership; the window is not reshaped
  virtual void EraseBackgrnd(CDC* pDC);
  // Composes the whole picture off screen and puts it on pDC at pt in one transfer.
  virtual void Draw(CDC* pDC, CPoint pt);
  // Hook on the composed bitmap before the transfer: transparent text mode and the font.
  virtual void PreBlt(CDC* pDC, CDib* pDib);
  virtual void ExcludeClipRect(CDC* pDC) {}
  virtual void SetTextFont(CFont* pFont);
  virtual void SetTextColor(unsigned long clrText) { m_clrText = clrText; }
  virtual void SetEtchedColor(unsigned long clrEtched) { m_clrEtched = clrEtched; }
  virtual void SetText(char* pszText, CPoint ptClient);
  virtual void SetText(char* pszText, unsigned long nFormat);
  virtual void FormattedTextOut(CDC* pDC, CPoint pt, char* pszFormat, ...) __attribute__((format(printf, 4, 5)));
  // Text in m_clrText with an etch of m_clrEtched one pixel right and down, unless the etched
  // color is the transparent color.
  virtual void TextOut(CDC* pDC, int x, int y, char* pszText);
  virtual void TextOut(CDC* pDC, CPoint pt, char* pszText) { TextOut(pDC, pt.x, pt.y, pszText); }

  static CPalette cm_palette;
  static unsigned long cm_clrTransparent;
  static int cm_nTransIndex;
  static CFont cm_font;
  static unsigned long cm_clrText;
  static int cm_clrEtched;

  CDib m_dib;               // background
  int m_nFlags;
  CUString m_strText;
  CPoint m_ptText;          // client coordinates
  COLORREF m_clrText;
  COLORREF m_clrEtched;
  COLORREF m_clrWindow;     // fill while there is no background
  CRgn* m_pRgn;             // owned
  CDib m_dibCaption;
  CPoint m_ptCaption;       // within the background
  CFont* m_pFont;           // not owned

 protected:
  // Records the flags; sizes the window to the background when not tiled. Returns 1.
  virtual int Init(int bTransparent, int bTiled);
  // Makes m_pRgn the window region of pWnd: the window owns the handle from then on.
  void ApplyRegionToWindow(CWnd* pWnd);
  // After a successful Init of a view or MDI client: untiled, the frame can no longer be
  // resized and takes the skin's outer size; transparent, it loses its caption and client
  // edges and takes the outline of the skin's opaque pixels as its window region, and the
  // skin is copied opaque from then on. bMdiClient also drops the client's caption bits and
  // the frame's menu.
  void FitFrameToSkin(CWnd* pFrame, int bTiled, bool bMdiClient);

 private:
  void CopyRegionFrom(const CDibWnd& other);
  void DeleteRegion();
  CSize ClientSize();
  // Copies the tiles straight into Draw's composition when pDC is its memory DC; false to blit.
  bool TileIntoComposition(CDC* pDC, CDC& dcTile, CSize size);
  bool m_bRgnOwnedByWindow = false;  // the handle went to SetWindowRgn
  // Draw's off-screen bitmap on pPalette, kept between paints; null when it cannot be made.
  CDib* KeptComposition(CPalette* pPalette, CSize size);
  CDib* m_pComposition = nullptr;     // Draw's off-screen bitmap while it erases into it
  CDib m_dibComposition;              // the kept one; never copied with the window
};
