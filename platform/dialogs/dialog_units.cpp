// Dialog base units: the average character width and the height of the dialog's font, so
// that layouts in dialog units keep their proportions whatever the face.
#include "platform/dialogs/dialog.h"
#include "platform/dialogs/internal/dialog_state.h"
#include "platform/graphics/gdi.h"
#include "platform/windows/window.h"

namespace px {

void ComputeBaseUnits(HFONT hFont, int* pBaseX, int* pBaseY) {
  static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  *pBaseX = 6;
  *pBaseY = 13;
  HDC hdc = CreateCompatibleDC(nullptr);
  if (!hdc) return;
  HGDIOBJ hOld = SelectObject(hdc, hFont ? static_cast<HGDIOBJ>(hFont) : GetStockObject(SYSTEM_FONT));
  TEXTMETRIC tm = {};
  SIZE size = {};
  if (GetTextMetrics(hdc, &tm) && GetTextExtentPoint32(hdc, kAlphabet, 52, &size) && size.cx > 0) {
    *pBaseX = static_cast<int>((size.cx / 26 + 1) / 2);  // rounded average of the 52 letters
    *pBaseY = static_cast<int>(tm.tmHeight);
  }
  SelectObject(hdc, hOld);
  DeleteDC(hdc);
}

}  // namespace px

BOOL MapDialogRect(HWND hDlg, LPRECT lpRect) {
  px::DialogState* pState = px::DialogStateOf(hDlg);
  if (!pState || !lpRect) return FALSE;
  auto mapX = [&](LONG v) { return static_cast<LONG>(static_cast<long long>(v) * pState->baseX / 4); };
  auto mapY = [&](LONG v) { return static_cast<LONG>(static_cast<long long>(v) * pState->baseY / 8); };
  *lpRect = RECT{mapX(lpRect->left), mapY(lpRect->top), mapX(lpRect->right), mapY(lpRect->bottom)};
  return TRUE;
}

LONG GetDialogBaseUnits() {
  int x, y;
  px::ComputeBaseUnits(nullptr, &x, &y);
  return MAKELONG(x, y);
}
