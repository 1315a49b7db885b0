/*
 * Gives the controls their shared painting and parent-messaging steps. A paint handler wraps its
 * DC in a PaintDC, gets a brush from the parent through AskCtlColor, fills with FillWithBrush
 * unless that brush is hollow, and then draws its text or image. The parent's code runs inside
 * these sends, so SendCommand reports whether the control is still a window afterwards.
 */
#include "platform/controls/internal/control_support.h"

#include <vector>

#include "platform/graphics/image_list.h"

namespace px::controls {

HFONT DefaultControlFont() {
  static HFONT hFont = nullptr;
  // The cached handle is checked on each call, so a font that has been deleted is made anew
  // instead of being handed out.
  if (!hFont || GetObjectType(hFont) != OBJ_FONT) {
    hFont = CreateFont(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, 0, 0, 0,
                       VARIABLE_PITCH | FF_SWISS, "Liberation Sans");
  }
  return hFont;
}

bool SendCommand(HWND hwnd, HWND hwndTarget, UINT code) {
  if (hwndTarget) {
    SendMessage(hwndTarget, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), code), reinterpret_cast<LPARAM>(hwnd));
  }
  return IsWindow(hwnd) != FALSE;
}

HBRUSH AskCtlColor(HWND hwnd, HWND hwndTarget, UINT msg, HDC hdc) {
  LRESULT result = 0;
  if (hwndTarget) result = SendMessage(hwndTarget, msg, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(hwnd));
  // No target and a zero answer end the same way: DefWindowProc supplies the brush.
  if (!result) result = DefWindowProc(hwnd, msg, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(hwnd));
  return reinterpret_cast<HBRUSH>(result);
}

bool IsHollowBrush(HBRUSH hbr) {
  LOGBRUSH lb = {};
  if (!hbr) return true;
  // A handle that does not describe itself as a LOGBRUSH counts as not hollow, so it is still
  // filled with.
  if (GetObject(hbr, sizeof lb, &lb) != sizeof lb) return false;
  return lb.lbStyle == BS_NULL;
}

void FillWithBrush(HDC hdc, const RECT& rc, HBRUSH hbr) {
  if (!IsHollowBrush(hbr)) FillRect(hdc, &rc, hbr);
}

PaintDC::PaintDC(HWND hwnd, UINT msg, WPARAM wParam) : m_hwnd(hwnd), m_hdc(reinterpret_cast<HDC>(wParam)) {
  // A DC passed in wParam is used as it is. Only a WM_PAINT without one calls BeginPaint, and only
  // then does the destructor call EndPaint.
  if (!m_hdc && msg == WM_PAINT) {
    m_hdc = BeginPaint(hwnd, &m_ps);
    m_bBeginPaint = true;
  }
  if (m_hdc) m_nSaved = SaveDC(m_hdc);
}

PaintDC::~PaintDC() {
  // The saved state must go back before EndPaint gives up the DC.
  if (m_hdc && m_nSaved) RestoreDC(m_hdc, m_nSaved);
  if (m_bBeginPaint) EndPaint(m_hwnd, &m_ps);
}

void DrawControlText(HDC hdc, const char* pszText, RECT rc, UINT format, bool bEnabled) {
  if (bEnabled) {
    DrawText(hdc, pszText, -1, &rc, format);
    return;
  }
  int nSaved = SaveDC(hdc);
  SetBkMode(hdc, TRANSPARENT);
  RECT rcShadow = rc;
  // The highlight copy lies one pixel right and down and is drawn first, so the shadow-coloured
  // text on top of it looks engraved.
  OffsetRect(&rcShadow, 1, 1);
  SetTextColor(hdc, GetSysColor(COLOR_3DHILIGHT));
  DrawText(hdc, pszText, -1, &rcShadow, format);
  SetTextColor(hdc, GetSysColor(COLOR_3DSHADOW));
  DrawText(hdc, pszText, -1, &rc, format);
  RestoreDC(hdc, nSaved);
}

int FontLineHeight(HDC hdc) {
  TEXTMETRIC tm = {};
  GetTextMetrics(hdc, &tm);
  // The fallback keeps the height above zero for callers that divide by it.
  return tm.tmHeight > 0 ? tm.tmHeight : 13;
}

SIZE ImageSizeOf(HANDLE hImage, bool bBitmap) {
  BITMAP bm = {};
  if (!hImage) return SIZE{0, 0};
  if (bBitmap) return GetObject(hImage, sizeof bm, &bm) ? SIZE{bm.bmWidth, bm.bmHeight} : SIZE{0, 0};
  return SIZE{GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON)};
}

void DrawImage(HDC hdc, int x, int y, HANDLE hImage, bool bBitmap) {
  SIZE size = ImageSizeOf(hImage, bBitmap);
  if (!bBitmap) {
    DrawIconEx(hdc, x, y, reinterpret_cast<HICON>(hImage), size.cx, size.cy, 0, nullptr, DI_NORMAL);
    return;
  }
  HDC hdcMem = CreateCompatibleDC(hdc);
  HGDIOBJ hOld = SelectObject(hdcMem, hImage);
  BitBlt(hdc, x, y, size.cx, size.cy, hdcMem, 0, 0, SRCCOPY);
  // The bitmap has to leave the memory DC before that DC is deleted.
  SelectObject(hdcMem, hOld);
  DeleteDC(hdcMem);
}

std::string WindowTextOf(HWND hwnd) {
  int cch = GetWindowTextLength(hwnd);
  if (cch <= 0) return {};
  std::vector<char> buffer(static_cast<size_t>(cch) + 1);
  // The text may have become shorter since its length was asked, so the count really copied
  // decides the result.
  int n = InternalGetWindowText(hwnd, buffer.data(), cch + 1);
  return std::string(buffer.data(), n > 0 ? static_cast<size_t>(n) : 0);
}

}  // namespace px::controls
