// Moving pixels between caller-owned DIB buffers and bitmaps or DCs: SetDIBits, GetDIBits,
// SetDIBitsToDevice. Scan lines are numbered from the bottom for bottom-up DIBs.
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/graphics/gdi.h"
#include "platform/graphics/internal/bitmap_object.h"
#include "platform/graphics/internal/blit_engine.h"
#include "platform/graphics/internal/dib_format.h"
#include "platform/graphics/internal/pixel_converter.h"
#include "platform/graphics/internal/pixel_rows.h"

namespace {

// Copies scan lines [start, start + *lines) of a caller's DIB into a top-down surface, *lines
// first cut to the lines the image has; its row 0 is image row *firstRow. Null when no line is
// left to copy.
std::shared_ptr<px::Surface> SurfaceFromScans(const px::DibFormat& f, const void* bits, UINT start, UINT* pLines,
                                              int* firstRow) {
  if (start >= UINT(f.height)) return nullptr;
  *pLines = std::min(*pLines, UINT(f.height) - start);
  UINT lines = *pLines;
  if (lines == 0) return nullptr;
  auto s = px::Surface::Create(f.width, int(lines), f.bitsPerPixel, true, 4, f.colors, f.channels);
  if (!s) return nullptr;
  const BYTE* src = static_cast<const BYTE*>(bits);
  for (UINT j = 0; j < lines; ++j) {
    // Buffer row j is scan start + j: image row start + j top-down, height - 1 - (start + j) bottom-up.
    int row = f.topDown ? int(j) : int(lines - 1 - j);
    std::memcpy(s->Row(row), src + size_t(j) * size_t(f.stride), size_t(f.stride));
  }
  *firstRow = f.topDown ? int(start) : f.height - int(start) - int(lines);
  return s;
}

// 24- and 32-bit scan lines into a 32-bit bitmap straight from the caller's buffer, without a
// copy of the image in between (the common case of loading true-color files); as
// SurfaceFromScans and ConvertRows would give. -1 when the formats are others.
int SetTrueColorRows(const px::DibFormat& f, const BYTE* bits, UINT start, UINT lines, px::Surface& dst) {
  if (dst.m_bpp != 32 || (f.bitsPerPixel != 24 && f.bitsPerPixel != 32)) return -1;
  if (start >= UINT(f.height)) return 0;
  lines = std::min(lines, UINT(f.height) - start);
  const size_t width = size_t(std::min(f.width, dst.m_width));
  int drawn = 0;
  for (UINT j = 0; j < lines; ++j) {
    const int row = f.topDown ? int(start + j) : f.height - 1 - int(start + j);
    if (row >= dst.m_height) continue;
    const BYTE* in = bits + size_t(j) * size_t(f.stride);
    auto* out = reinterpret_cast<uint32_t*>(dst.Row(row));
    if (f.bitsPerPixel == 24) {
      for (size_t x = 0; x < width; ++x, in += 3) out[x] = uint32_t(in[0]) | uint32_t(in[1]) << 8 | uint32_t(in[2]) << 16;
    } else {
      for (size_t x = 0; x < width; ++x, in += 4) {
        uint32_t v;
        std::memcpy(&v, in, 4);
        out[x] = v & 0xFFFFFF;
      }
    }
    ++drawn;
  }
  return drawn ? int(lines) : 0;
}

void ConvertRows(const px::Surface& src, int srcRow, px::Surface& dst, int dstRow, int rows, int width) {
  px::PixelConverter conv(src, 0xFFFFFF, dst, 0, 1);
  std::vector<uint32_t> values(static_cast<size_t>(width));
  for (int i = 0; i < rows; ++i) {
    px::ReadRow(src, 0, srcRow + i, width, values.data());
    conv.ConvertInPlace(values.data(), width);
    px::WriteRow(dst, 0, dstRow + i, width, values.data());
  }
}

// The colors GetDIBits gives an indexed DIB read from a true-color bitmap: a 6x6x6 cube and a
// gray ramp.
std::vector<RGBQUAD> CubePalette(int bpp) {
  std::vector<RGBQUAD> colors;
  if (bpp == 1) return {RGBQUAD{0, 0, 0, 0}, RGBQUAD{255, 255, 255, 0}};
  if (bpp == 4) {
    for (int i = 0; i < 16; ++i) colors.push_back(RGBQUAD{BYTE(i * 17), BYTE(i * 17), BYTE(i * 17), 0});
    return colors;
  }
  for (int r = 0; r < 6; ++r)
    for (int g = 0; g < 6; ++g)
      for (int b = 0; b < 6; ++b) colors.push_back(RGBQUAD{BYTE(b * 51), BYTE(g * 51), BYTE(r * 51), 0});
  for (int i = 0; i < 40; ++i) {
    BYTE v = BYTE((i + 1) * 255 / 41);
    colors.push_back(RGBQUAD{v, v, v, 0});
  }
  return colors;
}

}  // namespace

int SetDIBits(HDC hdc, HBITMAP hbm, UINT start, UINT cLines, const void* lpBits, const BITMAPINFO* lpbmi,
              UINT ColorUse) {
  px::BitmapObject* bitmap = px::LookupBitmap(hbm);
  if (!bitmap || !lpBits) return 0;
  px::DibFormat f;
  if (!px::ReadDibFormat(lpbmi, ColorUse, hdc ? px::LookupDC(hdc) : nullptr, &f)) return 0;
  const int direct = SetTrueColorRows(f, static_cast<const BYTE*>(lpBits), start, cLines, *bitmap->m_surface);
  if (direct >= 0) return direct;
  int firstRow = 0;
  auto scans = SurfaceFromScans(f, lpBits, start, &cLines, &firstRow);
  if (!scans) return 0;
  px::Surface& dst = *bitmap->m_surface;
  int width = std::min(f.width, dst.m_width);
  int top = std::max(firstRow, 0), bottom = std::min(firstRow + int(cLines), dst.m_height);
  if (bottom <= top) return 0;
  ConvertRows(*scans, top - firstRow, dst, top, bottom - top, width);
  return int(cLines);
}

int GetDIBits(HDC hdc, HBITMAP hbm, UINT start, UINT cLines, LPVOID lpvBits, LPBITMAPINFO lpbmi, UINT usage) {
  px::BitmapObject* bitmap = px::LookupBitmap(hbm);
  if (!bitmap || !lpbmi || !px::LookupDC(hdc) || usage != DIB_RGB_COLORS) return 0;
  const px::Surface& src = *bitmap->m_surface;
  BITMAPINFOHEADER& h = lpbmi->bmiHeader;
  if (h.biSize < sizeof(BITMAPINFOHEADER)) return 0;
  if (h.biBitCount == 0) {
    // The query form: describe the bitmap.
    if (lpvBits) return 0;
    h.biWidth = src.m_width;
    h.biHeight = src.m_height;
    h.biPlanes = 1;
    h.biBitCount = WORD(src.m_bpp);
    h.biCompression = BI_RGB;
    h.biSizeImage = DWORD(px::Surface::StrideFor(src.m_width, src.m_bpp, 4) * src.m_height);
    h.biClrUsed = 0;
    h.biClrImportant = 0;
    return src.m_height;
  }
  BITMAPINFOHEADER requested = h;
  requested.biSize = sizeof(BITMAPINFOHEADER);
  requested.biClrUsed = 0;
  px::ChannelMasks channels;
  DWORD masks[3];
  if (!px::ReadChannelMasks(lpbmi, &channels, masks)) return 0;
  if (requested.biWidth <= 0) requested.biWidth = src.m_width;
  if (requested.biHeight == 0) requested.biHeight = src.m_height;
  int bpp = requested.biBitCount;
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return 0;
  int stride = px::Surface::StrideFor(requested.biWidth, bpp, 4);
  int height = requested.biHeight < 0 ? -requested.biHeight : requested.biHeight;
  h.biSizeImage = DWORD(int64_t(stride) * height);
  h.biClrUsed = 0;
  std::shared_ptr<px::ColorTable> colors;
  if (bpp <= 8) {
    bool sameFormat = src.m_bpp == bpp && src.m_colors;
    std::vector<RGBQUAD> entries = sameFormat ? src.m_colors->Entries() : CubePalette(bpp);
    entries.resize(size_t(1) << bpp, RGBQUAD{0, 0, 0, 0});
    std::memcpy(lpbmi->bmiColors, entries.data(), entries.size() * sizeof(RGBQUAD));
    colors = std::make_shared<px::ColorTable>(std::move(entries));
  }
  if (!lpvBits) return src.m_height;
  if (start >= UINT(height)) return 0;
  cLines = std::min(cLines, UINT(height) - start);
  // Image rows of the requested scans, read from the bitmap through a scratch surface.
  bool topDown = requested.biHeight < 0;
  int firstRow = topDown ? int(start) : height - int(start) - int(cLines);
  auto out = px::Surface::Create(requested.biWidth, int(cLines), bpp, topDown, 4, colors, channels);
  if (!out || cLines == 0) return 0;
  int top = std::max(firstRow, 0), bottom = std::min(firstRow + int(cLines), src.m_height);
  int width = std::min(int(requested.biWidth), src.m_width);
  if (bottom > top) ConvertRows(src, top, *out, top - firstRow, bottom - top, width);
  std::memcpy(lpvBits, out->m_bits, size_t(stride) * cLines);
  return int(cLines);
}

int SetDIBitsToDevice(HDC hdc, int xDest, int yDest, DWORD w, DWORD h, int xSrc, int ySrc, UINT StartScan,
                      UINT cLines, const void* lpvBits, const BITMAPINFO* lpbmi, UINT ColorUse) {
  px::DeviceContext* dc = px::LookupDC(hdc);
  if (!dc || !lpvBits || w > 0x7FFFFFFF || h > 0x7FFFFFFF) return 0;
  px::DibFormat f;
  if (!px::ReadDibFormat(lpbmi, ColorUse, dc, &f)) return 0;
  int firstRow = 0;
  auto scans = SurfaceFromScans(f, lpvBits, StartScan, &cLines, &firstRow);
  if (!scans) return 0;
  // The source origin is the DIB's lower-left corner when it is bottom-up.
  int srcTop = PxClampCoord(f.topDown ? int64_t(ySrc) : int64_t(f.height) - ySrc - int64_t(h));
  POINT pt = dc->ToSurfacePoint(xDest, yDest);
  RECT rcDest{pt.x, pt.y, px::AddCoord(pt.x, w), px::AddCoord(pt.y, h)};
  px::BlitSource source;
  source.surface = scans.get();
  source.bkRgb = dc->ResolveRgb(dc->m_state.bkColor);
  source.xOffset = PxClampCoord(int64_t(xSrc) - pt.x);
  source.yOffset = PxClampCoord(int64_t(srcTop) - firstRow - pt.y);
  px::BlitRect(*dc, rcDest, &source, nullptr, 0xCC);
  return int(cLines);
}
