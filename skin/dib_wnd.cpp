/*
 * Composes skin or plain fill together with text off screen, then transfers the result to the
 * window. An Init loads m_dib and records the flags; Draw picks an off-screen bitmap, fills it by
 * copying the skin or through EraseBackgrnd, lets PreBlt add to it and transfers it. Palette,
 * transparent index, global font and default colors are static, shared by all windows. The
 * constructor copies the default colors, so later changes to them do not reach existing windows.
 * Steps that need a window go through GetWnd and are skipped while it has no handle.
 */
#include "skin/dib_wnd.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>

#include "platform/framework/brush.h"
#include "platform/framework/dc.h"
#include "platform/framework/window/window_dc.h"
#include "platform/framework/window/wnd.h"

// Built when the module loads, before its entry point runs; their GDI objects are deleted when
// it unloads.
CPalette CDibWnd::cm_palette;
unsigned long CDibWnd::cm_clrTransparent = 0;
int CDibWnd::cm_nTransIndex = 0;
CFont CDibWnd::cm_font;
unsigned long CDibWnd::cm_clrText = 0;
// New windows copy this etch color. InitPalette sets it to the transparent color, which makes
// TextOut leave the etch out for windows made afterwards.
int CDibWnd::cm_clrEtched = 0x00FFFFFF;

namespace {

// The palette a composition of dib is made on: its own, or, while the shared palette is still
// empty, a temporary one from its color table, so that skins paint before InitPalette.
CPalette* CompositionPalette(CDib& dib, CPalette& temporary) {
  CPalette* pPalette = dib.GetPalette();
  if (pPalette && pPalette->GetSafeHandle()) return pPalette;
  return dib.CreatePalette(temporary, 0) ? &temporary : nullptr;
}

// Fills the top-left cx x cy of dst with tile repeated from (0, 0): the first band of rows
// by doubling each row, the rest from the rows above, in blocks of whole rows where the band
// spans the bitmap's width (rows lie next to each other, the bottom one first).
void TileRows(const dib::PixelBuffer& tile, const dib::PixelBuffer& dst, int cx, int cy) {
  cx = std::min(cx, dst.width);
  cy = std::min(cy, dst.height);
  if (tile.Empty() || cx <= 0 || cy <= 0) return;
  const int band = std::min(tile.height, cy);
  for (int y = 0; y < band; ++y) {
    unsigned char* row = dst.Row(y);
    int n = std::min(tile.width, cx);
    std::memcpy(row, tile.Row(y), size_t(n));
    // The filled part of the row serves as the source for the next copy: with a tile 3 wide and cx
    // 10, n goes 3, 6, 10, the last copy being cut to 4 bytes.
    for (; n < cx; n += std::min(n, cx - n)) std::memcpy(row + n, row, size_t(std::min(n, cx - n)));
  }
  // Pixels right of cx must stay as they are, so whole-row blocks are ruled out and each row is
  // copied from the one a band above it.
  if (cx < dst.width) {
    for (int y = band; y < cy; ++y) std::memcpy(dst.Row(y), dst.Row(y - band), size_t(cx));
    return;
  }
  // Rows [0, done) hold whole bands; copy as many of them as fit below, a multiple of the band.
  for (int done = band; done < cy;) {
    // Each copy starts at row 0 of the pattern, so done must be a multiple of the band whenever a
    // block begins. With a band of 4 and cy 22, done goes 4, 8, 16, 20, 22; the last step copies 2
    // rows.
    const int n = std::min(done / band * band, (cy - done) / band * band);
    const int rows = n > 0 ? n : cy - done;  // the last partial band
    // The bottom row has the lowest address, so a block is addressed by its last row. Source and
    // target never overlap, because rows is at most done.
    std::memcpy(dst.Row(done + rows - 1), dst.Row(rows - 1), size_t(rows) * size_t(dst.stride));
    done += rows;
  }
}

// Whether table is the color table CDib::Create makes from the palette: its first 256 entries,
// black after them.
bool IsColorTableOf(const RGBQUAD* table, CPalette& palette) {
  PALETTEENTRY entries[256];
  const UINT n = palette.GetPaletteEntries(0, 256, entries);
  for (UINT i = 0; i < 256; ++i) {
    const PALETTEENTRY e = i < n ? entries[i] : PALETTEENTRY{};
    if (table[i].rgbRed != e.peRed || table[i].rgbGreen != e.peGreen || table[i].rgbBlue != e.peBlue) return false;
  }
  return true;
}

// Whether blits between the bitmaps selected into the two DCs copy indices unchanged: both
// 8-bit with the same colors.
bool SameIndexedColors(HDC hdcA, HDC hdcB) {
  RGBQUAD a[256], b[256];
  const UINT nA = GetDIBColorTable(hdcA, 0, 256, a), nB = GetDIBColorTable(hdcB, 0, 256, b);
  // A count of 0 means the selected bitmap has no color table, so its pixels are not indices.
  if (nA == 0 || nA != nB) return false;
  for (UINT i = 0; i < nA; ++i)
    if (a[i].rgbRed != b[i].rgbRed || a[i].rgbGreen != b[i].rgbGreen || a[i].rgbBlue != b[i].rgbBlue) return false;
  return true;
}

}  // namespace

CDibWnd::CDibWnd()
    : m_nFlags(DIBWND_TRANSPARENT),
      m_ptText(0, 0),
      m_clrText(cm_clrText),
      m_clrEtched(COLORREF(cm_clrEtched)),
      m_clrWindow(0x00FFFFFF),
      m_pRgn(nullptr),
      m_ptCaption(0, 0),
      m_pFont(nullptr) {}

// Assignment deletes the old region first, so the members must already hold their defaults, above
// all a null m_pRgn.
CDibWnd::CDibWnd(CDibWnd& other) : CDibWnd() { *this = other; }

CDibWnd& CDibWnd::operator=(CDibWnd& other) {
  if (&other == this) return *this;
  m_dib.DeleteObject();
  m_dib = other.m_dib;
  m_nFlags = other.m_nFlags;
  m_strText = other.m_strText;
  m_ptText = other.m_ptText;
  m_clrText = other.m_clrText;
  m_clrEtched = other.m_clrEtched;
  m_clrWindow = other.m_clrWindow;
  // The duplicate belongs to this object even if other's handle has gone to its window, so the
  // ownership flag starts again at false. The font below is different: both objects point to the
  // same one, which must outlive them.
  CopyRegionFrom(other);
  m_dibCaption.DeleteObject();
  m_dibCaption = other.m_dibCaption;
  m_ptCaption = other.m_ptCaption;
  m_pFont = other.m_pFont;
  return *this;
}

CDibWnd::~CDibWnd() { DeleteRegion(); }

void CDibWnd::CopyRegionFrom(const CDibWnd& other) {
  DeleteRegion();
  if (!other.m_pRgn || !other.m_pRgn->GetSafeHandle()) return;
  m_pRgn = new CRgn;
  // CombineRgn needs an existing destination region, hence the empty rectangle first. If either
  // call fails, the copy ends up with no region.
  if (!m_pRgn->CreateRectRgn(0, 0, 0, 0) || m_pRgn->CombineRgn(other.m_pRgn, nullptr, RGN_COPY) == ERROR) DeleteRegion();
}

void CDibWnd::DeleteRegion() {
  // After SetWindowRgn the system owns the handle. Detaching it first means that the delete frees
  // only the wrapper and not the region the window still uses.
  if (m_pRgn && m_bRgnOwnedByWindow) m_pRgn->Detach();
  delete m_pRgn;
  m_pRgn = nullptr;
  m_bRgnOwnedByWindow = false;
}

void CDibWnd::ApplyRegionToWindow(CWnd* pWnd) {
  if (!pWnd || !pWnd->GetSafeHwnd() || !m_pRgn) return;
  // Ownership moves only when the call succeeds; otherwise the handle is still this object's to
  // delete.
  if (pWnd->SetWindowRgn(static_cast<HRGN>(m_pRgn->GetSafeHandle()), TRUE)) m_bRgnOwnedByWindow = true;
}

// --- Process-wide state ------------------------------------------------------------------

int CDibWnd::InitPalette(HINSTANCE hInstance, int nID, unsigned long clrTransparent) {
  CDib source;
  if (!source.Load(hInstance, nID)) return 0;
  if (!source.CreatePalette(cm_palette, 0)) return 0;
  cm_clrTransparent = clrTransparent;
  // The lookup needs the palette just created, so it must come after CreatePalette. It yields the
  // nearest entry: if the exact color is absent, the closest one becomes the transparent index.
  cm_nTransIndex = int(cm_palette.GetNearestPaletteIndex(clrTransparent));
  cm_clrEtched = int(clrTransparent);
  return 1;
}

void CDibWnd::SetGlobalFont(int nPointSize, char* pszFaceName, int nWeight, int bUnderline, int bItalic) {
  // The CFont object itself stays in place, so pointers from GetGlobalFont remain valid and lead
  // to the new font.
  cm_font.DeleteObject();
  CreatePointFont(cm_font, nPointSize, pszFaceName, nWeight, bUnderline, bItalic);
}

int CDibWnd::CreatePointFont(CFont& font, int nPointSize, char* pszFaceName, int nWeight, int bUnderline,
                             int bItalic) {
  LOGFONT lf = {};
  // CreatePointFontIndirect reads the height as tenths of a point: 120 gives a 12-point font.
  lf.lfHeight = nPointSize;
  lf.lfWeight = nWeight;
  lf.lfItalic = BYTE(bItalic);
  lf.lfUnderline = BYTE(bUnderline);
  lf.lfCharSet = DEFAULT_CHARSET;
  // At most 31 characters go into the 32-character field; the zeroed structure supplies the
  // terminator.
  if (pszFaceName) std::strncpy(lf.lfFaceName, pszFaceName, sizeof lf.lfFaceName - 1);
  return font.CreatePointFontIndirect(&lf, nullptr);
}

// --- Flags, caption, geometry, font --------------------------------------------------------

void CDibWnd::SetFlag(int nBits, int bOn) {
  if (bOn)
    m_nFlags |= nBits;
  else
    m_nFlags &= ~nBits;
}

int CDibWnd::SetCaption(CPoint pt, HINSTANCE hInstance, int nID) {
  if (!m_dib.GetBits()) return 0;
  if (!m_dibCaption.Load(hInstance, nID)) return 0;
  // The image becomes part of m_dib's own pixels, so a skin loaded later does not contain it:
  // SetCaption has to follow Init.
  m_dibCaption.CopyBits(&m_dib, 0, 0, 0, 0, pt.x, pt.y, (unsigned char)(cm_nTransIndex & 0xFF));
  m_ptCaption = pt;
  return 1;
}

CPoint CDibWnd::GetChildPosition(CWnd* pChild) {
  CRect rcChildScreen(0, 0, 0, 0), rcScreen(0, 0, 0, 0);
  if (pChild && pChild->GetSafeHwnd()) pChild->GetWindowRect(&rcChildScreen);
  if (CWnd* pWnd = GetWnd(); pWnd && pWnd->GetSafeHwnd()) pWnd->GetWindowRect(&rcScreen);
  // Both corners are outer ones, so this window's border and caption count: a child at screen
  // (130, 90) in a window at (100, 50) gives (30, 40). A null child counts as standing at (0, 0).
  return CPoint(rcChildScreen.left - rcScreen.left, rcChildScreen.top - rcScreen.top);
}

CFont* CDibWnd::GetTextFont() {
  if (m_pFont) return m_pFont;
  if (cm_font.GetSafeHandle()) return &cm_font;
  CWnd* pWnd = GetWnd();
  if (!pWnd || !pWnd->GetSafeHwnd()) return nullptr;
  return CFont::FromHandle(reinterpret_cast<HFONT>(pWnd->SendMessage(WM_GETFONT)));
}

CSize CDibWnd::ClientSize() {
  CWnd* pWnd = GetWnd();
  if (!pWnd || !pWnd->GetSafeHwnd()) return CSize(0, 0);
  CRect rcClient;
  pWnd->GetClientRect(&rcClient);
  return rcClient.Size();
}

// --- Skin ------------------------------------------------------------------------------------

int CDibWnd::Init(int bTransparent, int bTiled) {
  CWnd* pWnd = GetWnd();
  if (!bTiled && pWnd && pWnd->GetSafeHwnd()) {
    const DWORD dwStyle = pWnd->GetStyle();
    int cx = m_dib.Width(), cy = m_dib.Height();
    // SetSize takes the outer size, so scroll bars are added to keep the skin's area free: a 200 x
    // 100 skin beside a vertical bar 17 wide asks for a width of 217.
    if (dwStyle & WS_VSCROLL) cx += GetSystemMetrics(SM_CXVSCROLL);
    if (dwStyle & WS_HSCROLL) cy += GetSystemMetrics(SM_CYHSCROLL);
    if (dwStyle & WS_CAPTION) cy += GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
    SetSize(cx, cy);
  }
  SetFlag(DIBWND_TILED, bTiled);
  SetFlag(DIBWND_TRANSPARENT, bTransparent);
  return 1;
}

int CDibWnd::Init(HINSTANCE hInstance, int nID, int bTransparent, int bTiled) {
  // On failure this returns before the flags or the window size are touched.
  if (!m_dib.Load(hInstance, nID)) return 0;
  m_dib.SetPalette(&cm_palette);
  return Init(bTransparent, bTiled);
}

int CDibWnd::Init(CDib& source, int bTransparent, int bTiled) {
  // A source that cannot be copied leaves no bitmap, not the old one.
  if (&source != &m_dib) m_dib.DeleteObject();
  m_dib = source;
  if (!m_dib.GetBits()) return 0;
  return Init(bTransparent, bTiled);
}

int CDibWnd::Init(CDib& source, CRect& rect, int bTransparent) {
  // The old bitmap goes first, unless it is itself the source that the copy still has to read.
  if (&source != &m_dib) m_dib.DeleteObject();
  m_dib.Copy(source, rect);
  if (!m_dib.GetBits()) return 0;
  return Init(bTransparent, 0);
}

void CDibWnd::SetWindowColor(unsigned long clrWindow) {
  m_clrWindow = clrWindow;
  if (CWnd* pWnd = GetWnd(); pWnd && pWnd->GetSafeHwnd()) pWnd->InvalidateRect(nullptr, FALSE);
}

void CDibWnd::SetSize(int cx, int cy) {
  if (CWnd* pWnd = GetWnd(); pWnd && pWnd->GetSafeHwnd())
    pWnd->SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER);
}

void CDibWnd::SetPos(int x, int y) {
  if (CWnd* pWnd = GetWnd(); pWnd && pWnd->GetSafeHwnd())
    pWnd->SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

int CDibWnd::IsValidPoint(CPoint ptClient) {
  if (!m_dib.GetSafeHandle()) return 1;
  // The client point is used directly as a bitmap position; it is not wrapped for a tiled
  // background.
  return m_dib.HitTest(ptClient, cm_nTransIndex);
}

void CDibWnd::SetRegion(CRgn* pRgn) {
  // Passing the region already held must not delete it, hence the test. A new region starts as
  // owned here until ApplyRegionToWindow hands its handle over.
  if (pRgn != m_pRgn) {
    DeleteRegion();
    m_pRgn = pRgn;
  }
  SetFlag(DIBWND_TRANSPARENT, 0);
}

void CDibWnd::EraseBackgrnd(CDC* pDC) {
  const CSize size = ClientSize();
  if (!pDC || size.cx <= 0 || size.cy <= 0) return;
  ExcludeClipRect(pDC);
  if (!m_dib.GetSafeHandle()) {
    CBrush brush;
    if (!brush.CreateSolidBrush(m_clrWindow)) return;
    CBrush* pOldBrush = pDC->SelectObject(&brush);
    pDC->PatBlt(0, 0, size.cx, size.cy, PATCOPY);
    // The brush must leave the DC before its destructor deletes it at the end of this block.
    pDC->SelectObject(pOldBrush);
    return;
  }
  if (!IsSet(DIBWND_TILED)) {
    m_dib.Draw(pDC, CPoint(0, 0));
    return;
  }
  CDC dcTile;
  if (!dcTile.CreateCompatibleDC(pDC)) return;
  CBitmap* pOldBitmap = dcTile.SelectObject(static_cast<CBitmap*>(&m_dib));
  CPalette* pOldPalette = cm_palette.GetSafeHandle() ? pDC->SelectPalette(&cm_palette, FALSE) : nullptr;
  if (pOldPalette) pDC->RealizePalette();
  // Copying rows directly is tried first. If it is refused, the loops below blit tile by tile: a
  // client 250 wide and a tile 100 wide give blits at x = 0, 100 and 200, the last one clipped by
  // the DC.
  if (TileIntoComposition(pDC, dcTile, size)) {
    if (pOldPalette) pDC->SelectPalette(pOldPalette, TRUE);
    dcTile.SelectObject(pOldBitmap);
    return;
  }
  const int cxTile = m_dib.Width(), cyTile = m_dib.Height();
  for (int y = 0; y < size.cy; y += cyTile)
    for (int x = 0; x < size.cx; x += cxTile) pDC->BitBlt(x, y, cxTile, cyTile, &dcTile, 0, 0, SRCCOPY);
  if (pOldPalette) pDC->SelectPalette(pOldPalette, TRUE);
  dcTile.SelectObject(pOldBitmap);
}

bool CDibWnd::TileIntoComposition(CDC* pDC, CDC& dcTile, CSize size) {
  // Only Draw's own composition, unclipped: then the tiles' blits would copy every index as
  // it is, and copying the rows directly gives the same pixels without a blit per tile.
  if (!m_pComposition || GetCurrentObject(pDC->GetSafeHdc(), OBJ_BITMAP) != m_pComposition->GetSafeHandle())
    return false;
  CRect rcClip;
  // Direct writes ignore clipping, so the clip box must be the whole bitmap. An ExcludeClipRect
  // override that cuts pixels out of it sends the tiles back to the blits.
  if (pDC->GetClipBox(&rcClip) != SIMPLEREGION || rcClip != CRect(0, 0, m_pComposition->Width(), m_pComposition->Height()))
    return false;
  if (!SameIndexedColors(dcTile.GetSafeHdc(), pDC->GetSafeHdc())) return false;
  const dib::PixelBuffer tile = m_dib.Pixels(), target = m_pComposition->Pixels();
  if (tile.Empty() || target.Empty()) return false;
  TileRows(tile, target, size.cx, size.cy);
  return true;
}

CDib* CDibWnd::KeptComposition(CPalette* pPalette, CSize size) {
  // Kept from paint to paint while its size, palette and colors stay: every paint writes all
  // of it that reaches the screen, so old pixels never show.
  if (!pPalette || !pPalette->GetSafeHandle()) return nullptr;
  const RGBQUAD* pKept = m_dibComposition.GetBits() ? m_dibComposition.GetColorTable() : nullptr;
  // The same palette pointer is not enough: InitPalette can refill cm_palette in place, and then
  // only the color comparison shows that the kept bitmap is out of date.
  const bool bSame = pKept && m_dibComposition.GetPalette() == pPalette && m_dibComposition.Width() == size.cx &&
                     m_dibComposition.Height() == size.cy && IsColorTableOf(pKept, *pPalette);
  if (bSame) return &m_dibComposition;
  m_dibComposition.DeleteObject();
  return m_dibComposition.Create(pPalette, size.cx, size.cy) ? &m_dibComposition : nullptr;
}

void CDibWnd::Draw(CDC* pDC, CPoint pt) {
  const CSize size = ClientSize();
  if (!pDC || size.cx <= 0 || size.cy <= 0) return;
  // Declared before scratch and therefore destroyed after it, so the palette outlives the bitmap
  // made on it.
  CPalette temporary;
  CDib scratch;  // a composition for this paint only: on a temporary palette, or a device bitmap
  CDib* pScratch = &scratch;
  const bool bSkin = m_dib.GetSafeHandle() != nullptr;
  if (bSkin) {
    CPalette* pPalette = CompositionPalette(m_dib, temporary);
    // Tiled, the composition covers the client area; untiled, it has the skin's size. A 200 x 100
    // skin in a 300 x 150 client thus transfers 200 x 100 pixels and leaves the rest alone.
    const CSize sizeScratch = IsSet(DIBWND_TILED) ? size : CSize(m_dib.Width(), m_dib.Height());
    // A bitmap on the temporary palette cannot be kept, since that palette ends with this call;
    // one on a lasting palette is reused through KeptComposition.
    if (pPalette == &temporary) {
      if (!scratch.Create(pPalette, sizeScratch.cx, sizeScratch.cy)) return;
    } else if (!(pScratch = KeptComposition(pPalette, sizeScratch))) {
      return;
    }
    if (!IsSet(DIBWND_TILED)) m_dib.CopyBits(pScratch, 0, 0, 0, 0, 0, 0, 0);
  } else if (cm_palette.GetSafeHandle()) {
    if (!(pScratch = KeptComposition(&cm_palette, size))) return;
  } else if (!scratch.CreateCompatibleBitmap(pDC, size.cx, size.cy)) {
    return;
  }
  CDC* pMemDC = pScratch->GetMemDC(pDC);
  if (!pMemDC) return;
  // Set only around the erase, so that EraseBackgrnd called from elsewhere with another DC takes
  // the blit path.
  m_pComposition = pScratch;
  // An untiled skin has already been copied above, so Draw calls an EraseBackgrnd override only
  // for tiled or skinless windows.
  if (!bSkin || IsSet(DIBWND_TILED)) EraseBackgrnd(pMemDC);
  m_pComposition = nullptr;
  PreBlt(pMemDC, pScratch);
  pScratch->ReleaseMemDC(pMemDC);
  // EraseBackgrnd applied the hook to the memory DC; the target DC has its own clipping and needs
  // it as well.
  ExcludeClipRect(pDC);
  // The constructor sets the transparent flag, so the skin is tested too: without one, the plain
  // fill is transferred whole, even if its color maps to the transparent index.
  if (bSkin && IsSet(DIBWND_TRANSPARENT))
    pScratch->DrawTransparent(pDC, pt, cm_nTransIndex);
  else
    pScratch->Draw(pDC, pt);
}

// Only prepares the DC; m_strText is not drawn here. Overrides such as CDibStatic's call this
// first and then draw on the composition.
void CDibWnd::PreBlt(CDC* pDC, CDib* pDib) {
  if (!pDC) return;
  pDC->SetBkMode(TRANSPARENT);
  if (m_pFont)
    pDC->SelectObject(m_pFont);
  else if (cm_font.GetSafeHandle())
    pDC->SelectObject(&cm_font);
}

void CDibWnd::SetTextFont(CFont* pFont) {
  // Stored before the window test, so a font set before the window exists still serves later
  // paints. Null sends painting back to the global font if there is one.
  m_pFont = pFont;
  CWnd* pWnd = GetWnd();
  if (!pWnd || !pWnd->GetSafeHwnd()) return;
  pWnd->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(pFont ? pFont->GetSafeHandle() : nullptr), TRUE);
  pWnd->Invalidate(TRUE);
}

void CDibWnd::SetText(char* pszText, CPoint ptClient) {
  m_strText = pszText ? pszText : "";
  m_ptText = ptClient;
  if (CWnd* pWnd = GetWnd(); pWnd && pWnd->GetSafeHwnd()) pWnd->InvalidateRect(nullptr, FALSE);
}

void CDibWnd::SetText(char* pszText, unsigned long nFormat) {
  CRect rcClient(0, 0, 0, 0);
  CSize sizeText(0, 0);
  CWnd* pWnd = GetWnd();
  if (pWnd && pWnd->GetSafeHwnd() && pszText) {
    pWnd->GetClientRect(&rcClient);
    // Measured with the fresh DC's own font, not the window's.
    CClientDC dc(pWnd);
    ::GetTextExtentPointA(dc.GetSafeHdc(), pszText, int(std::strlen(pszText)), &sizeText);
  }
  // The position is worked out once, so a resized window needs a new call to realign its text. For
  // a 200 x 50 client and 60 x 16 text, right and bottom give (140, 34), and both center bits give
  // (68, 15).
  int x = (nFormat & DIBTEXT_LEFT) ? 0 : sizeText.cx;
  if (nFormat & DIBTEXT_RIGHT) x = rcClient.right - sizeText.cx;
  if (nFormat & DIBTEXT_CENTER) x = (rcClient.right - sizeText.cx) / 2 - 2;
  int y = (nFormat & DIBTEXT_TOP) ? 0 : sizeText.cy;
  if (nFormat & DIBTEXT_BOTTOM) y = rcClient.bottom - sizeText.cy;
  if (nFormat & DIBTEXT_VCENTER) y = (rcClient.bottom - sizeText.cy) / 2 - 2;
  SetText(pszText, CPoint(x, y));
}

void CDibWnd::FormattedTextOut(CDC* pDC, CPoint pt, char* pszFormat, ...) {
  if (!pszFormat) return;
  CUString strText;
  va_list args;
  va_start(args, pszFormat);
  strText.FormatWithArgList(pszFormat, args);
  va_end(args);
  // The pointer leads into the local strText, so an override of TextOut must not keep it after
  // returning.
  TextOut(pDC, pt.x, pt.y, const_cast<char*>(static_cast<const char*>(strText)));
}

void CDibWnd::TextOut(CDC* pDC, int x, int y, char* pszText) {
  if (!pDC || !pszText) return;
  const int nLength = int(std::strlen(pszText));
  // The etch goes first so that the text covers it where they overlap: text at (10, 5) has its
  // etch at (11, 6).
  if (m_clrEtched != cm_clrTransparent) {
    pDC->SetTextColor(m_clrEtched);
    pDC->TextOut(x + 1, y + 1, pszText, nLength);
  }
  pDC->SetTextColor(m_clrText);
  pDC->TextOut(x, y, pszText, nLength);
}
