// The "Static" class: text, rectangles and frames, bitmaps and icons. Text statics ask the
// parent for WM_CTLCOLORSTATIC at every paint, fill with the brush answered (a hollow brush
// fills nothing, so the text lands on what the parent drew) and draw in the DC's colors.
#include "platform/controls/static_control.h"

#include <cstdlib>

#include "platform/controls/internal/control_support.h"
#include "platform/resources/resources.h"

namespace px::controls {
namespace {

// Per-window data. The font belongs to the caller and is never deleted here; hImage may be the
// caller's or one loaded at creation, and hLoadedBitmap tells the two apart.
struct StaticState {
  HFONT hFont = nullptr;
  HANDLE hImage = nullptr;  // SS_BITMAP: a bitmap, SS_ICON: an icon
  HGDIOBJ hLoadedBitmap = nullptr;  // the bitmap it loaded itself while it shows it: deleted with it
};

UINT TypeOf(DWORD dwStyle) { return dwStyle & SS_TYPEMASK; }

bool IsTextType(UINT type) {
  return type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT || type == SS_SIMPLE || type == SS_LEFTNOWORDWRAP;
}

// Turns the static's style into DrawText flags. SS_CENTER with SS_CENTERIMAGE, for example, starts
// as DT_CENTER | DT_WORDBREAK and ends as DT_CENTER | DT_SINGLELINE | DT_VCENTER, plus
// DT_EXPANDTABS.
UINT TextFormat(DWORD dwStyle) {
  UINT format = DT_EXPANDTABS;
  switch (TypeOf(dwStyle)) {
    case SS_CENTER: format |= DT_CENTER | DT_WORDBREAK; break;
    case SS_RIGHT: format |= DT_RIGHT | DT_WORDBREAK; break;
    case SS_SIMPLE:
    case SS_LEFTNOWORDWRAP: format |= DT_LEFT | DT_SINGLELINE; break;
    default: format |= DT_LEFT | DT_WORDBREAK; break;
  }
  if (dwStyle & SS_NOPREFIX) format |= DT_NOPREFIX;
  // DrawText honours DT_VCENTER only together with DT_SINGLELINE, so word breaking has to go.
  if (dwStyle & SS_CENTERIMAGE) format = (format & ~DT_WORDBREAK) | DT_SINGLELINE | DT_VCENTER;
  // The ellipsis styles form a field, not separate flags: SS_WORDELLIPSIS has the bits of both
  // others, so the masked value must be compared whole.
  switch (dwStyle & SS_ELLIPSISMASK) {
    case SS_ENDELLIPSIS: format |= DT_END_ELLIPSIS; break;
    case SS_PATHELLIPSIS: format |= DT_PATH_ELLIPSIS; break;
    case SS_WORDELLIPSIS: format |= DT_WORD_ELLIPSIS; break;
    default: break;
  }
  return format;
}

// A bitmap or icon static takes the image's size unless it centers the image.
void FitToImage(HWND hwnd, UINT type, HANDLE hImage) {
  DWORD dwStyle = StyleOf(hwnd);
  // With no image there is nothing to measure, and the window keeps its present size.
  if (!hImage || (dwStyle & (SS_CENTERIMAGE | SS_REALSIZECONTROL))) return;
  SIZE size = ImageSizeOf(hImage, type == SS_BITMAP);
  SetWindowPos(hwnd, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The image a bitmap or icon static names in its window text ("#123" or a resource name).
HANDLE LoadNamedImage(const CREATESTRUCT* pcs, UINT type) {
  if (!pcs || !pcs->lpszName) return nullptr;
  LPCSTR lpName = pcs->lpszName;
  // An integer resource is a number stored in the pointer, so this test must come before any
  // character is read through it.
  if (!IS_INTRESOURCE(lpName)) {
    if (!lpName[0]) return nullptr;
    if (lpName[0] == '#') {
      char* pEnd = nullptr;
      long id = std::strtol(lpName + 1, &pEnd, 10);
      // The whole rest of the name must be a number from 1 to 65535. "#123" gives resource 123;
      // "#12x" stops at the x and gives no image; "#" alone parses as 0 and is refused too.
      if (*pEnd || id <= 0 || id > 0xFFFF) return nullptr;
      lpName = MAKEINTRESOURCE(id);
    }
  }
  // Icons are the shared ones, as LoadIcon gives them: nobody destroys them.
  if (type == SS_ICON) return LoadImage(pcs->hInstance, lpName, IMAGE_ICON, 0, 0, LR_SHARED);
  // Loaded without LR_SHARED, so the control owns this bitmap; WM_CREATE records it in
  // hLoadedBitmap for deletion.
  return LoadImage(pcs->hInstance, lpName, IMAGE_BITMAP, 0, 0, 0);
}

// Swaps in a new image and hands the previous one back to the caller. For a bitmap or icon static,
// an image of the wrong kind returns null and changes nothing.
HANDLE SetImage(HWND hwnd, StaticState* pState, UINT type, UINT imageType, HANDLE hImage) {
  if ((type == SS_BITMAP && imageType != IMAGE_BITMAP) || (type == SS_ICON && imageType != IMAGE_ICON)) return nullptr;
  HANDLE hOld = pState->hImage;
  pState->hImage = hImage;
  if (hOld == pState->hLoadedBitmap) pState->hLoadedBitmap = nullptr;  // the caller has it now
  FitToImage(hwnd, type, hImage);
  InvalidateRect(hwnd, nullptr, TRUE);
  return hOld;
}

COLORREF FillColorOf(UINT type) {
  switch (type) {
    case SS_BLACKRECT:
    case SS_BLACKFRAME: return GetSysColor(COLOR_3DDKSHADOW);
    case SS_GRAYRECT:
    case SS_GRAYFRAME: return GetSysColor(COLOR_3DSHADOW);
    default: return GetSysColor(COLOR_3DHILIGHT);
  }
}

void PaintShape(HDC hdc, UINT type, RECT rc) {
  switch (type) {
    case SS_BLACKRECT:
    case SS_GRAYRECT:
    case SS_WHITERECT: {
      HBRUSH hbr = CreateSolidBrush(FillColorOf(type));
      FillRect(hdc, &rc, hbr);
      DeleteObject(hbr);
      break;
    }
    case SS_BLACKFRAME:
    case SS_GRAYFRAME:
    case SS_WHITEFRAME: {
      HBRUSH hbr = CreateSolidBrush(FillColorOf(type));
      FrameRect(hdc, &rc, hbr);
      DeleteObject(hbr);
      break;
    }
    // Only the top edge of the rectangle is drawn, so the line sits at the top of the control
    // however tall it is; SS_ETCHEDVERT does the same at the left.
    case SS_ETCHEDHORZ: DrawEdge(hdc, &rc, EDGE_ETCHED, BF_TOP); break;
    case SS_ETCHEDVERT: DrawEdge(hdc, &rc, EDGE_ETCHED, BF_LEFT); break;
    case SS_ETCHEDFRAME: DrawEdge(hdc, &rc, EDGE_ETCHED, BF_RECT); break;
    default: break;
  }
}

void PaintImage(HDC hdc, UINT type, HANDLE hImage, const RECT& rc, DWORD dwStyle) {
  if (!hImage) return;
  SIZE size = ImageSizeOf(hImage, type == SS_BITMAP);
  int x = rc.left, y = rc.top;
  if (dwStyle & SS_CENTERIMAGE) {
    // A 32-pixel image in a 100-pixel client starts at (0 + 100 - 32) / 2 = 34. In a 20-pixel
    // client it starts at -6, so both sides are cropped equally.
    x = (rc.left + rc.right - size.cx) / 2;
    y = (rc.top + rc.bottom - size.cy) / 2;
  }
  DrawImage(hdc, x, y, hImage, type == SS_BITMAP);
}

// Takes one of three routes by type: owner-drawn statics leave everything to the parent, shapes
// need no colors from it, and images and text first ask it for a background brush.
void Paint(HWND hwnd, StaticState* pState, HDC hdc) {
  RECT rc;
  GetClientRect(hwnd, &rc);
  DWORD dwStyle = StyleOf(hwnd);
  UINT type = TypeOf(dwStyle);
  if (type == SS_OWNERDRAW) {
    DRAWITEMSTRUCT dis = {};
    dis.CtlType = ODT_STATIC;
    dis.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
    dis.itemAction = ODA_DRAWENTIRE;
    dis.itemState = IsWindowEnabled(hwnd) ? 0 : ODS_DISABLED;
    dis.hwndItem = hwnd;
    dis.hDC = hdc;
    dis.rcItem = rc;
    // The owner's handler may run any code, so Paint returns right after this without using pState
    // again.
    if (HWND hwndTarget = NotifyTarget(hwnd)) SendMessage(hwndTarget, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
    return;
  }
  if (!IsTextType(type) && type != SS_BITMAP && type != SS_ICON) {
    PaintShape(hdc, type, rc);
    return;
  }
  SelectObject(hdc, FontOrDefault(pState->hFont));
  HBRUSH hbr = AskCtlColor(hwnd, NotifyTarget(hwnd), WM_CTLCOLORSTATIC, hdc);
  // The parent's color handler may have destroyed this control, so the state is fetched again
  // before its image is read.
  if (!(pState = StateOf<StaticState>(hwnd))) return;
  // Filled for images as well, so the area around a centered image shows the parent's brush.
  FillWithBrush(hdc, rc, hbr);
  if (type == SS_BITMAP || type == SS_ICON) {
    PaintImage(hdc, type, pState->hImage, rc, dwStyle);
    return;
  }
  std::string text = WindowTextOf(hwnd);
  if (!text.empty()) DrawControlText(hdc, text.c_str(), rc, TextFormat(dwStyle), IsWindowEnabled(hwnd) != FALSE);
}

}  // namespace
}  // namespace px::controls

using namespace px::controls;

LRESULT CALLBACK PxStaticWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  StaticState* pState = StateForMessage<StaticState>(hwnd, message);
  if (!pState) return DefWindowProc(hwnd, message, wParam, lParam);
  DWORD dwStyle = StyleOf(hwnd);
  UINT type = TypeOf(dwStyle);
  switch (message) {
    case WM_NCCREATE: {
      LRESULT result = DefWindowProc(hwnd, message, wParam, lParam);
      // A bitmap or icon static's window text names its image, not a caption.
      if (type == SS_BITMAP || type == SS_ICON) SetWindowText(hwnd, "");
      return result;
    }
    case WM_CREATE:
      if (type == SS_BITMAP || type == SS_ICON) {
        pState->hImage = LoadNamedImage(reinterpret_cast<const CREATESTRUCT*>(lParam), type);
        // Only a bitmap is marked as the control's own; a loaded icon is shared and must not be
        // destroyed.
        if (type == SS_BITMAP) pState->hLoadedBitmap = static_cast<HGDIOBJ>(pState->hImage);
        FitToImage(hwnd, type, pState->hImage);
      }
      return 0;
    case WM_NCDESTROY:
      // The handle lives in the state, so the bitmap must be deleted before the state is.
      if (pState->hLoadedBitmap) DeleteObject(pState->hLoadedBitmap);
      DeleteState<StaticState>(hwnd);
      return DefWindowProc(hwnd, message, wParam, lParam);
    // Without SS_NOTIFY the control is transparent to the mouse, and clicks go to the window
    // beneath it.
    case WM_NCHITTEST: return (dwStyle & SS_NOTIFY) ? HTCLIENT : HTTRANSPARENT;
    case WM_GETDLGCODE: return DLGC_STATIC;
    // Reports the background as erased: Paint does the filling itself, and a separate erase would
    // flicker.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT:
    case WM_PRINTCLIENT: {
      // WM_PRINTCLIENT brings its DC in wParam, while WM_PAINT has to begin a paint, so the helper
      // needs both message and wParam.
      PaintDC dc(hwnd, message, wParam);
      if (dc.hdc()) Paint(hwnd, pState, dc.hdc());
      return 0;
    }
    case WM_SETTEXT: {
      if (type == SS_BITMAP || type == SS_ICON) return TRUE;
      // The default procedure stores the text first, because Paint reads it back from the window.
      LRESULT result = DefWindowProc(hwnd, message, wParam, lParam);
      InvalidateRect(hwnd, nullptr, FALSE);
      return result;
    }
    case WM_ENABLE:
      InvalidateRect(hwnd, nullptr, FALSE);
      if (dwStyle & SS_NOTIFY) SendCommand(hwnd, NotifyTarget(hwnd), wParam ? STN_ENABLE : STN_DISABLE);
      return 0;
    case WM_SETFONT:
      pState->hFont = reinterpret_cast<HFONT>(wParam);
      // The low word of lParam is the sender's redraw flag.
      if (LOWORD(lParam)) InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(pState->hFont);
    case WM_LBUTTONDOWN:
      if (dwStyle & SS_NOTIFY) SendCommand(hwnd, NotifyTarget(hwnd), STN_CLICKED);
      return 0;
    case WM_LBUTTONDBLCLK:
      if (dwStyle & SS_NOTIFY) SendCommand(hwnd, NotifyTarget(hwnd), STN_DBLCLK);
      return 0;
    case STM_SETIMAGE: return reinterpret_cast<LRESULT>(SetImage(hwnd, pState, type, static_cast<UINT>(wParam), reinterpret_cast<HANDLE>(lParam)));
    case STM_GETIMAGE:
      // Asking for the other kind of image gives 0, not a handle of the wrong type.
      if ((type == SS_BITMAP && wParam == IMAGE_BITMAP) || (type == SS_ICON && wParam == IMAGE_ICON))
        return reinterpret_cast<LRESULT>(pState->hImage);
      return 0;
    case STM_SETICON: return reinterpret_cast<LRESULT>(SetImage(hwnd, pState, type, IMAGE_ICON, reinterpret_cast<HANDLE>(wParam)));
    case STM_GETICON: return type == SS_ICON ? reinterpret_cast<LRESULT>(pState->hImage) : 0;
    default: break;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}
