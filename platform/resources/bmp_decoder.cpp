/*
 * Decodes bitmap bytes into bottom-up rows and makes GDI bitmaps from the result. DecodeBmp has
 * ParseHeader fill a Header, then checks the color table, the place of the pixel data and the
 * output size before it allocates the image. Pixels then take one of three ways: DecodeRle for
 * run-length data, a row copy where the layout already matches, or Channel extraction into 32-bit
 * pixels. The two Create functions take a finished DecodedBitmap and describe it to GDI through
 * InfoFor, relying on its rows being padded as GDI pads them.
 */
#include "platform/resources/bmp_decoder.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>

#include "platform/graphics/gdi.h"
#include "platform/graphics/screen.h"

namespace px {
namespace {

uint16_t U16(const BYTE* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const BYTE* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }

constexpr uint32_t kHeaderCore = 12;
constexpr uint32_t kCompressionAlphaBitfields = 6;
constexpr uint32_t kCompressionJpeg = 4;
constexpr uint32_t kCompressionPng = 5;

// Rows are padded to 32 bits: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4 words, so 16
// bytes. The 64-bit width keeps the product from overflowing.
size_t StrideOf(uint64_t width, int bitsPerPixel) { return static_cast<size_t>((width * bitsPerPixel + 31) / 32 * 4); }

// What the headers say, checked for consistency but not yet against the pixel data.
struct Header {
  uint32_t headerSize = 0;
  int64_t width = 0;
  int64_t height = 0;  // rows, positive
  bool topDown = false;
  int bitsPerPixel = 0;
  uint32_t compression = BI_RGB;
  uint32_t sizeImage = 0;
  uint32_t masks[4] = {};  // red, green, blue, alpha
  size_t colorCount = 0;   // entries of the color table stored in the file
  size_t colorEntrySize = 4;
  size_t colorTableOffset = 0;  // from the start of the DIB header
};

// One channel of a bit-field pixel, widened to 8 bits by repeating its bits.
struct Channel {
  uint32_t mask = 0;
  int shift = 0;
  int bits = 0;

  // Needs a mask that is one run of bits, as MasksValid ensures; 0x03E0 gives shift 5 and 5 bits.
  // A zero mask leaves bits at 0, and Extract then returns 0.
  explicit Channel(uint32_t m) : mask(m) {
    if (m != 0) {
      shift = std::countr_zero(m);
      bits = std::popcount(m);
    }
  }
  BYTE Extract(uint32_t pixel) const {
    if (bits == 0) return 0;
    uint32_t v = (pixel & mask) >> shift;
    if (bits >= 8) return static_cast<BYTE>(v >> (bits - 8));
    uint32_t out = 0;
    // Repeats the value until at least 8 bits are filled, then keeps the top 8. For 5 bits and v =
    // 22: 22 * 32 + 22 = 726 in 10 bits, shifted right by 2 gives 181; 31 gives 255.
    for (int filled = 0; filled < 8; filled += bits) out = (out << bits) | v;
    return static_cast<BYTE>(out >> ((8 + bits - 1) / bits * bits - 8));
  }
};

// Accepts masks that lie within the pixel, do not overlap and are not all zero for the three
// colors. A missing alpha mask, or even one or two missing colors, is accepted.
bool MasksValid(const uint32_t* masks, int bitsPerPixel) {
  uint32_t limit = bitsPerPixel == 16 ? 0xFFFFu : 0xFFFFFFFFu;
  uint32_t seen = 0;
  for (int i = 0; i < 4; ++i) {
    uint32_t m = masks[i];
    if (m == 0) continue;
    if ((m & ~limit) != 0 || (m & seen) != 0) return false;
    uint32_t shifted = m >> std::countr_zero(m);
    // Adding 1 to a solid run carries past its top: 0x1F & 0x20 is 0, while a gap such as 5 & 6
    // leaves 4.
    if ((shifted & (shifted + 1)) != 0) return false;  // not one run of bits
    seen |= m;
  }
  return (masks[0] | masks[1] | masks[2]) != 0;
}

// Reads the fields into h and checks them one against another. On success the fixed header and any
// masks lie within cbDib, so colorTableOffset never exceeds it; the table and the pixels are left
// to DecodeBmp.
DWORD ParseHeader(const BYTE* dib, size_t cbDib, Header* h) {
  if (cbDib < 4) return ERROR_INVALID_DATA;
  h->headerSize = U32(dib);
  if (h->headerSize == kHeaderCore) {
    if (cbDib < kHeaderCore) return ERROR_INVALID_DATA;
    h->width = U16(dib + 4);
    h->height = U16(dib + 6);
    if (U16(dib + 8) != 1) return ERROR_INVALID_DATA;
    h->bitsPerPixel = U16(dib + 10);
    if (h->bitsPerPixel != 1 && h->bitsPerPixel != 4 && h->bitsPerPixel != 8 && h->bitsPerPixel != 24)
      return ERROR_INVALID_DATA;
    h->colorEntrySize = 3;
    h->colorCount = h->bitsPerPixel <= 8 ? size_t{1} << h->bitsPerPixel : 0;
    h->colorTableOffset = kHeaderCore;
  } else if (h->headerSize == 40 || h->headerSize == 52 || h->headerSize == 56 || h->headerSize == 108 ||
             h->headerSize == 124) {
    if (cbDib < h->headerSize) return ERROR_INVALID_DATA;
    h->width = static_cast<int32_t>(U32(dib + 4));
    int64_t height = static_cast<int32_t>(U32(dib + 8));
    if (U16(dib + 12) != 1) return ERROR_INVALID_DATA;
    h->bitsPerPixel = U16(dib + 14);
    h->compression = U32(dib + 16);
    h->sizeImage = U32(dib + 20);
    uint32_t clrUsed = U32(dib + 32);
    h->topDown = height < 0;
    // Negated in 64 bits, since the smallest 32-bit height has no positive 32-bit counterpart.
    h->height = height < 0 ? -height : height;
    h->colorTableOffset = h->headerSize;

    switch (h->compression) {
      case BI_RGB:
        if (h->bitsPerPixel == 2) return ERROR_NOT_SUPPORTED;
        if (h->bitsPerPixel != 1 && h->bitsPerPixel != 4 && h->bitsPerPixel != 8 && h->bitsPerPixel != 16 &&
            h->bitsPerPixel != 24 && h->bitsPerPixel != 32)
          return ERROR_INVALID_DATA;
        break;
      case BI_RLE8:
      case BI_RLE4:
        // Run-length data must be bottom-up, because DecodeRle fills rows from the bottom and has
        // no flip.
        if (h->bitsPerPixel != (h->compression == BI_RLE8 ? 8 : 4) || h->topDown) return ERROR_INVALID_DATA;
        break;
      case BI_BITFIELDS:
      case kCompressionAlphaBitfields: {
        if (h->bitsPerPixel != 16 && h->bitsPerPixel != 32) return ERROR_INVALID_DATA;
        // Masks live in the header from the 52-byte form on (alpha from the 56-byte form),
        // else right after it.
        size_t cMasks = h->compression == kCompressionAlphaBitfields ? 4 : 3;
        if (h->headerSize == 40) {
          if (cbDib < 40 + 4 * cMasks) return ERROR_INVALID_DATA;
          h->colorTableOffset = 40 + 4 * cMasks;
        } else {
          cMasks = h->headerSize == 52 ? 3 : 4;
        }
        for (size_t i = 0; i < cMasks; ++i) h->masks[i] = U32(dib + 40 + 4 * i);
        if (!MasksValid(h->masks, h->bitsPerPixel)) return ERROR_INVALID_DATA;
        break;
      }
      case kCompressionJpeg:
      case kCompressionPng:
        return ERROR_NOT_SUPPORTED;
      default:
        return ERROR_INVALID_DATA;
    }
    if (h->bitsPerPixel <= 8) {
      size_t maxColors = size_t{1} << h->bitsPerPixel;
      // A count above 2^bpp holds colors that no pixel could index, so it is refused; 0 stands for
      // the full table.
      if (clrUsed > maxColors) return ERROR_INVALID_DATA;
      h->colorCount = clrUsed != 0 ? clrUsed : maxColors;
    } else {
      h->colorCount = clrUsed;  // an optional table that is skipped
    }
  } else {
    return ERROR_INVALID_DATA;
  }
  if (h->width <= 0 || h->height <= 0) return ERROR_INVALID_DATA;
  return ERROR_SUCCESS;
}

void SetPixel4(BYTE* row, size_t x, BYTE index) {
  BYTE& b = row[x >> 1];
  b = (x & 1) ? static_cast<BYTE>((b & 0xF0) | (index & 0x0F)) : static_cast<BYTE>((b & 0x0F) | (index << 4));
}

// Decodes run-length data into the zeroed bottom-up buffer of pOut.
DWORD DecodeRle(const BYTE* p, size_t cb, bool rle4, DecodedBitmap* pOut) {
  const size_t width = static_cast<size_t>(pOut->width);
  const size_t height = static_cast<size_t>(pOut->height);
  size_t x = 0, y = 0, pos = 0;
  // x stays within [0, width]; pixels past the end of the row are dropped.
  auto put = [&](size_t n, auto pixelAt) {
    size_t visible = std::min(n, width - x);
    BYTE* row = pOut->bits.data() + y * pOut->stride;
    for (size_t i = 0; i < visible; ++i) {
      if (rle4)
        SetPixel4(row, x + i, pixelAt(i));
      else
        row[x + i] = pixelAt(i);
    }
    x += visible;
  };
  while (true) {
    if (cb - pos < 2) return ERROR_INVALID_DATA;
    BYTE count = p[pos], value = p[pos + 1];
    pos += 2;
    if (count != 0) {
      if (!rle4) {
        size_t visible = std::min<size_t>(count, width - x);
        std::memset(pOut->bits.data() + y * pOut->stride + x, value, visible);
        x += visible;
      } else {
        // The two halves of value alternate: count 5 with 0xAB gives A, B, A, B, A.
        put(count, [value](size_t i) { return static_cast<BYTE>((i & 1) ? (value & 0x0F) : (value >> 4)); });
      }
      continue;
    }
    switch (value) {
      case 0:  // end of line
        x = 0;
        if (++y >= height) return ERROR_SUCCESS;
        break;
      case 1:  // end of bitmap
        return ERROR_SUCCESS;
      case 2:  // delta
        if (cb - pos < 2) return ERROR_INVALID_DATA;
        // A delta moves right and up from the current pixel; x is held at width so that width - x
        // stays valid.
        x = std::min(x + p[pos], width);
        y += p[pos + 1];
        pos += 2;
        if (y >= height) return ERROR_SUCCESS;
        break;
      default: {  // absolute run of `value` pixels, padded to a 16-bit boundary
        // Five 4-bit pixels take 3 bytes and are padded to 4; three 8-bit ones also take 4.
        size_t cbRun = rle4 ? (value + 1u) / 2 : value;
        size_t cbPadded = (cbRun + 1) & ~size_t{1};
        if (cb - pos < cbPadded) return ERROR_INVALID_DATA;
        const BYTE* run = p + pos;
        if (rle4)
          put(value, [run](size_t i) { return static_cast<BYTE>((i & 1) ? (run[i / 2] & 0x0F) : (run[i / 2] >> 4)); });
        else
          put(value, [run](size_t i) { return run[i]; });
        // Skips the whole run even where put dropped pixels, so the next command is read from the
        // right place.
        pos += cbPadded;
        break;
      }
    }
  }
}

}  // namespace

// Works in a local image and moves it to pOut at the end, so a failed call leaves pOut as it was.
DWORD DecodeBmp(const BYTE* pData, size_t cbData, bool hasFileHeader, DecodedBitmap* pOut) {
  if (pData == nullptr || pOut == nullptr) return ERROR_INVALID_PARAMETER;
  const BYTE* dib = pData;
  size_t cbDib = cbData;
  size_t bitsOffset = 0;  // from the start of the DIB header
  if (hasFileHeader) {
    if (cbData < sizeof(BITMAPFILEHEADER) || pData[0] != 'B' || pData[1] != 'M') return ERROR_INVALID_DATA;
    uint32_t offBits = U32(pData + 10);
    dib = pData + sizeof(BITMAPFILEHEADER);
    cbDib = cbData - sizeof(BITMAPFILEHEADER);
    if (offBits < sizeof(BITMAPFILEHEADER)) return ERROR_INVALID_DATA;
    bitsOffset = offBits - sizeof(BITMAPFILEHEADER);
  }

  Header h;
  if (DWORD err = ParseHeader(dib, cbDib, &h); err != ERROR_SUCCESS) return err;

  // The color table must be in the file; the pixels start at bfOffBits, or in a packed DIB
  // right after the table (which for more than 8 bits is only skipped).
  if (h.bitsPerPixel > 8 && hasFileHeader) h.colorCount = 0;
  // Dividing the room left avoids overflow in a product, and the subtraction cannot wrap because
  // ParseHeader bounded colorTableOffset.
  if (h.colorCount > (cbDib - h.colorTableOffset) / h.colorEntrySize) return ERROR_INVALID_DATA;
  if (!hasFileHeader) bitsOffset = h.colorTableOffset + h.colorCount * h.colorEntrySize;
  if (bitsOffset < h.colorTableOffset || bitsOffset > cbDib) return ERROR_INVALID_DATA;
  const BYTE* bits = dib + bitsOffset;
  size_t cbBits = cbDib - bitsOffset;

  // Conversion is for every 16-bit image and for 32-bit masks in another order than blue, green,
  // red bytes. Plain 32-bit rows are copied with their fourth byte, which icon decoding reads as
  // alpha.
  const bool converts = h.bitsPerPixel == 16 || (h.bitsPerPixel == 32 && h.compression != BI_RGB &&
                                                 !(h.masks[0] == 0xFF0000 && h.masks[1] == 0xFF00 && h.masks[2] == 0xFF));
  const int outBits = h.bitsPerPixel == 16 ? 32 : h.bitsPerPixel;
  const size_t srcStride = StrideOf(h.width, h.bitsPerPixel);
  const size_t outStride = StrideOf(h.width, outBits);
  const uint64_t height = static_cast<uint64_t>(h.height);
  // Products below stay well inside 64 bits: width < 2^31, height < 2^31, stride < 2^34.
  const uint64_t outSize = static_cast<uint64_t>(outStride) * height;
  // Checked before the casts to int and the allocation below; a row has at least 4 bytes, so
  // height is at most 2^28 from here on.
  if (outSize > kMaxDecodedBytes) return ERROR_INVALID_DATA;

  const bool rle = h.compression == BI_RLE8 || h.compression == BI_RLE4;
  if (rle) {
    if (h.sizeImage != 0) {
      if (h.sizeImage > cbBits) return ERROR_INVALID_DATA;
      cbBits = h.sizeImage;
    }
    // 100 bytes of data allow 25600 bytes of pixels by the factor, so the minimum of 65536
    // applies; 1000 bytes allow 256000.
    uint64_t budget = std::max<uint64_t>(static_cast<uint64_t>(cbBits) * kRleExpansion, kRleMinBudget);
    if (static_cast<uint64_t>(h.width) * height > kMaxRlePixels || outSize > budget) return ERROR_INVALID_DATA;
  } else if (static_cast<uint64_t>(srcStride) * height > cbBits) {
    return ERROR_INVALID_DATA;
  }

  DecodedBitmap out;
  out.width = static_cast<int>(h.width);
  out.height = static_cast<int>(h.height);
  out.bitsPerPixel = outBits;
  out.stride = outStride;
  try {
    out.bits.assign(static_cast<size_t>(outSize), 0);
    out.colors.resize(h.bitsPerPixel <= 8 ? h.colorCount : 0);
  } catch (const std::bad_alloc&) {
    return ERROR_NOT_ENOUGH_MEMORY;
  }
  for (size_t i = 0; i < out.colors.size(); ++i) {
    const BYTE* entry = dib + h.colorTableOffset + i * h.colorEntrySize;
    out.colors[i] = RGBQUAD{entry[0], entry[1], entry[2], 0};
  }

  if (rle) {
    if (DWORD err = DecodeRle(bits, cbBits, h.compression == BI_RLE4, &out); err != ERROR_SUCCESS) return err;
  } else {
    const uint32_t* masks = h.masks;
    uint32_t rgb555[4] = {0x7C00, 0x03E0, 0x001F, 0};
    if (h.compression == BI_RGB) masks = rgb555;
    Channel red(masks[0]), green(masks[1]), blue(masks[2]), alpha(masks[3]);
    for (size_t row = 0; row < height; ++row) {
      // The output is bottom-up: for a top-down image of 3 rows, output row 0 comes from source
      // row 2.
      const BYTE* src = bits + (h.topDown ? height - 1 - row : row) * srcStride;
      BYTE* dst = out.bits.data() + row * outStride;
      if (!converts) {
        // Only 16-bit images change depth and those convert, so here both strides are equal.
        std::memcpy(dst, src, srcStride);
        continue;
      }
      for (int64_t x = 0; x < h.width; ++x) {
        uint32_t pixel = h.bitsPerPixel == 16 ? U16(src + 2 * x) : U32(src + 4 * x);
        dst[4 * x + 0] = blue.Extract(pixel);
        dst[4 * x + 1] = green.Extract(pixel);
        dst[4 * x + 2] = red.Extract(pixel);
        dst[4 * x + 3] = alpha.Extract(pixel);
      }
    }
  }
  *pOut = std::move(out);
  return ERROR_SUCCESS;
}

}  // namespace px

namespace px {
namespace {

// BITMAPINFO with the image's color table, as a byte buffer of the right length.
std::vector<BYTE> InfoFor(const DecodedBitmap& image) {
  std::vector<BYTE> info(sizeof(BITMAPINFOHEADER) + image.colors.size() * sizeof(RGBQUAD));
  BITMAPINFOHEADER header{};
  header.biSize = sizeof(BITMAPINFOHEADER);
  header.biWidth = image.width;
  header.biHeight = image.height;
  header.biPlanes = 1;
  header.biBitCount = static_cast<WORD>(image.bitsPerPixel);
  header.biCompression = BI_RGB;
  header.biSizeImage = static_cast<DWORD>(image.bits.size());
  header.biClrUsed = static_cast<DWORD>(image.colors.size());
  std::memcpy(info.data(), &header, sizeof(header));
  if (!image.colors.empty())
    std::memcpy(info.data() + sizeof(header), image.colors.data(), image.colors.size() * sizeof(RGBQUAD));
  return info;
}

}  // namespace

// The caller owns the returned bitmap and frees it with DeleteObject.
HBITMAP CreateDibSectionFromImage(const DecodedBitmap& image) {
  std::vector<BYTE> info = InfoFor(image);
  void* pvBits = nullptr;
  HBITMAP hbm = CreateDIBSection(nullptr, reinterpret_cast<const BITMAPINFO*>(info.data()), DIB_RGB_COLORS, &pvBits,
                                 nullptr, 0);
  if (hbm == nullptr || pvBits == nullptr) {
    if (hbm != nullptr) DeleteObject(hbm);
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  // One copy does for all rows, as a DIB section pads its rows to 4 bytes just like stride.
  std::memcpy(pvBits, image.bits.data(), image.bits.size());
  return hbm;
}

HBITMAP CreateCompatibleBitmapFromImage(const DecodedBitmap& image) {
  HDC hdcScreen = PxCreateScreenDC();
  if (hdcScreen == nullptr) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  HBITMAP hbm = CreateCompatibleBitmap(hdcScreen, image.width, image.height);
  std::vector<BYTE> info = InfoFor(image);
  // SetDIBits returns the number of rows it set; fewer than the full height counts as failure, and
  // the bitmap is dropped.
  if (hbm != nullptr && SetDIBits(hdcScreen, hbm, 0, static_cast<UINT>(image.height), image.bits.data(),
                                  reinterpret_cast<const BITMAPINFO*>(info.data()), DIB_RGB_COLORS) != image.height) {
    DeleteObject(hbm);
    hbm = nullptr;
  }
  DeleteDC(hdcScreen);
  // Set after DeleteObject and DeleteDC so that neither can replace the error code.
  if (hbm == nullptr) SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  return hbm;
}

}  // namespace px
