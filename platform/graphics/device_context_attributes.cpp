// DC attributes: colors, modes, text alignment, origins and the logical/device mapping.
#include <type_traits>

#include "platform/graphics/gdi.h"
#include "platform/graphics/internal/device_context.h"

namespace {

template <typename T, typename V>
T Swap(T& slot, V value) {
  T old = slot;
  // The value is converted to the slot's own type, which may differ from the type passed in.
  slot = T(value);
  return old;
}

// One attribute of the DC's state, or failure for a handle that is no DC.
template <typename T>
T GetAttribute(HDC hdc, T px::DcState::*attribute, std::type_identity_t<T> failure) {
  // T is deduced from the member pointer alone; type_identity_t keeps the failure value out of
  // deduction, so a plain 0 or CLR_INVALID converts to the attribute's type.
  px::DeviceContext* dc = px::LookupDC(hdc);
  return dc ? dc->m_state.*attribute : failure;
}

// Replaces one attribute by a valid value and gives back the old one; failure otherwise.
template <typename T>
T SetAttribute(HDC hdc, T px::DcState::*attribute, std::type_identity_t<T> value, bool bValid,
               std::type_identity_t<T> failure) {
  px::DeviceContext* dc = px::LookupDC(hdc);
  // A rejected value leaves the attribute as it was, and the caller sees the same failure result
  // as for a bad handle.
  if (!dc || !bValid) return failure;
  return Swap(dc->m_state.*attribute, value);
}

// Moves one of the DC's origins (brush, viewport, window), handing back the old one if asked.
BOOL SetOrigin(HDC hdc, POINT px::DcState::*origin, int x, int y, LPPOINT lppt) {
  px::DeviceContext* dc = px::LookupDC(hdc);
  if (!dc) return FALSE;
  POINT old = Swap(dc->m_state.*origin, POINT{x, y});
  // The old origin is optional here, so null is fine; GetOrigin fails on null because it has
  // nothing else to deliver.
  if (lppt) *lppt = old;
  return TRUE;
}

BOOL GetOrigin(HDC hdc, POINT px::DcState::*origin, LPPOINT lppt) {
  px::DeviceContext* dc = px::LookupDC(hdc);
  if (!dc || !lppt) return FALSE;
  *lppt = dc->m_state.*origin;
  return TRUE;
}

}  // namespace

COLORREF SetTextColor(HDC hdc, COLORREF color) {
  // The color is stored unresolved, top byte included. A palette form is therefore matched against
  // the palette selected when it is resolved, not the one selected now.
  return SetAttribute(hdc, &px::DcState::textColor, color, true, CLR_INVALID);
}

COLORREF GetTextColor(HDC hdc) { return GetAttribute(hdc, &px::DcState::textColor, CLR_INVALID); }

COLORREF SetBkColor(HDC hdc, COLORREF color) {
  return SetAttribute(hdc, &px::DcState::bkColor, color, true, CLR_INVALID);
}

COLORREF GetBkColor(HDC hdc) { return GetAttribute(hdc, &px::DcState::bkColor, CLR_INVALID); }

int SetBkMode(HDC hdc, int mode) {
  // Failure is 0, which is neither of the two modes, so a caller can tell it from an old value.
  return SetAttribute(hdc, &px::DcState::bkMode, mode, mode == TRANSPARENT || mode == OPAQUE, 0);
}

int GetBkMode(HDC hdc) { return GetAttribute(hdc, &px::DcState::bkMode, 0); }

int SetROP2(HDC hdc, int rop2) {
  // Raster operations run from R2_BLACK (1) to R2_WHITE (16), so 0 and 17 are both refused and 0
  // can serve as the failure result.
  return SetAttribute(hdc, &px::DcState::rop2, rop2, rop2 >= R2_BLACK && rop2 <= R2_WHITE, 0);
}

int GetROP2(HDC hdc) { return GetAttribute(hdc, &px::DcState::rop2, 0); }

UINT SetTextAlign(HDC hdc, UINT align) {
  // Any combination of flags is stored unchecked; only a bad handle gives GDI_ERROR.
  return SetAttribute(hdc, &px::DcState::textAlign, align, true, GDI_ERROR);
}

UINT GetTextAlign(HDC hdc) { return GetAttribute(hdc, &px::DcState::textAlign, GDI_ERROR); }

int SetStretchBltMode(HDC hdc, int mode) {
  return SetAttribute(hdc, &px::DcState::stretchMode, mode, mode >= BLACKONWHITE && mode <= HALFTONE, 0);
}

BOOL SetBrushOrgEx(HDC hdc, int x, int y, LPPOINT lppt) {
  return SetOrigin(hdc, &px::DcState::brushOrg, x, y, lppt);
}

BOOL SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT lppt) {
  return SetOrigin(hdc, &px::DcState::viewportOrg, x, y, lppt);
}

BOOL GetViewportOrgEx(HDC hdc, LPPOINT lppt) {
  return GetOrigin(hdc, &px::DcState::viewportOrg, lppt);
}

BOOL OffsetViewportOrgEx(HDC hdc, int dx, int dy, LPPOINT lppt) {
  px::DeviceContext* dc = px::LookupDC(hdc);
  if (!dc) return FALSE;
  POINT old = dc->m_state.viewportOrg;
  if (lppt) *lppt = old;
  // Moves relative to the present origin: (10,20) with dx 5 and dy -3 becomes (15,17), and *lppt
  // receives (10,20).
  dc->m_state.viewportOrg = POINT{px::AddCoord(old.x, dx), px::AddCoord(old.y, dy)};
  return TRUE;
}

BOOL SetWindowOrgEx(HDC hdc, int x, int y, LPPOINT lppt) {
  // The window origin is the logical point that falls on the viewport origin, as the arithmetic in
  // DPtoLP shows.
  return SetOrigin(hdc, &px::DcState::windowOrg, x, y, lppt);
}

BOOL GetWindowOrgEx(HDC hdc, LPPOINT lppt) {
  return GetOrigin(hdc, &px::DcState::windowOrg, lppt);
}

BOOL LPtoDP(HDC hdc, LPPOINT lppt, int c) {
  px::DeviceContext* dc = px::LookupDC(hdc);
  // A count of zero succeeds even with a null array, while a negative count fails. The points are
  // converted in place.
  if (!dc || (c > 0 && !lppt) || c < 0) return FALSE;
  for (int i = 0; i < c; ++i) lppt[i] = dc->ToDevice(lppt[i].x, lppt[i].y);
  return TRUE;
}

BOOL DPtoLP(HDC hdc, LPPOINT lppt, int c) {
  px::DeviceContext* dc = px::LookupDC(hdc);
  if (!dc || (c > 0 && !lppt) || c < 0) return FALSE;
  const px::DcState& s = dc->m_state;
  for (int i = 0; i < c; ++i) {
    // Takes off the viewport origin and adds the window origin: with viewport (100,50) and window
    // (10,0), device (130,70) becomes (40,20). The sum is done in 64 bits because extreme
    // coordinates could overflow an int before the clamp. The DC's m_origin plays no part, so
    // surface coordinates must have it subtracted first.
    lppt[i] = POINT{PxClampCoord(int64_t(lppt[i].x) - s.viewportOrg.x + s.windowOrg.x),
                    PxClampCoord(int64_t(lppt[i].y) - s.viewportOrg.y + s.windowOrg.y)};
  }
  return TRUE;
}
