// CImageList: owns an image list (equal-size images with optional masks) and destroys it
// on destruction.
#pragma once

#include "platform/framework/bitmap.h"
#include "platform/framework/geometry.h"
#include "platform/framework/handle_map.h"
#include "platform/graphics/image_list.h"

class CDC;

class CImageList : public CObject {
  DECLARE_DYNCREATE(CImageList)
 public:
  CImageList() = default;
  ~CImageList() override;

  // The wrapper of that image list: its owner, or a temporary one (see
  // AfxDeleteTempObjects). Null for a null handle.
  static CImageList* FromHandle(HIMAGELIST hImageList);

  BOOL Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow);
  // Loads a bitmap resource strip of cx-wide images from the first module of the resource
  // chain that has it (CBitmap::LoadBitmap); crMask CLR_NONE: no mask.
  BOOL Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask);
  BOOL Attach(HIMAGELIST hImageList);
  HIMAGELIST Detach();
  BOOL DeleteImageList();
  HIMAGELIST GetSafeHandle() const { return m_hImageList; }
  operator HIMAGELIST() const { return m_hImageList; }

  int GetImageCount() const;
  // The index of the first image added, or -1.
  int Add(CBitmap* pbmImage, CBitmap* pbmMask);
  int Add(CBitmap* pbmImage, COLORREF crMask);
  BOOL Remove(int nImage);
  BOOL Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle);
  // A new icon of the image, which the caller destroys (DestroyIcon); null on failure.
  HICON ExtractIcon(int nImage);
  BOOL GetImageInfo(int nImage, IMAGEINFO* pImageInfo) const;
  COLORREF SetBkColor(COLORREF cr);
  COLORREF GetBkColor() const;

  HIMAGELIST m_hImageList = nullptr;

 private:
  static CHandleMap& HandleMap();
};
