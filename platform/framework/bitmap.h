// CBitmap: a bitmap object (DIB section, device-compatible or monochrome bitmap).
#pragma once

#include "platform/framework/gdi_object.h"

class CDC;

class CBitmap : public CGdiObject {
  DECLARE_DYNAMIC(CBitmap)
 public:
  CBitmap() = default;

  static CBitmap* FromHandle(HBITMAP hBitmap);  // null when the handle is not a bitmap's

  // The bitmap resource of that name or id from the first module of the resource chain that
  // has it (AfxFindResourceHandle), compatible with the screen.
  BOOL LoadBitmap(LPCTSTR lpszResourceName);
  BOOL LoadBitmap(UINT nIDResource);
  BOOL CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits);
  BOOL CreateBitmapIndirect(const BITMAP* lpBitmap);
  BOOL CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight);  // pDC null: the screen

  operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }
  int GetBitmap(BITMAP* pBitMap) const;
};
