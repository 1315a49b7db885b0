/*
 * Hands out device contexts for a window or the whole screen and clips them to what may be drawn
 * on. Each request makes a fresh DC and a record in the current window system's list; ApplyClip
 * works out the clip from that record. The clip is a snapshot, so RefreshWindowDCs has to run
 * after windows change place, order or visibility. ForgetWindowDCs empties the clip of a vanished
 * window's DCs, but their records stay until ReleaseDC or the list's destructor frees them.
 */
#include "platform/windows/internal/window_dc.h"

#include <vector>

#include "platform/graphics/gdi.h"
#include "platform/graphics/screen.h"
#include "platform/graphics/region/region_handle.h"
#include "platform/windows/internal/visible_region.h"
#include "platform/windows/internal/window_system.h"
#include "platform/windows/paint.h"

namespace px {

struct HandedOutDC {
  HDC hdc;
  HWND hwnd;        // null: the whole screen
  DWORD dcxFlags;
  bool bHasExtraClip;
  // Kept apart from hwnd, since a null hwnd already means the screen.
  bool bWindowGone = false;
  Region extraClipScreen;
};

namespace {

std::vector<HandedOutDC*>& HandedOut() { return WindowSystem::Current().handedOutDCs.dcs; }

void ApplyClip(HandedOutDC* pDC) {
  WindowObject* pWnd = LookupWindow(pDC->hwnd);
  if (!pDC->hwnd && !pDC->bWindowGone) {
    PxSetDCSystemRegion(pDC->hdc, 0, 0, nullptr);
    return;
  }
  Region visibleScreen;
  POINT ptOriginScreen = {0, 0};
  // With no window, or one that is gone, visibleScreen stays empty and the DC gets an empty clip
  // region rather than its old one.
  if (pWnd && !pDC->bWindowGone) {
    unsigned flags = 0;
    if (pDC->dcxFlags & DCX_WINDOW) flags |= kVisWindowArea;
    if ((pDC->dcxFlags & DCX_CLIPCHILDREN) || (pWnd->dwStyle & WS_CLIPCHILDREN)) flags |= kVisClipChildren;
    if (pDC->dcxFlags & DCX_CLIPSIBLINGS) flags |= kVisClipSiblings;
    if (pDC->dcxFlags & DCX_LOCKWINDOWUPDATE) flags |= kVisIgnoreLock;  // drawing over a locked window on purpose
    visibleScreen = ComputeVisibleRegion(pWnd, flags);
    if (pDC->bHasExtraClip) visibleScreen.Intersect(pDC->extraClipScreen);
    // The origin handed to the DC is the window corner for DCX_WINDOW and the client corner
    // otherwise.
    const RECT& rcOriginScreen = (pDC->dcxFlags & DCX_WINDOW) ? pWnd->rcWindowScreen : pWnd->rcClientScreen;
    ptOriginScreen = POINT{rcOriginScreen.left, rcOriginScreen.top};
  }
  HRGN hrgn = MakeHrgn(visibleScreen);
  PxSetDCSystemRegion(pDC->hdc, ptOriginScreen.x, ptOriginScreen.y, hrgn);
  DeleteObject(hrgn);
}

HandedOutDC* Find(HDC hdc) {
  for (HandedOutDC* pDC : HandedOut()) {
    if (pDC->hdc == hdc) return pDC;
  }
  return nullptr;
}

void Delete(HandedOutDC* pDC) {
  DeleteDC(pDC->hdc);
  delete pDC;
}

void Drop(HandedOutDC* pDC) {
  // The record leaves the list before it is freed, so a later RefreshWindowDCs cannot meet a
  // dangling pointer.
  std::erase(HandedOut(), pDC);
  Delete(pDC);
}

HDC HandOut(HWND hwnd, DWORD dcxFlags, const Region* pExtraClipScreen) {
  HDC hdc = PxCreateScreenDC();
  if (!hdc) return nullptr;
  auto* pDC = new HandedOutDC{hdc, hwnd, dcxFlags, pExtraClipScreen != nullptr, false,
                              pExtraClipScreen ? *pExtraClipScreen : Region()};
  HandedOut().push_back(pDC);
  ApplyClip(pDC);
  return hdc;
}

}  // namespace

HandedOutDCs::~HandedOutDCs() {
  for (HandedOutDC* pDC : dcs) Delete(pDC);
}

HDC MakeWindowDC(WindowObject* pWnd, DWORD dcxFlags, const Region* pExtraClipScreen) {
  return HandOut(pWnd->hwnd, dcxFlags, pExtraClipScreen);
}

void RefreshWindowDCs() {
  for (HandedOutDC* pDC : HandedOut()) {
    if (pDC->hwnd) ApplyClip(pDC);
  }
}

void ForgetWindowDCs(HWND hwnd) {
  for (HandedOutDC* pDC : HandedOut()) {
    if (pDC->hwnd == hwnd) {
      pDC->bWindowGone = true;
      ApplyClip(pDC);
    }
  }
}

}  // namespace px

using px::LookupWindowOrSetError;

HDC GetDCEx(HWND hWnd, HRGN hrgnClip, DWORD flags) {
  if (!hWnd) return px::HandOut(nullptr, flags, nullptr);
  px::WindowObject* pWnd = LookupWindowOrSetError(hWnd);
  if (!pWnd) return nullptr;
  if (hrgnClip && (flags & (DCX_INTERSECTRGN | DCX_EXCLUDERGN))) {
    px::Region clipScreen;
    if (!px::CopyFromHrgn(hrgnClip, &clipScreen)) return nullptr;
    // Exclusion is turned into an intersection: the desktop rectangle minus the caller's area. It
    // wins when both flags are set.
    if (flags & DCX_EXCLUDERGN) {
      px::Region allScreen(px::DesktopObject()->rcWindowScreen);
      allScreen.Subtract(clipScreen);
      return px::MakeWindowDC(pWnd, flags, &allScreen);
    }
    return px::MakeWindowDC(pWnd, flags, &clipScreen);
  }
  return px::MakeWindowDC(pWnd, flags, nullptr);
}

HDC GetDC(HWND hWnd) { return GetDCEx(hWnd, nullptr, 0); }

HDC GetWindowDC(HWND hWnd) { return GetDCEx(hWnd, nullptr, DCX_WINDOW); }

int ReleaseDC(HWND hWnd, HDC hDC) {
  // The record is found by hDC alone; a DC that is not in the list gives 0 and is left untouched.
  px::HandedOutDC* pDC = px::Find(hDC);
  if (!pDC) return 0;
  px::Drop(pDC);
  return 1;
}

HWND WindowFromDC(HDC hDC) {
  px::HandedOutDC* pDC = px::Find(hDC);
  if (!pDC || pDC->bWindowGone) return nullptr;
  return pDC->hwnd;
}
