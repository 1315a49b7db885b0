/*
 * Finds an icon that stands for the application and turns icons into RGBA pixels. The search walks
 * the top-level windows from the top of the Z order and asks each suitable one, then its class,
 * for an icon. The conversion reads the icon's colour and mask bitmaps into byte rows and merges
 * them, with a guard object deleting both bitmaps on every return.
 */
#include "platform/display/application_icon.h"

#include <cstring>

#include "platform/graphics/gdi.h"
#include "platform/graphics/image_list.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/messages.h"
#include "platform/windows/window.h"

namespace {

// Deletes the bitmaps GetIconInfo hands out.
class IconBitmaps {
 public:
  ICONINFO info{};
  IconBitmaps() = default;
  ~IconBitmaps() {
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);
  }
  IconBitmaps(const IconBitmaps&) = delete;
  IconBitmaps& operator=(const IconBitmaps&) = delete;
};

// The bitmap's rows as a top-down DIB of nBitsPerPixel; false when it is not cx by cy.
bool ReadRows(HBITMAP hbm, int cx, int cy, int nBitsPerPixel, std::vector<BYTE>* pBits) {
  BITMAP bm{};
  if (!GetObject(hbm, sizeof(bm), &bm) || bm.bmWidth != cx || bm.bmHeight != cy) return false;
  // Room for two colours is needed because GetDIBits also writes a colour table for the 1-bit
  // mask.
  struct {
    BITMAPINFOHEADER header;
    RGBQUAD colors[2];
  } dib{};
  dib.header.biSize = sizeof(BITMAPINFOHEADER);
  dib.header.biWidth = cx;
  // A negative height asks for the top row first.
  dib.header.biHeight = -cy;
  dib.header.biPlanes = 1;
  dib.header.biBitCount = static_cast<WORD>(nBitsPerPixel);
  dib.header.biCompression = BI_RGB;
  // Rows are padded to 4 bytes: 33 pixels take 8 bytes at 1 bit and 132 at 32 bits.
  const size_t stride = (static_cast<size_t>(cx) * nBitsPerPixel + 31) / 32 * 4;
  pBits->assign(stride * cy, 0);
  HDC hdc = CreateCompatibleDC(nullptr);
  if (!hdc) return false;
  int nLines = GetDIBits(hdc, hbm, 0, static_cast<UINT>(cy), pBits->data(), reinterpret_cast<BITMAPINFO*>(&dib),
                         DIB_RGB_COLORS);
  DeleteDC(hdc);
  return nLines == cy;
}

HICON IconOf(HWND hWnd) {
  // The window's own icons go before those of its class, and big before small.
  for (WPARAM nType : {ICON_BIG, ICON_SMALL}) {
    if (auto hIcon = reinterpret_cast<HICON>(SendMessage(hWnd, WM_GETICON, nType, 0))) return hIcon;
  }
  for (int nIndex : {GCLP_HICON, GCLP_HICONSM}) {
    if (auto hIcon = reinterpret_cast<HICON>(GetClassLongPtr(hWnd, nIndex))) return hIcon;
  }
  return nullptr;
}

}  // namespace

HICON PxApplicationIcon() {
  for (HWND hWnd = GetTopWindow(nullptr); hWnd; hWnd = GetWindow(hWnd, GW_HWNDNEXT)) {
    // Hidden windows and owned ones, such as dialogs, are passed over.
    if (!IsWindowVisible(hWnd) || GetWindow(hWnd, GW_OWNER)) continue;
    if (HICON hIcon = IconOf(hWnd)) return hIcon;
  }
  return nullptr;
}

BOOL PxGetIconPixels(HICON hIcon, PxIconPixels* pPixels) {
  if (!pPixels) return FALSE;
  IconBitmaps bitmaps;
  // An icon without a colour bitmap, as a monochrome one is, counts as a failure.
  if (!GetIconInfo(hIcon, &bitmaps.info) || !bitmaps.info.hbmColor || !bitmaps.info.hbmMask) return FALSE;
  BITMAP bm{};
  if (!GetObject(bitmaps.info.hbmColor, sizeof(bm), &bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0) return FALSE;
  const int cx = bm.bmWidth, cy = bm.bmHeight;
  std::vector<BYTE> color, mask;
  if (!ReadRows(bitmaps.info.hbmColor, cx, cy, 32, &color) || !ReadRows(bitmaps.info.hbmMask, cx, cy, 1, &mask)) {
    return FALSE;
  }

  const size_t maskStride = mask.size() / cy;
  pPixels->cx = cx;
  pPixels->cy = cy;
  // Starting from zeros leaves masked pixels fully transparent.
  pPixels->rgba.assign(static_cast<size_t>(cx) * cy * 4, 0);
  for (int y = 0; y < cy; ++y) {
    const BYTE* maskRow = mask.data() + static_cast<size_t>(y) * maskStride;
    for (int x = 0; x < cx; ++x) {
      const BYTE* bgra = color.data() + (static_cast<size_t>(y) * cx + x) * 4;
      BYTE* out = pPixels->rgba.data() + (static_cast<size_t>(y) * cx + x) * 4;
      // The leftmost pixel is the highest bit: x = 10 is byte 1, shifted by 5. A set bit means
      // transparent.
      if ((maskRow[x / 8] >> (7 - x % 8)) & 1) continue;
      // The DIB stores blue first, so red and blue change places. Alpha comes from the mask alone,
      // not from the fourth byte.
      out[0] = bgra[2];
      out[1] = bgra[1];
      out[2] = bgra[0];
      out[3] = 255;
    }
  }
  return TRUE;
}
