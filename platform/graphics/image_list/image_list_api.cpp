// The ImageList_ functions: image lists behind HIMAGELIST handles.
#include <memory>

#include "platform/graphics/image_list.h"
#include "platform/graphics/image_list/image_list_object.h"

namespace {

// Sets the last error for a handle that is not a live image list. Each function below then returns
// its own failure value.
px::ImageListObject* Lookup(HIMAGELIST himl) {
  px::ImageListObject* list = px::LookupImageList(himl);
  if (list == nullptr) SetLastError(ERROR_INVALID_HANDLE);
  return list;
}

}  // namespace

HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int cInitial, int cGrow) {
  auto list = std::make_unique<px::ImageListObject>();
  if (!list->Create(cx, cy, flags, cInitial, cGrow)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // Until the table has accepted the list the unique_ptr owns it, so a failed Insert frees it.
  // After release, ImageList_Destroy is what deletes it.
  uintptr_t handle = px::Handles().Insert(px::HandleType::ImageList, list.get());
  if (handle == 0) return nullptr;
  list.release();
  return px::ToHandle<HIMAGELIST>(handle);
}

BOOL ImageList_Destroy(HIMAGELIST himl) {
  px::ImageListObject* list = Lookup(himl);
  if (list == nullptr) return FALSE;
  // Dropping the handle first keeps a later call from reaching the deleted list.
  px::Handles().Remove(px::FromHandle(himl));
  delete list;
  return TRUE;
}

int ImageList_Add(HIMAGELIST himl, HBITMAP hbmImage, HBITMAP hbmMask) {
  px::ImageListObject* list = Lookup(himl);
  // Failure is -1, because 0 is the index of a first image.
  return list != nullptr ? list->Add(hbmImage, hbmMask) : -1;
}

int ImageList_AddMasked(HIMAGELIST himl, HBITMAP hbmImage, COLORREF crMask) {
  px::ImageListObject* list = Lookup(himl);
  return list != nullptr ? list->AddMasked(hbmImage, crMask) : -1;
}

BOOL ImageList_Remove(HIMAGELIST himl, int i) {
  px::ImageListObject* list = Lookup(himl);
  return list != nullptr && list->Remove(i) ? TRUE : FALSE;
}

BOOL ImageList_Draw(HIMAGELIST himl, int i, HDC hdcDst, int x, int y, UINT fStyle) {
  // Zero sizes ask for the whole image. The two CLR_DEFAULT values let Draw use the list's
  // background color and, for blending, the system highlight color.
  return ImageList_DrawEx(himl, i, hdcDst, x, y, 0, 0, CLR_DEFAULT, CLR_DEFAULT, fStyle);
}

BOOL ImageList_DrawEx(HIMAGELIST himl, int i, HDC hdcDst, int x, int y, int dx, int dy, COLORREF rgbBk,
                      COLORREF rgbFg, UINT fStyle) {
  px::ImageListObject* list = Lookup(himl);
  return list != nullptr && list->Draw(i, hdcDst, x, y, dx, dy, rgbBk, rgbFg, fStyle) ? TRUE : FALSE;
}

HICON ImageList_GetIcon(HIMAGELIST himl, int i, UINT flags) {
  px::ImageListObject* list = Lookup(himl);
  return list != nullptr ? list->GetIcon(i) : nullptr;
}

BOOL ImageList_GetImageInfo(HIMAGELIST himl, int i, IMAGEINFO* pImageInfo) {
  px::ImageListObject* list = Lookup(himl);
  return list != nullptr && list->GetImageInfo(i, pImageInfo) ? TRUE : FALSE;
}

int ImageList_GetImageCount(HIMAGELIST himl) {
  px::ImageListObject* list = Lookup(himl);
  // An empty list and a bad handle both give 0; only the latter sets the last error.
  return list != nullptr ? list->Count() : 0;
}

BOOL ImageList_GetIconSize(HIMAGELIST himl, int* cx, int* cy) {
  px::ImageListObject* list = Lookup(himl);
  // Both pointers are required. If either is null, neither is written, and the last error is set
  // only for a bad handle.
  if (list == nullptr || cx == nullptr || cy == nullptr) return FALSE;
  *cx = list->Width();
  *cy = list->Height();
  return TRUE;
}

COLORREF ImageList_SetBkColor(HIMAGELIST himl, COLORREF clrBk) {
  px::ImageListObject* list = Lookup(himl);
  // CLR_NONE is also the color a new list starts with, so this result alone does not show that the
  // call failed.
  return list != nullptr ? list->SetBkColor(clrBk) : CLR_NONE;
}

COLORREF ImageList_GetBkColor(HIMAGELIST himl) {
  px::ImageListObject* list = Lookup(himl);
  return list != nullptr ? list->BkColor() : CLR_NONE;
}
