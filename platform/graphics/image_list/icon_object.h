// An icon: a color image and a 1-bit AND mask (bit 1: transparent, or inverting where the
// color is not black), copied from the bitmaps it was made from.
#pragma once

#include "platform/base/handle_table.h"
#include "platform/graphics/image_list.h"
#include "platform/graphics/image_list/image_strip.h"

namespace px {

class IconObject {
 public:
  bool Create(const ICONINFO& info);
  // cx, cy 0: the icon's own size; other sizes stretch it. hbrFlicker: draw off screen on
  // that brush first, then copy the whole rectangle.
  bool Draw(HDC hdc, int x, int y, int cx, int cy, HBRUSH hbrFlicker, UINT flags) const;
  // New copies of the bitmaps (the caller deletes them).
  bool GetInfo(ICONINFO* pInfo) const;
  // A shared icon (stock icons, LoadIcon, LR_SHARED) is owned by the system: DestroyIcon
  // leaves it alone.
  void MarkShared() { m_bShared = true; }
  bool IsShared() const { return m_bShared; }

 private:
  bool DrawDirect(HDC hdc, int x, int y, int cx, int cy, UINT flags) const;
  static bool DrawStrips(HDC hdc, int x, int y, int cx, int cy, const ImageStrip& color, const ImageStrip& mask,
                         bool bInverts, UINT flags);

  ImageStrip m_color;  // 32-bit
  ImageStrip m_mask;   // 1-bit
  int m_cx = 0;
  int m_cy = 0;
  BOOL m_fIcon = TRUE;
  DWORD m_xHotspot = 0;
  DWORD m_yHotspot = 0;
  bool m_bInverts = false;  // some masked pixels have a non-black color and invert the screen
  bool m_bShared = false;
};

inline IconObject* LookupIcon(HICON hIcon) {
  return static_cast<IconObject*>(Handles().Lookup(FromHandle(hIcon), HandleType::Icon));
}

}  // namespace px
