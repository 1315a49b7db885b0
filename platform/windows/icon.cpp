/*
 * Loads icons and keeps the big and small icon of each window. WM_SETICON and WM_GETICON reach the
 * two slots through DefWindowProc. CaptionIcon picks what to show from the slots and the window
 * class.
 */
#include "platform/windows/icon.h"

#include "platform/graphics/system_metrics.h"
#include "platform/resources/resources.h"
#include "platform/windows/internal/window_class.h"
#include "platform/windows/internal/window_icon.h"
#include "platform/windows/internal/window_object.h"
#include "platform/windows/messages.h"

HICON LoadIconA(HINSTANCE hInstance, LPCSTR lpIconName) {
  if (lpIconName == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (hInstance == nullptr) {
    // Only the system's icons; a program's own come with its module handle.
    UINT nId = IS_INTRESOURCE(lpIconName) ? static_cast<UINT>(reinterpret_cast<ULONG_PTR>(lpIconName)) : 0;
    // A name given as a string is passed on as id 0.
    return px::StockIcon(nId);
  }
  // LR_SHARED means the caller must not destroy the icon.
  return static_cast<HICON>(LoadImage(hInstance, lpIconName, IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
}

namespace px {

LRESULT SetWindowIcon(WindowObject* pWnd, WPARAM nType, HICON hIcon) {
  HICON* pSlot = nType == ICON_BIG ? &pWnd->hIconBig : nType == ICON_SMALL ? &pWnd->hIconSmall : nullptr;
  // Other types, ICON_SMALL2 included, can't be set.
  if (!pSlot) return 0;
  HICON hOld = *pSlot;
  *pSlot = hIcon;
  // The caption shows the icon.
  if (hOld != hIcon && (pWnd->dwStyle & WS_CAPTION) == WS_CAPTION) pWnd->bFrameNeeded = true;
  // The previous icon goes back to the caller; nothing is destroyed here.
  return reinterpret_cast<LRESULT>(hOld);
}

LRESULT GetWindowIcon(const WindowObject* pWnd, WPARAM nType) {
  switch (nType) {
    case ICON_BIG: return reinterpret_cast<LRESULT>(pWnd->hIconBig);
    case ICON_SMALL: return reinterpret_cast<LRESULT>(pWnd->hIconSmall);
    // Gives the icon in effect, while the two cases above give the bare slot, even if null.
    case ICON_SMALL2: return reinterpret_cast<LRESULT>(CaptionIcon(pWnd));
    default: return 0;
  }
}

HICON CaptionIcon(const WindowObject* pWnd) {
  // Small icons before big ones (drawn small), the window's before its class's.
  const WNDCLASSEX* pInfo = pWnd->pClass ? &pWnd->pClass->info : nullptr;
  for (HICON hIcon : {pWnd->hIconSmall, pInfo ? pInfo->hIconSm : nullptr, pWnd->hIconBig, pInfo ? pInfo->hIcon : nullptr}) {
    // A stored handle that is no longer an icon is passed over for the next candidate.
    if (hIcon && IsIconHandle(hIcon)) return hIcon;
  }
  return nullptr;
}

}  // namespace px
