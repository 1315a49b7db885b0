// Icons behind HICON handles: CreateIconIndirect, GetIconInfo, DrawIconEx, DrawIcon,
// DestroyIcon.
#include <memory>

#include "platform/graphics/image_list.h"
#include "platform/graphics/image_list/icon_object.h"

namespace {

px::IconObject* Lookup(HICON hIcon) {
  px::IconObject* icon = px::LookupIcon(hIcon);
  // The error is set here once, so the callers below only have to turn a null result into their
  // own failure value.
  if (icon == nullptr) SetLastError(ERROR_INVALID_HANDLE);
  return icon;
}

}  // namespace

HICON CreateIconIndirect(ICONINFO* piconinfo) {
  if (piconinfo == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto icon = std::make_unique<px::IconObject>();
  if (!icon->Create(*piconinfo)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // The table is given a raw pointer while the unique_ptr still owns the icon. If Insert returns
  // 0, leaving the function frees the icon, so ownership is released only after a handle exists.
  uintptr_t handle = px::Handles().Insert(px::HandleType::Icon, icon.get());
  if (handle == 0) return nullptr;
  icon.release();
  return px::ToHandle<HICON>(handle);
}

BOOL GetIconInfo(HICON hIcon, ICONINFO* piconinfo) {
  px::IconObject* icon = Lookup(hIcon);
  return icon != nullptr && icon->GetInfo(piconinfo) ? TRUE : FALSE;
}

BOOL DrawIconEx(HDC hdc, int xLeft, int yTop, HICON hIcon, int cxWidth, int cyWidth, UINT istepIfAniCur,
                HBRUSH hbrFlickerFreeDraw, UINT diFlags) {
  px::IconObject* icon = Lookup(hIcon);
  return icon != nullptr && icon->Draw(hdc, xLeft, yTop, cxWidth, cyWidth, hbrFlickerFreeDraw, diFlags) ? TRUE : FALSE;
}

// Zero sizes make Draw use the icon's own width and height, and the null brush makes it draw
// straight onto hDC.
BOOL DrawIcon(HDC hDC, int X, int Y, HICON hIcon) { return DrawIconEx(hDC, X, Y, hIcon, 0, 0, 0, nullptr, DI_NORMAL); }

BOOL DestroyIcon(HICON hIcon) {
  px::IconObject* icon = Lookup(hIcon);
  if (icon == nullptr) return FALSE;
  if (icon->IsShared()) return TRUE;  // the system's: it stays for the next user
  // The handle goes before the object, so that no lookup can return a deleted icon.
  px::Handles().Remove(px::FromHandle(hIcon));
  delete icon;
  return TRUE;
}
