/*
 * Wraps GDI regions. The creating methods make a new handle and pass it to Attach, whereas
 * CombineRgn, CopyRgn, OffsetRgn and SetRectRgn change the region already held. Without a handle,
 * operations and queries return ERROR or FALSE, and SetRectRgn does nothing.
 */
#include "platform/framework/region.h"

IMPLEMENT_DYNAMIC(CRgn, CGdiObject)

namespace {
// Lets an absent region travel as a null handle, which CopyRgn relies on for its unused second
// source.
HRGN HandleOf(const CRgn* pRgn) { return pRgn ? static_cast<HRGN>(*pRgn) : nullptr; }
}  // namespace

CRgn* CRgn::FromHandle(HRGN hRgn) { return dynamic_cast<CRgn*>(CGdiObject::FromHandle(hRgn)); }

BOOL CRgn::CreateRectRgn(int x1, int y1, int x2, int y2) { return Attach(::CreateRectRgn(x1, y1, x2, y2)); }

BOOL CRgn::CreateRectRgnIndirect(LPCRECT lpRect) { return lpRect && Attach(::CreateRectRgnIndirect(lpRect)); }

BOOL CRgn::CreateEllipticRgn(int x1, int y1, int x2, int y2) { return Attach(::CreateEllipticRgn(x1, y1, x2, y2)); }

BOOL CRgn::CreateEllipticRgnIndirect(LPCRECT lpRect) {
  return lpRect && CreateEllipticRgn(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

BOOL CRgn::CreatePolygonRgn(const POINT* lpPoints, int nCount, int nMode) {
  return Attach(::CreatePolygonRgn(lpPoints, nCount, nMode));
}

int CRgn::CombineRgn(const CRgn* pRgn1, const CRgn* pRgn2, int nCombineMode) {
  // GDI writes the result into an existing region and does not create one, so a region must have
  // been made first, even an empty one.
  if (!m_hObject) return ERROR;
  return ::CombineRgn(*this, HandleOf(pRgn1), HandleOf(pRgn2), nCombineMode);
}

// RGN_COPY reads only the first source.
int CRgn::CopyRgn(const CRgn* pRgnSrc) { return CombineRgn(pRgnSrc, nullptr, RGN_COPY); }

int CRgn::OffsetRgn(int x, int y) { return m_hObject ? ::OffsetRgn(*this, x, y) : ERROR; }

void CRgn::SetRectRgn(int x1, int y1, int x2, int y2) {
  if (m_hObject) ::SetRectRgn(*this, x1, y1, x2, y2);
}

void CRgn::SetRectRgn(LPCRECT lpRect) {
  // A null rectangle leaves the region as it was.
  if (lpRect) SetRectRgn(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

BOOL CRgn::PtInRegion(int x, int y) const { return m_hObject ? ::PtInRegion(*this, x, y) : FALSE; }

BOOL CRgn::RectInRegion(LPCRECT lpRect) const { return m_hObject ? ::RectInRegion(*this, lpRect) : FALSE; }

int CRgn::GetRgnBox(LPRECT lpRect) const { return m_hObject ? ::GetRgnBox(*this, lpRect) : ERROR; }

BOOL CRgn::EqualRgn(const CRgn* pRgn) const {
  // A missing region on either side gives FALSE, even when both are missing.
  return m_hObject && pRgn ? ::EqualRgn(*this, HandleOf(pRgn)) : FALSE;
}
