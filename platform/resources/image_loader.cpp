// LoadImage and LoadBitmap: BMP files and bitmap resources decoded into bitmaps.
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "platform/resources/bmp_decoder.h"
#include "platform/resources/resources.h"

namespace {

// Largest BMP file read into memory.
constexpr long kMaxFileBytes = 1L << 30;

// The bytes of a file, read straight into a buffer that is not cleared first.
struct FileBytes {
  std::unique_ptr<BYTE[]> data;
  size_t size = 0;
};

DWORD ReadFile(const char* pszPath, FileBytes* pFile) {
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(pszPath, "rb"), &std::fclose);
  if (!file) return ERROR_FILE_NOT_FOUND;
  if (std::fseek(file.get(), 0, SEEK_END) != 0) return ERROR_INVALID_DATA;
  long size = std::ftell(file.get());
  if (size < 0 || size > kMaxFileBytes || std::fseek(file.get(), 0, SEEK_SET) != 0) return ERROR_INVALID_DATA;
  pFile->data.reset(new (std::nothrow) BYTE[size_t(size) + 1]);  // + 1: never a null block
  if (!pFile->data) return ERROR_NOT_ENOUGH_MEMORY;
  pFile->size = size_t(size);
  if (size > 0 && std::fread(pFile->data.get(), 1, pFile->size, file.get()) != pFile->size) return ERROR_INVALID_DATA;
  return ERROR_SUCCESS;
}

uint32_t PixelAt(const px::DecodedBitmap& image, const BYTE* row, size_t x) {
  switch (image.bitsPerPixel) {
    case 1: return (row[x >> 3] >> (7 - (x & 7))) & 1;
    case 4: return (row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0x0F;
    case 8: return row[x];
    case 24: return row[3 * x] | (row[3 * x + 1] << 8) | (row[3 * x + 2] << 16);
    default: {
      uint32_t v;
      std::memcpy(&v, row + 4 * x, 4);
      return v;
    }
  }
}

void SetPixelAt(const px::DecodedBitmap& image, BYTE* row, size_t x, uint32_t v) {
  switch (image.bitsPerPixel) {
    case 1: row[x >> 3] = static_cast<BYTE>((row[x >> 3] & ~(0x80 >> (x & 7))) | (v << (7 - (x & 7)))); break;
    case 4: {
      int shift = (x & 1) ? 0 : 4;
      row[x >> 1] = static_cast<BYTE>((row[x >> 1] & ~(0x0F << shift)) | (v << shift));
      break;
    }
    case 8: row[x] = static_cast<BYTE>(v); break;
    case 24:
      row[3 * x] = static_cast<BYTE>(v);
      row[3 * x + 1] = static_cast<BYTE>(v >> 8);
      row[3 * x + 2] = static_cast<BYTE>(v >> 16);
      break;
    default: std::memcpy(row + 4 * x, &v, 4); break;
  }
}

// Stretches to cx by cy, nearest pixel, keeping depth and colors.
bool Stretch(px::DecodedBitmap* pImage, int cx, int cy) {
  if (cx == pImage->width && cy == pImage->height) return true;
  size_t stride = (static_cast<size_t>(cx) * pImage->bitsPerPixel + 31) / 32 * 4;
  if (static_cast<uint64_t>(stride) * static_cast<uint64_t>(cy) > px::kMaxDecodedBytes) return false;
  px::DecodedBitmap out;
  out.width = cx;
  out.height = cy;
  out.bitsPerPixel = pImage->bitsPerPixel;
  out.colors = pImage->colors;
  out.stride = stride;
  out.bits.assign(stride * static_cast<size_t>(cy), 0);
  for (size_t y = 0; y < static_cast<size_t>(cy); ++y) {
    const BYTE* src = pImage->bits.data() + (y * pImage->height / cy) * pImage->stride;
    BYTE* dst = out.bits.data() + y * stride;
    for (size_t x = 0; x < static_cast<size_t>(cx); ++x)
      SetPixelAt(out, dst, x, PixelAt(*pImage, src, x * pImage->width / cx));
  }
  *pImage = std::move(out);
  return true;
}

HBITMAP Fail(DWORD error) {
  SetLastError(error);
  return nullptr;
}

}  // namespace

HANDLE LoadImageA(HINSTANCE hInst, LPCSTR lpName, UINT uType, int cx, int cy, UINT fuLoad) {
  if (uType != IMAGE_BITMAP) return Fail(ERROR_NOT_SUPPORTED);
  if (lpName == nullptr || cx < 0 || cy < 0) return Fail(ERROR_INVALID_PARAMETER);

  FileBytes file;
  const BYTE* pData = nullptr;
  size_t cbData = 0;
  const bool fromFile = (fuLoad & LR_LOADFROMFILE) != 0;
  if (fromFile) {
    if (IS_INTRESOURCE(lpName)) return Fail(ERROR_INVALID_PARAMETER);
    if (DWORD err = ReadFile(lpName, &file); err != ERROR_SUCCESS) return Fail(err);
    pData = file.data.get();
    cbData = file.size;
  } else {
    DWORD cb = 0;
    if (!PxGetResourceData(hInst, RT_BITMAP, lpName, &pData, &cb)) return nullptr;
    cbData = cb;
  }

  px::DecodedBitmap image;
  if (DWORD err = px::DecodeBmp(pData, cbData, fromFile, &image); err != ERROR_SUCCESS) return Fail(err);
  if (!Stretch(&image, cx != 0 ? cx : image.width, cy != 0 ? cy : image.height)) return Fail(ERROR_NOT_ENOUGH_MEMORY);
  return (fuLoad & LR_CREATEDIBSECTION) ? px::CreateDibSectionFromImage(image)
                                        : px::CreateCompatibleBitmapFromImage(image);
}

HBITMAP LoadBitmapA(HINSTANCE hInstance, LPCSTR lpBitmapName) {
  return static_cast<HBITMAP>(LoadImageA(hInstance, lpBitmapName, IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR));
}
