// The "msctls_statusbar32" class.
//
// It keeps itself across the bottom of its parent (unless CCS_NOPARENTALIGN): at creation and
// on every WM_SIZE the parent passes on. Part texts align on tabs: "left\tcentered\tright".
// WM_SETTEXT sets part 0. In simple mode one part (SB_SIMPLEID) covers the bar.
#include "platform/controls/statusbar/status_bar.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/controls/common/state_window_proc.h"
#include "platform/controls/common/text_support.h"

namespace px::controls {
namespace {

constexpr int kMaxParts = 256;
constexpr int kBorder = 2;      // sunken part edge plus the gap to the bar's top
constexpr int kGap = 2;         // between parts
constexpr int kTextInset = 3;
constexpr int kGripSize = 13;

// One part's content. With SBT_OWNERDRAW set in type, data counts and text is empty; otherwise
// text is shown.
struct StatusPart {
  std::string text;
  UINT type = 0;
  LPARAM data = 0;  // owner-drawn parts keep the caller's value
};

// rights and parts have the same length, at least 1, which lets one index serve both. A right edge
// of -1 means the part runs to the end of the bar. The simple part is kept apart, so leaving
// simple mode brings the other parts back unchanged.
struct StatusState {
  std::vector<int> rights = {-1};
  std::vector<StatusPart> parts = std::vector<StatusPart>(1);
  StatusPart simple;
  bool bSimple = false;
  HFONT hFont = nullptr;
  // Lower limit for the bar's height; 0 leaves the font to decide.
  int cyMin = 0;
  bool bPlacing = false;
};

// A 13-pixel text line gives 13 + 2 * 2 + 3 = 20 pixels, unless cyMin asks for more.
int BarHeight(HWND hwnd, const StatusState& state) {
  return std::max(LineHeightOf(hwnd, state.hFont) + 2 * kBorder + 3, state.cyMin);
}

void PlaceAtBottom(HWND hwnd, StatusState* pState) {
  DWORD dwStyle = StyleOf(hwnd);
  HWND hwndParent = GetParent(hwnd);
  // SetWindowPos below sends WM_SIZE back to this window, whose handler calls this function again;
  // bPlacing ends that recursion.
  if (pState->bPlacing || !hwndParent || (dwStyle & CCS_NOPARENTALIGN)) return;
  pState->bPlacing = true;
  RECT rcParent;
  GetClientRect(hwndParent, &rcParent);
  int cy = BarHeight(hwnd, *pState);
  // In a parent client 400 pixels high, a 20-pixel bar goes to y = 380.
  int y = (dwStyle & CCS_TOP) ? 0 : rcParent.bottom - cy;
  SetWindowPos(hwnd, nullptr, 0, y, rcParent.right, cy, SWP_NOZORDER | SWP_NOACTIVATE);
  pState->bPlacing = false;
}

int PartCount(const StatusState& state) { return state.bSimple ? 1 : static_cast<int>(state.rights.size()); }

// Gives a part's rectangle in client coordinates. With rights {100, 200, -1}, a 300-pixel client
// and a grip, the parts span 0 to 100, 102 to 200 and 202 to 287. Outside simple mode the index
// must be below PartCount; in simple mode it is ignored.
RECT PartRect(HWND hwnd, const StatusState& state, int index) {
  RECT rcClient;
  GetClientRect(hwnd, &rcClient);
  bool bGrip = (StyleOf(hwnd) & SBARS_SIZEGRIP) != 0;
  int right = state.bSimple ? -1 : state.rights[static_cast<size_t>(index)];
  int left = (state.bSimple || index == 0) ? 0 : state.rights[static_cast<size_t>(index - 1)] + kGap;
  // Negative edges and edges beyond the client both end at the client's right side, less the grip.
  if (right < 0 || right > rcClient.right) right = rcClient.right - (bGrip ? kGripSize : 0);
  // A part that begins past its own right edge gets zero width, never a negative one.
  return RECT{left, kBorder, std::max(left, right), rcClient.bottom};
}

StatusPart* PartFor(StatusState* pState, int index) {
  // Tested first because the simple part lives outside the vector.
  if (index == SB_SIMPLEID) return &pState->simple;
  if (index < 0 || index >= static_cast<int>(pState->parts.size())) return nullptr;
  return &pState->parts[static_cast<size_t>(index)];
}

void DrawPartText(HDC hdc, const std::string& text, RECT rc) {
  rc.left += kTextInset;
  rc.right -= kTextInset;
  UINT aligns[] = {DT_LEFT, DT_CENTER, DT_RIGHT};
  size_t start = 0;
  for (int segment = 0; segment < 3 && start <= text.size(); ++segment) {
    // The third segment does not look for tabs, so in "a\tb\tc\td" it is all of "c\td". For
    // "\tReady" the first piece is empty and Ready is centered.
    size_t tab = segment < 2 ? text.find('\t', start) : std::string::npos;
    std::string piece = text.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
    if (!piece.empty())
      DrawText(hdc, piece.c_str(), -1, &rc, aligns[segment] | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    if (tab == std::string::npos) break;
    start = tab + 1;
  }
}

// Draws three groups of diagonals in the bottom right corner, each with two shadow lines and one
// light line. The offsets k are 2, 3, 4, then 6, 7, 8, then 10, 11, 12, which leaves a gap between
// groups and stays within kGripSize.
void DrawGrip(HDC hdc, const RECT& rcClient) {
  HPEN hLight = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_3DHILIGHT));
  HPEN hShadow = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_3DSHADOW));
  HGDIOBJ hOld = SelectObject(hdc, hShadow);
  for (int d = 3; d < kGripSize; d += 4) {
    for (int line = 0; line < 3; ++line) {
      SelectObject(hdc, line == 2 ? hLight : hShadow);
      int k = d + line - 1;
      MoveToEx(hdc, rcClient.right - 1, rcClient.bottom - 1 - k, nullptr);
      LineTo(hdc, rcClient.right - 1 - k, rcClient.bottom - 1);
    }
  }
  // A pen must not be deleted while it is selected, so the old one goes back first.
  SelectObject(hdc, hOld);
  DeleteObject(hLight);
  DeleteObject(hShadow);
}

void Paint(HWND hwnd, StatusState* pState, HDC hdc) {
  RECT rcClient;
  GetClientRect(hwnd, &rcClient);
  HGDIOBJ hOldFont = SelectObject(hdc, FontOrDefault(pState->hFont));
  FillRect(hdc, &rcClient, GetSysColorBrush(COLOR_BTNFACE));
  SetBkMode(hdc, TRANSPARENT);
  SetTextColor(hdc, GetSysColor(COLOR_BTNTEXT));
  for (int i = 0; i < PartCount(*pState); ++i) {
    const StatusPart& part = pState->bSimple ? pState->simple : pState->parts[static_cast<size_t>(i)];
    RECT rcPart = PartRect(hwnd, *pState, i);
    if (!(part.type & SBT_NOBORDERS)) {
      RECT rcEdge = rcPart;
      DrawEdge(hdc, &rcEdge, (part.type & SBT_POPOUT) ? BDR_RAISEDINNER : BDR_SUNKENOUTER, BF_RECT);
    }
    RECT rcInside = {rcPart.left + 1, rcPart.top + 1, rcPart.right - 1, rcPart.bottom - 1};
    if (part.type & SBT_OWNERDRAW) {
      // In simple mode the owner sees SB_SIMPLEID as the item number, not 0.
      SendDrawItem(hwnd, 0, static_cast<UINT>(pState->bSimple ? SB_SIMPLEID : i), 0, hdc, rcInside,
                   static_cast<ULONG_PTR>(part.data));
      // The owner's handler may have destroyed the control; after that nothing in pState may be
      // touched.
      if (!StillAlive(hwnd, pState)) return;
      continue;
    }
    DrawPartText(hdc, part.text, rcInside);
  }
  if (StyleOf(hwnd) & SBARS_SIZEGRIP) DrawGrip(hdc, rcClient);
  SelectObject(hdc, hOldFont);
}

// Packs the length in the low word and the type in the high word: five characters with SBT_POPOUT
// give 0x02000005. Lengths above 65535 are reported as 65535. Owner-drawn parts return the
// caller's value instead.
LRESULT TextResult(const StatusPart& part) {
  if (part.type & SBT_OWNERDRAW) return static_cast<LRESULT>(part.data);
  return MAKELRESULT(static_cast<WORD>(std::min<size_t>(part.text.size(), 0xFFFF)), part.type);
}

LRESULT OnMessage(HWND hwnd, StatusState* pState, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      pState->parts[0].text = WindowTextOf(hwnd);  // the creation text went by WM_NCCREATE
      PlaceAtBottom(hwnd, pState);
      break;
    case WM_SIZE:
      PlaceAtBottom(hwnd, pState);
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case SB_SETPARTS: {
      int n = static_cast<int>(wParam);
      const int* pRights = reinterpret_cast<const int*>(lParam);
      if (!pRights || n <= 0 || n > kMaxParts) return FALSE;
      pState->rights.assign(pRights, pRights + n);
      // Parts that remain keep their text; added ones start empty.
      pState->parts.resize(static_cast<size_t>(n));
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    }
    case SB_GETPARTS: {
      int* pRights = reinterpret_cast<int*>(lParam);
      int n = static_cast<int>(pState->rights.size());
      // Copies no more edges than the caller has room for but returns the full count, so a null
      // pointer can be used to ask for the size.
      if (pRights)
        for (int i = 0; i < std::min(n, static_cast<int>(wParam)); ++i) pRights[i] = pState->rights[static_cast<size_t>(i)];
      return n;
    }
    case SB_SETTEXTA: {
      StatusPart* pPart = PartFor(pState, LOBYTE(wParam));
      if (!pPart) return FALSE;
      // The low byte of wParam is the part and the next byte its drawing type: 0x0201 means part 1
      // with SBT_POPOUT. Each call replaces the old type.
      pPart->type = static_cast<UINT>(wParam) & 0xFF00;
      if (pPart->type & SBT_OWNERDRAW) {
        pPart->data = lParam;
        pPart->text.clear();
      } else {
        pPart->text = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
      }
      // Keeps the window text equal to part 0. The default procedure is called directly so that
      // the WM_SETTEXT case below does not run as well.
      if (LOBYTE(wParam) == 0 && !(pPart->type & SBT_OWNERDRAW)) DefWindowProc(hwnd, WM_SETTEXT, 0, lParam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    }
    case SB_GETTEXTA:
    case SB_GETTEXTLENGTHA: {
      StatusPart* pPart = PartFor(pState, static_cast<int>(wParam));
      if (!pPart) return 0;
      // SB_GETTEXT has no buffer size: the caller's buffer must hold SB_GETTEXTLENGTH + 1.
      if (message == SB_GETTEXTA && lParam && !(pPart->type & SBT_OWNERDRAW))
        std::memcpy(reinterpret_cast<LPSTR>(lParam), pPart->text.c_str(), pPart->text.size() + 1);
      return TextResult(*pPart);
    }
    case SB_GETRECT: {
      RECT* prc = reinterpret_cast<RECT*>(lParam);
      int index = static_cast<int>(wParam);
      // Simple mode has a single rectangle, so only index 0 is accepted then.
      if (!prc || index < 0 || index >= PartCount(*pState)) return FALSE;
      *prc = PartRect(hwnd, *pState, index);
      return TRUE;
    }
    case SB_GETBORDERS: {
      int* pBorders = reinterpret_cast<int*>(lParam);
      if (!pBorders) return FALSE;
      pBorders[0] = 0;
      pBorders[1] = kBorder;
      pBorders[2] = kGap;
      return TRUE;
    }
    case SB_SETMINHEIGHT:
      // Only stored here; the height changes at the next placement, after WM_SIZE or WM_SETFONT.
      pState->cyMin = static_cast<int>(wParam);
      return 0;
    case SB_SIMPLE:
      pState->bSimple = wParam != 0;
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case SB_ISSIMPLE: return pState->bSimple;
    case WM_SETTEXT:
      pState->parts[0].text = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
      // Text from WM_SETTEXT turns an owner-drawn part 0 back into a text part; its border bits
      // stay.
      pState->parts[0].type &= ~SBT_OWNERDRAW;
      InvalidateRect(hwnd, nullptr, TRUE);
      break;
    case WM_SETFONT:
      pState->hFont = reinterpret_cast<HFONT>(wParam);
      // The bar's height depends on the font, so it is placed again even when no redraw was asked
      // for.
      PlaceAtBottom(hwnd, pState);
      if (LOWORD(lParam)) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(pState->hFont);
    case WM_ERASEBKGND: return 1;
    case WM_PAINT:
    case WM_PRINTCLIENT: {
      PaintDC dc(hwnd, message, wParam);
      Paint(hwnd, pState, dc.hdc());
      return 0;
    }
    default:
      break;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace
}  // namespace px::controls

LRESULT CALLBACK PxStatusBarWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return px::controls::DispatchWithState<px::controls::StatusState>(hwnd, message, wParam, lParam, px::controls::OnMessage);
}
