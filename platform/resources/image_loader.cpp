// LoadImage and LoadBitmap: BMP files and bitmap resources decoded into bitmaps; icons go to
// the icon loader.
#include <cstring>

#include "platform/base/regular_file.h"
#include "platform/resources/bmp_decoder.h"
#include "platform/resources/icon_loader.h"
#include "platform/resources/image_stretch.h"
#include "platform/resources/resources.h"

namespace {

// Largest BMP file read into memory.
constexpr size_t kMaxFileBytes = size_t(1) << 30;

// Reads a BMP file; a FIFO or device of that name is refused without waiting on it.
DWORD ReadFile(const char* pszPath, std::vector<BYTE>* pData) {
  // The reasons for not reading are folded into Win32 codes: a file over the limit counts as
  // invalid data, while a non-regular file and a failed read both end as access denied.
  switch (px::ReadRegularFile(pszPath, kMaxFileBytes, pData)) {
    case px::ReadFileResult::Read: return ERROR_SUCCESS;
    case px::ReadFileResult::Missing: return ERROR_FILE_NOT_FOUND;
    case px::ReadFileResult::TooLarge: return ERROR_INVALID_DATA;
    case px::ReadFileResult::NotRegular:
    case px::ReadFileResult::Failed: break;
  }
  return ERROR_ACCESS_DENIED;
}

HBITMAP Fail(DWORD error) {
  SetLastError(error);
  return nullptr;
}

}  // namespace

// Icons leave at once, with their arguments checked by the icon loader. A bitmap passes through
// three steps: get the bytes, decode them, stretch the result; the first failure ends the call.
HANDLE LoadImageA(HINSTANCE hInst, LPCSTR lpName, UINT uType, int cx, int cy, UINT fuLoad) {
  if (uType == IMAGE_ICON) return px::LoadIconImage(hInst, lpName, cx, cy, fuLoad);
  if (uType != IMAGE_BITMAP) return Fail(ERROR_NOT_SUPPORTED);
  if (lpName == nullptr || cx < 0 || cy < 0) return Fail(ERROR_INVALID_PARAMETER);

  // Owns the bytes of a file. pData points into it, so it has to live until DecodeBmp is done;
  // resource bytes are used in place.
  std::vector<BYTE> file;
  const BYTE* pData = nullptr;
  size_t cbData = 0;
  const bool fromFile = (fuLoad & LR_LOADFROMFILE) != 0;
  if (fromFile) {
    if (IS_INTRESOURCE(lpName)) return Fail(ERROR_INVALID_PARAMETER);
    if (DWORD err = ReadFile(lpName, &file); err != ERROR_SUCCESS) return Fail(err);
    pData = file.data();
    cbData = file.size();
  } else {
    DWORD cb = 0;
    if (!PxGetResourceData(hInst, RT_BITMAP, lpName, &pData, &cb)) return nullptr;
    cbData = cb;
  }

  px::DecodedBitmap image;
  // fromFile tells the decoder which form it gets: a BMP file begins with a BITMAPFILEHEADER,
  // which a bitmap resource lacks.
  if (DWORD err = px::DecodeBmp(pData, cbData, fromFile, &image); err != ERROR_SUCCESS) return Fail(err);
  // Each side falls back on its own: a 32 by 16 image asked for with cx 64 and cy 0 becomes 64 by
  // 16.
  if (!px::StretchImage(&image, cx != 0 ? cx : image.width, cy != 0 ? cy : image.height)) return Fail(ERROR_NOT_ENOUGH_MEMORY);
  return (fuLoad & LR_CREATEDIBSECTION) ? px::CreateDibSectionFromImage(image)
                                        : px::CreateCompatibleBitmapFromImage(image);
}

HBITMAP LoadBitmapA(HINSTANCE hInstance, LPCSTR lpBitmapName) {
  return static_cast<HBITMAP>(LoadImageA(hInstance, lpBitmapName, IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR));
}
