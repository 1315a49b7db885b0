// CRgn: a region (a set of pixels made of rectangles) for clipping, hit tests and fills.
#pragma once

#include "platform/framework/gdi_object.h"

class CRgn : public CGdiObject {
  DECLARE_DYNAMIC(CRgn)
 public:
  CRgn() = default;

  static CRgn* FromHandle(HRGN hRgn);  // null when the handle is not a region's

  BOOL CreateRectRgn(int x1, int y1, int x2, int y2);
  BOOL CreateRectRgnIndirect(LPCRECT lpRect);
  BOOL CreateEllipticRgn(int x1, int y1, int x2, int y2);
  BOOL CreateEllipticRgnIndirect(LPCRECT lpRect);
  BOOL CreatePolygonRgn(const POINT* lpPoints, int nCount, int nMode);

  operator HRGN() const { return static_cast<HRGN>(m_hObject); }

  // Both need this region to exist already; the result kind (NULLREGION, SIMPLEREGION,
  // COMPLEXREGION) or ERROR.
  int CombineRgn(const CRgn* pRgn1, const CRgn* pRgn2, int nCombineMode);
  int CopyRgn(const CRgn* pRgnSrc);
  int OffsetRgn(int x, int y);
  int OffsetRgn(POINT point) { return OffsetRgn(point.x, point.y); }
  void SetRectRgn(int x1, int y1, int x2, int y2);
  void SetRectRgn(LPCRECT lpRect);

  BOOL PtInRegion(int x, int y) const;
  BOOL PtInRegion(POINT point) const { return PtInRegion(point.x, point.y); }
  BOOL RectInRegion(LPCRECT lpRect) const;
  int GetRgnBox(LPRECT lpRect) const;
  BOOL EqualRgn(const CRgn* pRgn) const;
};
