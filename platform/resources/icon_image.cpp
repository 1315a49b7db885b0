// Icon and cursor images as resources and .ico files hold them: a BITMAPINFOHEADER whose
// height counts both halves, the color (XOR) rows, then the 1-bit AND mask rows, both
// bottom-up. 32-bit images may carry their transparency in the alpha byte instead; a PNG
// image (the large sizes of newer files) always does.
#include "platform/resources/icon_image.h"

#include <png.h>

#include <cstring>

#include "platform/graphics/gdi.h"
#include "platform/graphics/image_list.h"
#include "platform/graphics/screen.h"
#include "platform/graphics/system_metrics.h"
#include "platform/resources/bmp_decoder.h"
#include "platform/resources/icon_directory.h"
#include "platform/resources/image_stretch.h"
#include "platform/resources/resources.h"

namespace px {
namespace {

constexpr size_t kInfoHeaderBytes = 40;
constexpr int kMaxIconSide = 4096;  // what an icon can hold
constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

uint16_t U16(const BYTE* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const BYTE* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}
void PutU32(BYTE* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<BYTE>(v >> (8 * i));
}

size_t StrideOf(int width, int bitsPerPixel) { return (static_cast<size_t>(width) * bitsPerPixel + 31) / 32 * 4; }

// A 32-bit image with any alpha set (or any PNG: bForce) takes its mask from alpha; the color
// under a transparent pixel is cleared so that it does not invert what lies below.
void MaskFromAlpha(DecodedBitmap* pColor, DecodedBitmap* pMask, bool bForce) {
  bool bAlpha = bForce;
  // Looks at the fourth byte of each pixel. If all are 0 the image carries no alpha, and the mask
  // stored with it stays as it is.
  for (size_t i = 3; i < pColor->bits.size() && !bAlpha; i += 4) bAlpha = pColor->bits[i] != 0;
  if (!bAlpha) return;
  for (int y = 0; y < pColor->height; ++y) {
    BYTE* row = pColor->bits.data() + static_cast<size_t>(y) * pColor->stride;
    BYTE* maskRow = pMask->bits.data() + static_cast<size_t>(y) * pMask->stride;
    for (int x = 0; x < pColor->width; ++x) {
      BYTE* pixel = row + 4 * static_cast<size_t>(x);
      // The leftmost pixel is the highest bit: x = 10 is byte 1, 0x80 >> 2 = 0x20.
      const BYTE bit = static_cast<BYTE>(0x80 >> (x & 7));
      // A 1-bit mask has no partial transparency, so alpha splits at the middle: 127 becomes
      // transparent, 128 opaque.
      if (pixel[3] < 128) {
        std::memset(pixel, 0, 4);
        maskRow[x >> 3] |= bit;
      } else {
        pixel[3] = 0;
        // Clears the bit as well, because the mask may come from the file and alpha overrides it.
        maskRow[x >> 3] &= static_cast<BYTE>(~bit);
      }
    }
  }
}

// All bits are 0, so every pixel is opaque until the mask is filled. Color 0 is black and 1 white,
// as an AND mask needs: ANDing with white keeps the screen.
DecodedBitmap EmptyMask(int width, int height) {
  DecodedBitmap mask;
  mask.width = width;
  mask.height = height;
  mask.bitsPerPixel = 1;
  mask.colors = {RGBQUAD{0, 0, 0, 0}, RGBQUAD{255, 255, 255, 0}};
  mask.stride = StrideOf(width, 1);
  mask.bits.assign(mask.stride * static_cast<size_t>(height), 0);
  return mask;
}

// A PNG image as 32-bit bottom-up rows (alpha kept) and its mask from alpha.
DWORD DecodePng(const BYTE* pData, size_t cbData, DecodedBitmap* pColor, DecodedBitmap* pMask) {
  png_image image = {};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, pData, cbData)) return ERROR_INVALID_DATA;
  // The size is known from the header alone, so it is limited before the pixel buffer is
  // allocated: at most 4096 * 4096 * 4 bytes, 64 MB.
  if (image.width == 0 || image.height == 0 || image.width > kMaxIconSide || image.height > kMaxIconSide) {
    png_image_free(&image);
    return ERROR_INVALID_DATA;
  }
  // Must be set before PNG_IMAGE_SIZE and png_image_finish_read, which both depend on it.
  image.format = PNG_FORMAT_BGRA;  // 0xAARRGGBB in memory order
  const auto width = static_cast<int>(image.width), height = static_cast<int>(image.height);
  std::vector<BYTE> topDown(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, topDown.data(), 0, nullptr)) {
    png_image_free(&image);
    return ERROR_INVALID_DATA;
  }
  pColor->width = width;
  pColor->height = height;
  pColor->bitsPerPixel = 32;
  pColor->stride = StrideOf(width, 32);
  pColor->bits.resize(pColor->stride * static_cast<size_t>(height));
  // PNG rows come top first, so row 0 goes to height - 1. Rows of 32-bit pixels need no padding,
  // so both buffers have the same stride.
  for (int y = 0; y < height; ++y) {
    std::memcpy(pColor->bits.data() + static_cast<size_t>(height - 1 - y) * pColor->stride,
                topDown.data() + static_cast<size_t>(y) * pColor->stride, pColor->stride);
  }
  *pMask = EmptyMask(width, height);
  MaskFromAlpha(pColor, pMask, true);
  return ERROR_SUCCESS;
}

// CreateIconIndirect copies the bitmaps, so both are deleted whether or not it succeeds. The
// caller owns the icon.
HICON MakeIcon(const DecodedBitmap& color, const DecodedBitmap& mask, bool bIcon, POINT ptHotspot) {
  HBITMAP hbmColor = CreateDibSectionFromImage(color);
  HBITMAP hbmMask = CreateDibSectionFromImage(mask);
  HICON hIcon = nullptr;
  if (hbmColor && hbmMask) {
    ICONINFO info = {bIcon ? TRUE : FALSE, static_cast<DWORD>(ptHotspot.x), static_cast<DWORD>(ptHotspot.y), hbmMask,
                     hbmColor};
    hIcon = CreateIconIndirect(&info);
  }
  if (hbmColor) DeleteObject(hbmColor);
  if (hbmMask) DeleteObject(hbmMask);
  if (!hIcon) SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  return hIcon;
}

// The color half and the AND mask of a DIB image.
DWORD DecodeDib(const BYTE* pData, size_t cbData, DecodedBitmap* pColor, DecodedBitmap* pMask) {
  if (cbData < kInfoHeaderBytes) return ERROR_INVALID_DATA;
  const uint32_t headerSize = U32(pData);
  const auto width = static_cast<int32_t>(U32(pData + 4));
  const auto doubleHeight = static_cast<int32_t>(U32(pData + 8));
  const int bitsPerPixel = U16(pData + 14);
  const uint32_t compression = U32(pData + 16);
  const uint32_t clrUsed = U32(pData + 32);
  // Only uncompressed images pass. headerSize is held within cbData, as it is part of maskOffset
  // below.
  if (headerSize < kInfoHeaderBytes || headerSize > cbData || compression != BI_RGB) return ERROR_INVALID_DATA;
  if (width <= 0 || doubleHeight <= 0 || doubleHeight % 2 != 0) return ERROR_INVALID_DATA;
  if (width > kMaxIconSide || doubleHeight / 2 > kMaxIconSide) return ERROR_INVALID_DATA;
  if (bitsPerPixel != 1 && bitsPerPixel != 4 && bitsPerPixel != 8 && bitsPerPixel != 24 && bitsPerPixel != 32) {
    return ERROR_INVALID_DATA;
  }
  const int height = doubleHeight / 2;

  // The color half is an ordinary packed DIB once its header gives the real height.
  std::vector<BYTE> dib(pData, pData + cbData);
  PutU32(dib.data() + 8, static_cast<uint32_t>(height));
  // The stored size may cover both halves; 0 is allowed for BI_RGB.
  PutU32(dib.data() + 20, 0);
  DecodedBitmap& color = *pColor;
  // Must come before colorCount is used: DecodeBmp has then refused a clrUsed that exceeds the
  // depth or the data, so the sum for maskOffset cannot overflow.
  if (DWORD err = DecodeBmp(dib.data(), dib.size(), false, &color); err != ERROR_SUCCESS) return err;

  const size_t colorCount = bitsPerPixel <= 8 ? (clrUsed ? clrUsed : size_t{1} << bitsPerPixel) : clrUsed;
  // For 32 by 32 at 4 bits with a 40-byte header: 40 + 16 * 4 + 16 * 32 = 616, and the mask takes
  // 4 * 32 = 128 bytes from there.
  const size_t maskOffset = headerSize + colorCount * 4 + StrideOf(width, bitsPerPixel) * static_cast<size_t>(height);
  DecodedBitmap& mask = *pMask;
  mask = EmptyMask(width, height);
  const size_t maskBytes = mask.bits.size();
  if (maskOffset > cbData || maskBytes > cbData - maskOffset) return ERROR_INVALID_DATA;
  mask.bits.assign(pData + maskOffset, pData + maskOffset + maskBytes);
  if (bitsPerPixel == 32) MaskFromAlpha(&color, &mask, false);
  return ERROR_SUCCESS;
}

}  // namespace

DWORD DecodeIconImage(const BYTE* pData, size_t cbData, bool bIcon, int cx, int cy, HICON* phIcon) {
  *phIcon = nullptr;
  if (pData == nullptr) return ERROR_INVALID_PARAMETER;
  POINT ptHotspot = {};
  if (!bIcon) {  // a cursor's image starts with its hot spot
    if (cbData < 4) return ERROR_INVALID_DATA;
    ptHotspot = {U16(pData), U16(pData + 2)};
    pData += 4;
    cbData -= 4;
  }
  if (cx < 0 || cy < 0 || cx > kMaxIconSide || cy > kMaxIconSide) return ERROR_INVALID_PARAMETER;
  DecodedBitmap color, mask;
  const bool bPng = cbData >= sizeof(kPngSignature) && std::memcmp(pData, kPngSignature, sizeof(kPngSignature)) == 0;
  DWORD err = bPng ? DecodePng(pData, cbData, &color, &mask) : DecodeDib(pData, cbData, &color, &mask);
  if (err != ERROR_SUCCESS) return err;

  // A size of 0 keeps the image's own; when just one is given, only that side is stretched.
  if (cx != 0 || cy != 0) {
    const int cxImage = cx != 0 ? cx : color.width;
    const int cyImage = cy != 0 ? cy : color.height;
    // The hot spot moves with the picture: x = 10 in a 32-wide image drawn 48 wide becomes 10 * 48
    // / 32 = 15. The divisors are the decoded size, so this comes before stretching.
    ptHotspot = {ptHotspot.x * cxImage / color.width, ptHotspot.y * cyImage / color.height};
    if (!StretchImage(&color, cxImage, cyImage) || !StretchImage(&mask, cxImage, cyImage)) return ERROR_NOT_ENOUGH_MEMORY;
  }
  *phIcon = MakeIcon(color, mask, bIcon, ptHotspot);
  return *phIcon ? ERROR_SUCCESS : ERROR_NOT_ENOUGH_MEMORY;
}

// Without screen information 32 is used, so that PickIconEntry counts entries up to 32 bits as
// ones the display can show.
int DisplayBitsForIcons() {
  PxScreenInfo info;
  return PxGetScreenInfo(&info) ? info.bitsPerPixel : 32;
}

}  // namespace px

HICON CreateIconFromResourceEx(PBYTE presbits, DWORD dwResSize, BOOL fIcon, DWORD dwVer, int cxDesired, int cyDesired,
                               UINT Flags) {
  if (presbits == nullptr || dwVer != 0x00030000 || cxDesired < 0 || cyDesired < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // Only sides given as 0 take the system size. Without the flag they stay 0, and DecodeIconImage
  // then keeps the image's own size.
  if (Flags & LR_DEFAULTSIZE) {
    if (cxDesired == 0) cxDesired = GetSystemMetrics(fIcon ? SM_CXICON : SM_CXCURSOR);
    if (cyDesired == 0) cyDesired = GetSystemMetrics(fIcon ? SM_CYICON : SM_CYCURSOR);
  }
  HICON hIcon = nullptr;
  if (DWORD err = px::DecodeIconImage(presbits, dwResSize, fIcon != FALSE, cxDesired, cyDesired, &hIcon);
      err != ERROR_SUCCESS) {
    SetLastError(err);
    return nullptr;
  }
  return hIcon;
}

// Zero sizes with LR_DEFAULTSIZE give the system's icon or cursor size.
HICON CreateIconFromResource(PBYTE presbits, DWORD dwResSize, BOOL fIcon, DWORD dwVer) {
  return CreateIconFromResourceEx(presbits, dwResSize, fIcon, dwVer, 0, 0, LR_DEFAULTSIZE);
}

// presbits must hold the 6-byte header and every entry it counts, as no length is passed: two
// entries make 6 + 2 * 14 = 34 bytes.
int LookupIconIdFromDirectoryEx(PBYTE presbits, BOOL fIcon, int cxDesired, int cyDesired, UINT Flags) {
  if (presbits == nullptr) return 0;
  // The caller's directory holds as many entries as its header says.
  const size_t cbData = px::kIconDirHeaderBytes + size_t{px::U16(presbits + 4)} * px::kIconGroupEntryBytes;
  return px::LookupIconId(presbits, cbData, fIcon != FALSE, cxDesired, cyDesired, Flags);
}

int LookupIconIdFromDirectory(PBYTE presbits, BOOL fIcon) {
  return LookupIconIdFromDirectoryEx(presbits, fIcon, 0, 0, LR_DEFAULTCOLOR);
}

namespace px {

// Returns 0 for failure, which cannot be mistaken for an image, as ReadIconDirectory refuses id 0
// in a group.
int LookupIconId(const BYTE* pData, size_t cbData, bool bIcon, int cx, int cy, UINT flags) {
  std::vector<IconDirectoryEntry> entries;
  if (!ReadIconDirectory(pData, cbData, IconDirectoryForm::kGroup, bIcon, &entries).empty()) {
    SetLastError(ERROR_INVALID_DATA);
    return 0;
  }
  // Here 0 means the system size whatever the flags are, unlike in CreateIconFromResourceEx.
  if (cx == 0) cx = GetSystemMetrics(bIcon ? SM_CXICON : SM_CXCURSOR);
  if (cy == 0) cy = GetSystemMetrics(bIcon ? SM_CYICON : SM_CYCURSOR);
  // LR_MONOCHROME lowers the limit to 1 bit, so a 1-bit image wins among those that suit the size
  // equally, and failing that the one with the fewest colors.
  int index = PickIconEntry(entries, cx, cy, (flags & LR_MONOCHROME) ? 1 : DisplayBitsForIcons());
  return index < 0 ? 0 : static_cast<int>(entries[static_cast<size_t>(index)].location);
}

}  // namespace px
