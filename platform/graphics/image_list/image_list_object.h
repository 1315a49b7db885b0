// An image list: equal-size images in one strip bitmap, with a 1-bit mask strip when made
// with ILC_MASK (mask bit 1: transparent), a background color and growth in steps.
#pragma once

#include "platform/base/handle_table.h"
#include "platform/graphics/image_list.h"
#include "platform/graphics/image_list/image_strip.h"

namespace px {

class ImageListObject {
 public:
  bool Create(int cx, int cy, UINT flags, int nInitial, int nGrow);

  int Add(HBITMAP hbmImage, HBITMAP hbmMask);  // index of the first image added, -1 on failure
  int AddMasked(HBITMAP hbmImage, COLORREF crMask);
  bool Remove(int i);  // -1 removes all
  bool Draw(int i, HDC hdc, int x, int y, int dx, int dy, COLORREF rgbBk, COLORREF rgbFg, UINT style);
  HICON GetIcon(int i);
  bool GetImageInfo(int i, IMAGEINFO* pInfo) const;

  int Count() const { return m_nCount; }
  int Width() const { return m_cx; }
  int Height() const { return m_cy; }
  COLORREF SetBkColor(COLORREF color);
  COLORREF BkColor() const { return m_crBk; }

 private:
  bool EnsureCapacity(int nImages);
  // Copies the images of hbmImage into new slots; their number in *pnAdded.
  int AddImages(HBITMAP hbmImage, int* pnAdded);
  void AdoptColors(HDC hdcSource);
  void BlackenMasked(int slot);
  // A 32-bit copy of an image blended with a color (CLR_NONE: with what hdc shows).
  HBITMAP BlendedCopy(int i, HDC hdc, int x, int y, int cx, int cy, COLORREF rgbFg, UINT style) const;

  ImageStrip m_images;
  ImageStrip m_masks;
  int m_cx = 0;
  int m_cy = 0;
  int m_nCount = 0;
  int m_nGrow = 1;
  bool m_bMasked = false;
  bool m_bColorsAdopted = false;
  COLORREF m_crBk = CLR_NONE;
};

inline ImageListObject* LookupImageList(HIMAGELIST himl) {
  return static_cast<ImageListObject*>(Handles().Lookup(FromHandle(himl), HandleType::ImageList));
}

}  // namespace px
