/*
 * Forwards drawing, selection, setting and query calls to GDI through an object that holds two
 * context handles. Attach registers the object in a handle map and fills both handles; Detach
 * undoes this and hands back the output handle, which DeleteDC and the destructor then destroy.
 * Settings meant for both contexts pass through ApplyToBoth, which keeps the two in step. Drawing
 * and clip tests use m_hDC, while text measuring, coordinate conversion and the attribute getters
 * ask m_hAttribDC, apart from the methods with Output in their names. FromHandle consults the same
 * map and may return a temporary wrapper that owns nothing.
 */
#include "platform/framework/dc.h"

#include "platform/graphics/image_list.h"

IMPLEMENT_DYNCREATE(CDC, CObject)

namespace {

// Fills the fields directly instead of calling Attach, which would register the temporary wrapper
// as the permanent owner of the handle.
CObject* NewTempDC(void* handle) {
  CDC* pDC = new CDC;
  pDC->m_hDC = pDC->m_hAttribDC = static_cast<HDC>(handle);
  return pDC;
}

// Clears the handles so that destroying the wrapper does not reach DeleteDC: the context belongs
// to someone else.
void ReleaseTempDC(CObject* pObject) {
  CDC* pDC = static_cast<CDC*>(pObject);
  pDC->m_hDC = pDC->m_hAttribDC = nullptr;
}

// Applies a setting to the output context and then the attribute context (each once when
// they are the same); the result is the attribute context's.
template <typename Result, typename Apply>
Result ApplyToBoth(HDC hOutput, HDC hAttrib, Result failure, Apply apply) {
  // Stays the result only when both handles are null; with just an output context, that context's
  // result is returned.
  Result result = failure;
  // Skipping equal handles matters for relative changes: an offset of 5 applied twice to one
  // context would move it by 10.
  if (hOutput && hOutput != hAttrib) result = apply(hOutput);
  if (hAttrib) result = apply(hAttrib);
  return result;
}

// Sets or offsets one of the origins on both contexts; the old origin is the attribute context's.
CPoint MoveOrigin(HDC hOutput, HDC hAttrib, BOOL (*move)(HDC, int, int, LPPOINT), int x, int y) {
  CPoint ptOld;
  // Both passes write ptOld, so the attribute pass must come last for its origin to be the one
  // returned.
  ApplyToBoth(hOutput, hAttrib, FALSE, [&](HDC h) { return move(h, x, y, &ptOld); });
  return ptOld;
}

CPoint OriginOf(HDC hAttrib, BOOL (*get)(HDC, LPPOINT)) {
  CPoint point;
  get(hAttrib, &point);
  return point;
}

// A null wrapper becomes a null handle, which some GDI calls give a meaning: CreateCompatibleDC
// takes it as the screen, SelectClipRgn as no clipping.
HDC HandleOf(const CDC* pDC) { return pDC ? pDC->m_hDC : nullptr; }
HRGN HandleOf(const CRgn* pRgn) { return pRgn ? static_cast<HRGN>(*pRgn) : nullptr; }
HBRUSH HandleOf(const CBrush* pBrush) { return pBrush ? static_cast<HBRUSH>(*pBrush) : nullptr; }

template <typename Wrapper>
Wrapper* WrapperOf(HGDIOBJ hObject) {
  // The dynamic_cast turns a wrapper of another class into null instead of a mistyped pointer.
  return dynamic_cast<Wrapper*>(CGdiObject::FromHandle(hObject));
}

}  // namespace

CHandleMap& CDC::HandleMap() {
  // Allocated on first use and never deleted, so a CDC destroyed during static destruction can
  // still remove its entry.
  static CHandleMap* map = new CHandleMap(NewTempDC, ReleaseTempDC);
  return *map;
}

CDC::~CDC() {
  // Detach runs first, as the argument, so the map entry is gone before the handle dies. Called
  // from here, its virtual Release methods resolve to CDC's own versions, not to overrides in a
  // derived class.
  if (m_hDC) ::DeleteDC(Detach());
}

// The downcast relies on the map holding CDC objects only: Attach registers this, and NewTempDC
// makes the temporary ones.
CDC* CDC::FromHandle(HDC hDC) { return static_cast<CDC*>(HandleMap().FromHandle(hDC)); }

// --- The contexts -------------------------------------------------------------------------

BOOL CDC::Attach(HDC hDC) {
  // Refusing a second handle keeps the owned one from being overwritten and lost. The null test
  // also turns a failed GDI creation into FALSE.
  if (m_hDC || !hDC) return FALSE;
  m_hDC = hDC;
  HandleMap().SetPermanent(hDC, this);
  // Goes through the virtual setter, so a derived class can react to or replace the attribute
  // context.
  SetAttribDC(hDC);
  return TRUE;
}

HDC CDC::Detach() {
  // The handle is kept in a local because ReleaseOutputDC clears the field. The caller becomes
  // responsible for deleting what is returned.
  HDC hDC = m_hDC;
  if (hDC) HandleMap().RemoveHandle(hDC, this);
  ReleaseAttribDC();
  ReleaseOutputDC();
  return hDC;
}

// These four change fields only. The handle map is not updated and no context is deleted, so
// whatever m_hDC holds at the end is what Detach returns.
void CDC::SetAttribDC(HDC hDC) { m_hAttribDC = hDC; }
void CDC::SetOutputDC(HDC hDC) { m_hDC = hDC; }
void CDC::ReleaseAttribDC() { m_hAttribDC = nullptr; }
void CDC::ReleaseOutputDC() { m_hDC = nullptr; }

BOOL CDC::CreateCompatibleDC(CDC* pDC) { return Attach(::CreateCompatibleDC(HandleOf(pDC))); }

BOOL CDC::DeleteDC() {
  if (!m_hDC) return FALSE;
  // Detaching first leaves neither a map entry nor a field naming the deleted handle, and a second
  // call returns FALSE.
  return ::DeleteDC(Detach());
}

int CDC::SaveDC() {
  // With one shared context GDI's own level is returned, such as 1 for the first save. With
  // separate contexts at levels 3 and 1 the result is -1, so nested saves must be undone newest
  // first.
  int nSaved = 0;
  if (m_hAttribDC) nSaved = ::SaveDC(m_hAttribDC);
  // With two contexts their levels may differ: only -1 (the newest) restores both.
  if (m_hDC != m_hAttribDC && ::SaveDC(m_hDC) != 0) nSaved = -1;
  return nSaved;
}

BOOL CDC::RestoreDC(int nSavedDC) {
  BOOL bRestored = TRUE;
  if (m_hDC != m_hAttribDC) bRestored = ::RestoreDC(m_hDC, nSavedDC);
  // The call stands before bRestored in the condition so that a failure on the output context does
  // not short-circuit the attribute context's restore.
  if (m_hAttribDC) bRestored = ::RestoreDC(m_hAttribDC, nSavedDC) && bRestored;
  return bRestored;
}

int CDC::GetDeviceCaps(int nIndex) const { return ::GetDeviceCaps(m_hAttribDC, nIndex); }

// --- Selection ----------------------------------------------------------------------------

HGDIOBJ CDC::SelectBoth(HGDIOBJ hObject) {
  if (!hObject) return nullptr;
  // HGDIOBJ is spelled out because deducing Result from nullptr would give std::nullptr_t. The
  // object returned is the one the attribute context held, if there is one.
  return ApplyToBoth<HGDIOBJ>(m_hDC, m_hAttribDC, nullptr, [&](HDC hDC) { return ::SelectObject(hDC, hObject); });
}

CPen* CDC::SelectObject(CPen* pPen) { return pPen ? WrapperOf<CPen>(SelectBoth(pPen->m_hObject)) : nullptr; }

CBrush* CDC::SelectObject(CBrush* pBrush) {
  return pBrush ? WrapperOf<CBrush>(SelectBoth(pBrush->m_hObject)) : nullptr;
}

CFont* CDC::SelectObject(CFont* pFont) { return pFont ? WrapperOf<CFont>(SelectBoth(pFont->m_hObject)) : nullptr; }

CBitmap* CDC::SelectObject(CBitmap* pBitmap) {
  // A bitmap can be selected into one context only: the output context draws into it.
  if (!pBitmap || !pBitmap->m_hObject) return nullptr;
  return WrapperOf<CBitmap>(::SelectObject(m_hDC, pBitmap->m_hObject));
}

CGdiObject* CDC::SelectObject(CGdiObject* pObject) {
  return pObject ? CGdiObject::FromHandle(SelectBoth(pObject->m_hObject)) : nullptr;
}

int CDC::SelectObject(CRgn* pRgn) {
  if (!pRgn || !pRgn->m_hObject) return ERROR;
  // For a region GDI returns a kind, not a handle: SIMPLEREGION arrives as a handle with the value
  // 2. It is therefore cast back to an integer and never looked up as an object.
  return static_cast<int>(reinterpret_cast<INT_PTR>(SelectBoth(pRgn->m_hObject)));
}

HGDIOBJ CDC::SelectObject(HGDIOBJ hObject) { return SelectBoth(hObject); }

CGdiObject* CDC::SelectStockObject(int nIndex) {
  HGDIOBJ hObject = ::GetStockObject(nIndex);
  return hObject ? CGdiObject::FromHandle(SelectBoth(hObject)) : nullptr;
}

CPalette* CDC::SelectPalette(CPalette* pPalette, BOOL bForceBackground) {
  // A palette goes to the output context only, the one RealizePalette works on, and must be
  // selected before it is realized.
  HPALETTE hPalette = pPalette ? static_cast<HPALETTE>(*pPalette) : nullptr;
  return WrapperOf<CPalette>(::SelectPalette(m_hDC, hPalette, bForceBackground));
}

UINT CDC::RealizePalette() { return ::RealizePalette(m_hDC); }

COLORREF CDC::GetNearestColor(COLORREF crColor) const { return ::GetNearestColor(m_hAttribDC, crColor); }

// The GetCurrent methods read the output context, unlike the color and mode getters, which read
// the attribute context.
CPen* CDC::GetCurrentPen() const { return WrapperOf<CPen>(::GetCurrentObject(m_hDC, OBJ_PEN)); }
CBrush* CDC::GetCurrentBrush() const { return WrapperOf<CBrush>(::GetCurrentObject(m_hDC, OBJ_BRUSH)); }
CPalette* CDC::GetCurrentPalette() const { return WrapperOf<CPalette>(::GetCurrentObject(m_hDC, OBJ_PAL)); }
CFont* CDC::GetCurrentFont() const { return WrapperOf<CFont>(::GetCurrentObject(m_hDC, OBJ_FONT)); }
CBitmap* CDC::GetCurrentBitmap() const { return WrapperOf<CBitmap>(::GetCurrentObject(m_hDC, OBJ_BITMAP)); }

// --- Attributes ---------------------------------------------------------------------------

COLORREF CDC::GetTextColor() const { return ::GetTextColor(m_hAttribDC); }

COLORREF CDC::SetTextColor(COLORREF crColor) {
  return ApplyToBoth<COLORREF>(m_hDC, m_hAttribDC, CLR_INVALID, [&](HDC h) { return ::SetTextColor(h, crColor); });
}

COLORREF CDC::GetBkColor() const { return ::GetBkColor(m_hAttribDC); }

COLORREF CDC::SetBkColor(COLORREF crColor) {
  return ApplyToBoth<COLORREF>(m_hDC, m_hAttribDC, CLR_INVALID, [&](HDC h) { return ::SetBkColor(h, crColor); });
}

int CDC::GetBkMode() const { return ::GetBkMode(m_hAttribDC); }

int CDC::SetBkMode(int nBkMode) {
  // 0 is what GDI itself returns when SetBkMode fails, so callers test one value whether a context
  // was absent or refused the mode. SetROP2 and SetStretchBltMode follow the same rule.
  return ApplyToBoth(m_hDC, m_hAttribDC, 0, [&](HDC h) { return ::SetBkMode(h, nBkMode); });
}

int CDC::GetROP2() const { return ::GetROP2(m_hAttribDC); }

int CDC::SetROP2(int nDrawMode) {
  return ApplyToBoth(m_hDC, m_hAttribDC, 0, [&](HDC h) { return ::SetROP2(h, nDrawMode); });
}

UINT CDC::GetTextAlign() const { return ::GetTextAlign(m_hAttribDC); }

UINT CDC::SetTextAlign(UINT nFlags) {
  // Failure cannot be 0 here, because 0 is a valid alignment (TA_LEFT with TA_TOP); all bits set
  // is GDI_ERROR.
  return ApplyToBoth<UINT>(m_hDC, m_hAttribDC, static_cast<UINT>(-1), [&](HDC h) { return ::SetTextAlign(h, nFlags); });
}

int CDC::SetStretchBltMode(int nStretchMode) {
  return ApplyToBoth(m_hDC, m_hAttribDC, 0, [&](HDC h) { return ::SetStretchBltMode(h, nStretchMode); });
}

CPoint CDC::SetBrushOrg(int x, int y) {
  // Only the output context gets the brush origin, since it is the one in which brush patterns are
  // painted.
  CPoint ptOld;
  ::SetBrushOrgEx(m_hDC, x, y, &ptOld);
  return ptOld;
}

// --- Coordinates --------------------------------------------------------------------------

CPoint CDC::GetViewportOrg() const { return OriginOf(m_hAttribDC, ::GetViewportOrgEx); }

CPoint CDC::SetViewportOrg(int x, int y) { return MoveOrigin(m_hDC, m_hAttribDC, ::SetViewportOrgEx, x, y); }

CPoint CDC::OffsetViewportOrg(int nWidth, int nHeight) {
  return MoveOrigin(m_hDC, m_hAttribDC, ::OffsetViewportOrgEx, nWidth, nHeight);
}

CPoint CDC::GetWindowOrg() const { return OriginOf(m_hAttribDC, ::GetWindowOrgEx); }

CPoint CDC::SetWindowOrg(int x, int y) { return MoveOrigin(m_hDC, m_hAttribDC, ::SetWindowOrgEx, x, y); }

CPoint CDC::OffsetWindowOrg(int nWidth, int nHeight) {
  CPoint ptOld;
  // Each context's own origin is read and moved, so a difference between them survives: origins 10
  // and 20 offset by 5 become 15 and 25, and 20 is returned. A context whose origin cannot be read
  // is left alone.
  ApplyToBoth(m_hDC, m_hAttribDC, FALSE, [&](HDC h) {
    POINT ptOrg;
    if (!::GetWindowOrgEx(h, &ptOrg)) return FALSE;
    ptOld = ptOrg;
    return ::SetWindowOrgEx(h, ptOrg.x + nWidth, ptOrg.y + nHeight, nullptr);
  });
  return ptOld;
}

void CDC::LPtoDP(LPPOINT lpPoints, int nCount) const {
  // In the default MM_TEXT mode with window origin 3 and viewport origin 10, logical 5 becomes 5 -
  // 3 + 10 = 12. The points are converted in place.
  if (lpPoints && nCount > 0) ::LPtoDP(m_hAttribDC, lpPoints, nCount);
}

void CDC::LPtoDP(LPRECT lpRect) const {
  // A RECT is four LONGs in a row, so it can be read as two POINTs: left and top, then right and
  // bottom.
  if (lpRect) ::LPtoDP(m_hAttribDC, reinterpret_cast<LPPOINT>(lpRect), 2);
}

void CDC::DPtoLP(LPPOINT lpPoints, int nCount) const {
  if (lpPoints && nCount > 0) ::DPtoLP(m_hAttribDC, lpPoints, nCount);
}

void CDC::DPtoLP(LPRECT lpRect) const {
  if (lpRect) ::DPtoLP(m_hAttribDC, reinterpret_cast<LPPOINT>(lpRect), 2);
}

// --- Clipping -----------------------------------------------------------------------------

int CDC::GetClipBox(LPRECT lpRect) const { return ::GetClipBox(m_hDC, lpRect); }

int CDC::SelectClipRgn(CRgn* pRgn) {
  HRGN hRgn = HandleOf(pRgn);
  // GDI works with a copy of the region, so the caller still owns pRgn and may delete it
  // afterwards.
  return ApplyToBoth(m_hDC, m_hAttribDC, ERROR, [&](HDC h) { return ::SelectClipRgn(h, hRgn); });
}

int CDC::SelectClipRgn(CRgn* pRgn, int nMode) {
  HRGN hRgn = HandleOf(pRgn);
  // A null region is accepted by GDI only with RGN_COPY, where it removes the clipping; the other
  // modes need a region.
  return ApplyToBoth(m_hDC, m_hAttribDC, ERROR, [&](HDC h) { return ::ExtSelectClipRgn(h, hRgn, nMode); });
}

int CDC::ExcludeClipRect(int x1, int y1, int x2, int y2) {
  return ApplyToBoth(m_hDC, m_hAttribDC, ERROR, [&](HDC h) { return ::ExcludeClipRect(h, x1, y1, x2, y2); });
}

int CDC::ExcludeClipRect(LPCRECT lpRect) {
  return lpRect ? ExcludeClipRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom) : ERROR;
}

int CDC::IntersectClipRect(int x1, int y1, int x2, int y2) {
  // The clip area can only shrink here: a clip spanning x 0 to 100 intersected with 50 to 200
  // leaves 50 to 100. Widening it again takes RestoreDC or SelectClipRgn.
  return ApplyToBoth(m_hDC, m_hAttribDC, ERROR, [&](HDC h) { return ::IntersectClipRect(h, x1, y1, x2, y2); });
}

int CDC::IntersectClipRect(LPCRECT lpRect) {
  return lpRect ? IntersectClipRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom) : ERROR;
}

int CDC::OffsetClipRgn(int x, int y) {
  return ApplyToBoth(m_hDC, m_hAttribDC, ERROR, [&](HDC h) { return ::OffsetClipRgn(h, x, y); });
}

BOOL CDC::PtVisible(int x, int y) const { return ::PtVisible(m_hDC, x, y); }

BOOL CDC::RectVisible(LPCRECT lpRect) const { return lpRect ? ::RectVisible(m_hDC, lpRect) : FALSE; }

// --- Blits, fills and shapes --------------------------------------------------------------

BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop) {
  // Pixels come from the source's output context. A null pSrcDC suits raster operations that use
  // no source, such as BLACKNESS.
  return ::BitBlt(m_hDC, x, y, nWidth, nHeight, HandleOf(pSrcDC), xSrc, ySrc, dwRop);
}

BOOL CDC::StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth,
                     int nSrcHeight, DWORD dwRop) {
  return ::StretchBlt(m_hDC, x, y, nWidth, nHeight, HandleOf(pSrcDC), xSrc, ySrc, nSrcWidth, nSrcHeight, dwRop);
}

BOOL CDC::PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop) {
  return ::PatBlt(m_hDC, x, y, nWidth, nHeight, dwRop);
}

void CDC::FillRect(LPCRECT lpRect, CBrush* pBrush) {
  if (lpRect) ::FillRect(m_hDC, lpRect, HandleOf(pBrush));
}

void CDC::FrameRect(LPCRECT lpRect, CBrush* pBrush) {
  if (lpRect) ::FrameRect(m_hDC, lpRect, HandleOf(pBrush));
}

void CDC::InvertRect(LPCRECT lpRect) {
  if (lpRect) ::InvertRect(m_hDC, lpRect);
}

void CDC::DrawFocusRect(LPCRECT lpRect) {
  // Drawn by XOR, so a second call with the same rectangle erases the first.
  if (lpRect) ::DrawFocusRect(m_hDC, lpRect);
}

void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr) {
  // ETO_OPAQUE with no characters paints just the rectangle in the current background color. The
  // color must be set first, and no brush has to be created.
  if (!lpRect) return;
  ::SetBkColor(m_hDC, clr);
  ::ExtTextOut(m_hDC, 0, 0, ETO_OPAQUE, lpRect, nullptr, 0, nullptr);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr) {
  // The right and bottom edges are exclusive: x 10 with cx 5 gives right 15 and fills pixels 10 to
  // 14.
  CRect rect(x, y, x + cx, y + cy);
  FillSolidRect(&rect, clr);
}

void CDC::Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight) {
  if (lpRect) {
    Draw3dRect(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, clrTopLeft,
               clrBottomRight);
  }
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight) {
  // For a 10 by 10 frame at 0, 0 the top line covers x 0 to 8 and the left line y 0 to 8. The
  // right and bottom lines run the full 10 pixels, so the top-right and bottom-left corners take
  // clrBottomRight.
  FillSolidRect(x, y, cx - 1, 1, clrTopLeft);
  FillSolidRect(x, y, 1, cy - 1, clrTopLeft);
  FillSolidRect(x + cx - 1, y, 1, cy, clrBottomRight);
  FillSolidRect(x, y + cy - 1, cx, 1, clrBottomRight);
}

BOOL CDC::DrawEdge(LPRECT lpRect, UINT nEdge, UINT nFlags) {
  // The rectangle is not const because BF_ADJUST makes GDI shrink it to the area inside the edge.
  return lpRect ? ::DrawEdge(m_hDC, lpRect, nEdge, nFlags) : FALSE;
}

BOOL CDC::Rectangle(int x1, int y1, int x2, int y2) { return ::Rectangle(m_hDC, x1, y1, x2, y2); }

BOOL CDC::Rectangle(LPCRECT lpRect) {
  return lpRect ? Rectangle(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom) : FALSE;
}

BOOL CDC::Ellipse(int x1, int y1, int x2, int y2) { return ::Ellipse(m_hDC, x1, y1, x2, y2); }

BOOL CDC::Ellipse(LPCRECT lpRect) {
  return lpRect ? Ellipse(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom) : FALSE;
}

BOOL CDC::Polygon(const POINT* lpPoints, int nCount) { return ::Polygon(m_hDC, lpPoints, nCount); }

BOOL CDC::DrawIcon(int x, int y, HICON hIcon) { return ::DrawIcon(m_hDC, x, y, hIcon); }

COLORREF CDC::GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }

COLORREF CDC::SetPixel(int x, int y, COLORREF crColor) { return ::SetPixel(m_hDC, x, y, crColor); }

CPoint CDC::MoveTo(int x, int y) {
  CPoint ptOld;
  ApplyToBoth(m_hDC, m_hAttribDC, FALSE, [&](HDC h) { return ::MoveToEx(h, x, y, &ptOld); });
  return ptOld;
}

BOOL CDC::LineTo(int x, int y) {
  // The attribute context follows the current position without drawing.
  if (m_hAttribDC && m_hAttribDC != m_hDC) ::MoveToEx(m_hAttribDC, x, y, nullptr);
  // Since MoveTo reports the attribute context's position, the move above makes a MoveTo after
  // LineTo(10, 0) return 10, 0 with separate contexts too.
  return ::LineTo(m_hDC, x, y);
}

// Unlike LineTo, this neither starts from the current position nor changes it.
BOOL CDC::Polyline(const POINT* lpPoints, int nCount) { return ::Polyline(m_hDC, lpPoints, nCount); }

BOOL CDC::FillRgn(CRgn* pRgn, CBrush* pBrush) { return ::FillRgn(m_hDC, HandleOf(pRgn), HandleOf(pBrush)); }

BOOL CDC::FrameRgn(CRgn* pRgn, CBrush* pBrush, int nWidth, int nHeight) {
  return ::FrameRgn(m_hDC, HandleOf(pRgn), HandleOf(pBrush), nWidth, nHeight);
}

BOOL CDC::PaintRgn(CRgn* pRgn) { return ::PaintRgn(m_hDC, HandleOf(pRgn)); }

BOOL CDC::InvertRgn(CRgn* pRgn) { return ::InvertRgn(m_hDC, HandleOf(pRgn)); }

// --- Text ---------------------------------------------------------------------------------

BOOL CDC::TextOut(int x, int y, LPCTSTR lpszString, int nCount) {
  if (!lpszString && nCount > 0) return FALSE;
  return ::TextOut(m_hDC, x, y, lpszString, nCount);
}

// Passes the stored length and ends in the virtual overload, so an override of that one also
// receives CString output.
BOOL CDC::TextOut(int x, int y, const CString& str) { return TextOut(x, y, str, str.GetLength()); }

BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, LPCTSTR lpszString, UINT nCount,
                     LPINT lpDxWidths) {
  // A null string is allowed with a count of 0, which is how an opaque rectangle is painted
  // without text.
  if (!lpszString && nCount > 0) return FALSE;
  return ::ExtTextOut(m_hDC, x, y, nOptions, lpRect, lpszString, nCount, lpDxWidths);
}

BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, const CString& str, LPINT lpDxWidths) {
  return ExtTextOut(x, y, nOptions, lpRect, str, static_cast<UINT>(str.GetLength()), lpDxWidths);
}

int CDC::DrawText(LPCTSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat) {
  // The rectangle is required even for measuring: with DT_CALCRECT nothing is drawn and the size
  // is written into it.
  if (!lpszString || !lpRect) return 0;
  return ::DrawText(m_hDC, lpszString, nCount, lpRect, nFormat);
}

int CDC::DrawText(const CString& str, LPRECT lpRect, UINT nFormat) {
  return DrawText(str, str.GetLength(), lpRect, nFormat);
}

CSize CDC::GetTextExtent(LPCTSTR lpszString, int nCount) const {
  // A null string with a positive count skips the GDI call and yields 0 by 0.
  SIZE size{0, 0};
  if (lpszString || nCount <= 0) ::GetTextExtentPoint32(m_hAttribDC, lpszString, nCount, &size);
  return size;
}

CSize CDC::GetTextExtent(const CString& str) const { return GetTextExtent(str, str.GetLength()); }

CSize CDC::GetOutputTextExtent(LPCTSTR lpszString, int nCount) const {
  SIZE size{0, 0};
  if (lpszString || nCount <= 0) ::GetTextExtentPoint32(m_hDC, lpszString, nCount, &size);
  return size;
}

CSize CDC::GetOutputTextExtent(const CString& str) const { return GetOutputTextExtent(str, str.GetLength()); }

BOOL CDC::GetTextExtentExPoint(LPCTSTR lpszString, int nCount, int nMaxExtent, LPINT lpnFit, LPINT lpnDx,
                               LPSIZE lpSize) const {
  if (!lpszString && nCount > 0) return FALSE;
  // With characters 10 units wide and nMaxExtent 35, lpnFit receives 3. A non-null lpnDx needs
  // room for nCount running widths.
  return ::GetTextExtentExPoint(m_hAttribDC, lpszString, nCount, nMaxExtent, lpnFit, lpnDx, lpSize);
}

BOOL CDC::GetTextMetrics(LPTEXTMETRIC lpMetrics) const { return ::GetTextMetrics(m_hAttribDC, lpMetrics); }

BOOL CDC::GetOutputTextMetrics(LPTEXTMETRIC lpMetrics) const { return ::GetTextMetrics(m_hDC, lpMetrics); }

int CDC::GetTextFace(int nCount, LPTSTR lpszFacename) const { return ::GetTextFace(m_hAttribDC, nCount, lpszFacename); }

int CDC::GetTextFace(CString& rString) const {
  int nLength = ::GetTextFace(m_hAttribDC, LF_FACESIZE, rString.GetBuffer(LF_FACESIZE));
  // Must follow the write into GetBuffer, so that the string takes its length from the terminator
  // GDI stored.
  rString.ReleaseBuffer();
  return nLength;
}

void CDC::AssertValid() const {
  CObject::AssertValid();
  // No context at all is valid. Otherwise the output handle must still name a screen, printer or
  // memory context; a deleted handle has no object type and asserts.
  ASSERT(m_hDC == nullptr || ::GetObjectType(m_hDC) == OBJ_DC || ::GetObjectType(m_hDC) == OBJ_MEMDC);
}
