// DC attributes: colors, modes, text alignment, origins and the logical/device mapping.
#include "platform/graphics/gdi.h"
#include "platform/graphics/internal/device_context.h"

namespace {

template <typename T, typename V>
T Swap(T& slot, V value) {
  T old = slot;
  slot = T(value);
  return old;
}

}  // namespace

COLORREF SetTextColor(HDC hdc, COLORREF color) {
  px::DeviceContext* dc = px::LookupDC(hdc);
  return dc ? Swap(dc->m_state.textColor, color) : CLR_INVALID;
}

COLORREF GetTextColor(HDC hdc) {
  px::DeviceContext* dc = px::LookupDC(hdc);
  return dc ? dc->m_state.textColor : CLR_INVALID;
}

COLORREF SetBkColor(HDC hdc, COLORREF color) {
  px::DeviceContext* dc = px::LookupDC(hdc);
  return dc ? Swap(dc->m_state.bkColor, color) : CLR_INVALID;
}

COLORREF GetBkColor(HDC hdc) {
  px::DeviceContext* dc = px::LookupDC(hdc);
  return dc ? dc->m_state.bkColor : CLR_INVALID;
}

int SetBkMode(HDC hdc, int mode) {
  px::DeviceContext* dc = px::LookupDC(hdc);
  if (!dc || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
  return Swap(dc->m_state.bkMode, mode);
}

int GetBkMode(HDC hdc) {
  px::DeviceContext* dc = px::LookupDC(hdc);
  return dc ? dc->m_state.bkMode : 0;
}

int SetROP2(HDC hdc, int rop2) {
  px::DeviceContext* dc = px::LookupDC(hdc);
  if (!dc || rop2 < R2_BLACK || rop2 > R2_WHITE) return 0;
  return Swap(dc->m_state.rop2, rop2);
}

int GetROP2(HDC hdc) {
  px::DeviceContext* dc = px::LookupDC(hdc);
  return dc ? dc->m_state.rop2 : 0;
}

UINT SetTextAlign(HDC hdc, UINT align) {
  px::DeviceContext* dc = px::LookupDC(hdc);
  return dc ? Swap(dc->m_state.textAlign, align) : GDI_ERROR;
}

UINT GetTextAlign(HDC hdc) {
  px::DeviceContext* dc = px::LookupDC(hdc);
  return dc ? dc->m_state.textAlign : GDI_ERROR;
}

int SetStretchBltMode(HDC hdc, int mode) {
  px::DeviceContext* dc = px::LookupDC(hdc);
  if (!dc || mode < BLACKONWHITE || mode > HALFTONE) return 0;
  return Swap(dc->m_state.stretchMode, mode);
}

BOOL SetBrushOrgEx(HDC hdc, int x, int y, LPPOINT lppt) {
  px::DeviceContext* dc = px::LookupDC(hdc);
  if (!dc) return FALSE;
  POINT old = Swap(dc->m_state.brushOrg, POINT{x, y});
  if (lppt) *lppt = old;
  return TRUE;
}

BOOL SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT lppt) {
  px::DeviceContext* dc = px::LookupDC(hdc);
  if (!dc) return FALSE;
  POINT old = Swap(dc->m_state.viewportOrg, POINT{x, y});
  if (lppt) *lppt = old;
  return TRUE;
}

BOOL GetViewportOrgEx(HDC hdc, LPPOINT lppt) {
  px::DeviceContext* dc = px::LookupDC(hdc);
  if (!dc || !lppt) return FALSE;
  *lppt = dc->m_state.viewportOrg;
  return TRUE;
}

BOOL OffsetViewportOrgEx(HDC hdc, int dx, int dy, LPPOINT lppt) {
  px::DeviceContext* dc = px::LookupDC(hdc);
  if (!dc) return FALSE;
  POINT old = dc->m_state.viewportOrg;
  if (lppt) *lppt = old;
  dc->m_state.viewportOrg = POINT{px::AddCoord(old.x, dx), px::AddCoord(old.y, dy)};
  return TRUE;
}

BOOL SetWindowOrgEx(HDC hdc, int x, int y, LPPOINT lppt) {
  px::DeviceContext* dc = px::LookupDC(hdc);
  if (!dc) return FALSE;
  POINT old = Swap(dc->m_state.windowOrg, POINT{x, y});
  if (lppt) *lppt = old;
  return TRUE;
}

BOOL GetWindowOrgEx(HDC hdc, LPPOINT lppt) {
  px::DeviceContext* dc = px::LookupDC(hdc);
  if (!dc || !lppt) return FALSE;
  *lppt = dc->m_state.windowOrg;
  return TRUE;
}

BOOL LPtoDP(HDC hdc, LPPOINT lppt, int c) {
  px::DeviceContext* dc = px::LookupDC(hdc);
  if (!dc || (c > 0 && !lppt) || c < 0) return FALSE;
  for (int i = 0; i < c; ++i) lppt[i] = dc->ToDevice(lppt[i].x, lppt[i].y);
  return TRUE;
}

BOOL DPtoLP(HDC hdc, LPPOINT lppt, int c) {
  px::DeviceContext* dc = px::LookupDC(hdc);
  if (!dc || (c > 0 && !lppt) || c < 0) return FALSE;
  const px::DcState& s = dc->m_state;
  for (int i = 0; i < c; ++i) {
    lppt[i] = POINT{px::ClampCoord(int64_t(lppt[i].x) - s.viewportOrg.x + s.windowOrg.x),
                    px::ClampCoord(int64_t(lppt[i].y) - s.viewportOrg.y + s.windowOrg.y)};
  }
  return TRUE;
}
