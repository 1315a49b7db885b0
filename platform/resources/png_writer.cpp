/*
 * Saves a bitmap, the bitmap selected in a DC or the screen as a 24-bit RGB PNG. Each entry point
 * first copies its source into one common pixel layout, then settles the rectangle and hands both
 * to a single writer. The writer feeds libpng row by row, and libpng's output goes through a
 * callback into an atomic file that is committed last. Failures return FALSE with the last error
 * set.
 */
#include "platform/resources/png_writer.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstring>
#include <vector>

#include "platform/base/atomic_file.h"
#include "platform/graphics/gdi.h"
#include "platform/graphics/screen.h"

namespace {

// Pixels as 0x00RRGGBB, top row first.
struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> data;
};

BOOL Fail(DWORD error) {
  SetLastError(error);
  return FALSE;
}

BOOL FailToWrite(const px::AtomicFile& file) {
  // A full disk and a file over the size limit are both reported as a full disk; other errors
  // count as a write fault.
  const int error = file.Error();
  return Fail(error == ENOSPC || error == EFBIG ? ERROR_DISK_FULL : ERROR_WRITE_FAULT);
}

void WriteToFile(png_structp png, png_bytep data, png_size_t size) {
  auto* file = static_cast<px::AtomicFile*>(png_get_io_ptr(png));
  // png_error does not return: it jumps to the setjmp in WritePng, which cleans up and reports the
  // file's error.
  if (!file->Write(data, size)) png_error(png, "write failed");
}

// Has to exist although it does nothing: given a null flush function, libpng uses its own, which
// treats the io pointer as a FILE.
void FlushNothing(png_structp) {}

// The file replaces an old one only when complete: a full disk leaves the old picture.
BOOL WritePng(const Pixels& pixels, const RECT& rc, LPCSTR pszPath) {
  // rc must lie inside the pixels, as the rows are read without further checks. The callers pass
  // the full image or a rectangle clipped by AreaOf.
  const int width = rc.right - rc.left, height = rc.bottom - rc.top;
  if (pszPath == nullptr || width <= 0 || height <= 0) return Fail(ERROR_INVALID_PARAMETER);
  px::AtomicFile file;
  if (!file.Begin(pszPath)) return Fail(ERROR_ACCESS_DENIED);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // info is null as well when png could not be created, so one test covers both failures.
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return Fail(ERROR_NOT_ENOUGH_MEMORY);
  }
  // Created before setjmp, so that a jump back from libpng finds it alive and the return frees it
  // normally.
  std::vector<png_byte> row(static_cast<size_t>(width) * 3);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return FailToWrite(file);
  }
  png_set_write_fn(png, &file, &WriteToFile, &FlushNothing);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = rc.top; y < rc.bottom; ++y) {
    const uint32_t* src = pixels.data.data() + static_cast<size_t>(y) * pixels.width + rc.left;
    for (int x = 0; x < width; ++x) {
      // PNG wants red, green, blue in this order: 0x00FF8000 is written as FF, 80, 00. The top
      // byte is dropped.
      row[3 * x + 0] = static_cast<png_byte>(src[x] >> 16);
      row[3 * x + 1] = static_cast<png_byte>(src[x] >> 8);
      row[3 * x + 2] = static_cast<png_byte>(src[x]);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Commit comes only after png_write_end has passed on the last chunk; the error paths return
  // without it.
  return file.Commit() ? TRUE : FailToWrite(file);
}

// The area to save: the whole image, or the given rectangle clipped to it.
bool AreaOf(const Pixels& pixels, const RECT* prc, RECT* pArea) {
  RECT all = {0, 0, pixels.width, pixels.height};
  if (prc == nullptr) {
    *pArea = all;
    return true;
  }
  // A rectangle that does not touch the image gives false, which the callers report as an invalid
  // parameter.
  return IntersectRect(pArea, prc, &all) != FALSE;
}

BOOL ReadBitmap(HBITMAP hbm, Pixels* pPixels) {
  BITMAP bm{};
  if (hbm == nullptr || GetObject(hbm, sizeof(bm), &bm) != sizeof(bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0)
    return Fail(ERROR_INVALID_HANDLE);
  BITMAPINFO bmi{};
  bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bmi.bmiHeader.biWidth = bm.bmWidth;
  bmi.bmiHeader.biHeight = -bm.bmHeight;  // top-down
  bmi.bmiHeader.biPlanes = 1;
  bmi.bmiHeader.biBitCount = 32;
  bmi.bmiHeader.biCompression = BI_RGB;
  pPixels->width = bm.bmWidth;
  pPixels->height = bm.bmHeight;
  // Rows of 32-bit pixels need no padding, so width times height values hold exactly what
  // GetDIBits writes.
  pPixels->data.assign(static_cast<size_t>(bm.bmWidth) * static_cast<size_t>(bm.bmHeight), 0);
  HDC hdc = CreateCompatibleDC(nullptr);
  int lines = GetDIBits(hdc, hbm, 0, static_cast<UINT>(bm.bmHeight), pPixels->data.data(), &bmi, DIB_RGB_COLORS);
  if (hdc != nullptr) DeleteDC(hdc);
  // Fewer lines than asked for count as failure, so a half-filled picture is not saved.
  if (lines != bm.bmHeight) return Fail(ERROR_INVALID_HANDLE);
  return TRUE;
}

}  // namespace

BOOL PxSaveBitmapPng(HBITMAP hbm, LPCSTR pszPath) {
  Pixels pixels;
  if (!ReadBitmap(hbm, &pixels)) return FALSE;
  return WritePng(pixels, RECT{0, 0, pixels.width, pixels.height}, pszPath);
}

BOOL PxSaveDCPng(HDC hdc, const RECT* prcBitmap, LPCSTR pszPath) {
  Pixels pixels;
  // The rectangle is in the bitmap's own pixels, from its top left corner; the DC only serves to
  // find the bitmap.
  if (!ReadBitmap(static_cast<HBITMAP>(GetCurrentObject(hdc, OBJ_BITMAP)), &pixels)) return FALSE;
  RECT area;
  if (!AreaOf(pixels, prcBitmap, &area)) return Fail(ERROR_INVALID_PARAMETER);
  return WritePng(pixels, area, pszPath);
}

BOOL PxSaveScreenPng(const RECT* prcScreen, LPCSTR pszPath) {
  PxScreenInfo screen{};
  if (!PxGetScreenInfo(&screen) || screen.bits == nullptr) return Fail(ERROR_INVALID_HANDLE);
  Pixels pixels;
  pixels.width = screen.width;
  pixels.height = screen.height;
  pixels.data.resize(static_cast<size_t>(screen.width) * static_cast<size_t>(screen.height));
  for (int y = 0; y < screen.height; ++y) {
    // Copied row by row because the screen's stride is in bytes and need not equal the width of
    // the packed copy.
    const BYTE* row = screen.bits + static_cast<size_t>(y) * screen.stride;
    uint32_t* dst = pixels.data.data() + static_cast<size_t>(y) * screen.width;
    if (screen.bitsPerPixel == 32) {
      std::memcpy(dst, row, static_cast<size_t>(screen.width) * 4);
    } else {
      for (int x = 0; x < screen.width; ++x) {
        // At other depths each byte is an index into the system palette, resolved here to a color.
        const RGBQUAD& c = screen.systemPalette[row[x]];
        dst[x] = (static_cast<uint32_t>(c.rgbRed) << 16) | (c.rgbGreen << 8) | c.rgbBlue;
      }
    }
  }
  RECT area;
  if (!AreaOf(pixels, prcScreen, &area)) return Fail(ERROR_INVALID_PARAMETER);
  return WritePng(pixels, area, pszPath);
}
