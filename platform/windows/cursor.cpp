#include "platform/windows/cursor.h"

#include <map>

#include "platform/base/handle_table.h"
#include "platform/graphics/screen.h"
#include "platform/windows/internal/cursor_state.h"

namespace px {
namespace {

struct CursorObject {
  UINT nSystemId;
};

HCURSOR g_hCursor = nullptr;
int g_nShowCount = 0;
POINT g_ptCursor = {0, 0};
UINT g_nDoubleClickTime = 500;
bool g_bClipped = false;
RECT g_rcClip = {};

bool IsSystemCursorId(UINT id) {
  return (id >= 32512 && id <= 32516) || (id >= 32640 && id <= 32651 && id != 32647);
}

}  // namespace

// Keeps the cursor on the screen and inside ClipCursor's rectangle.
POINT ClampCursor(POINT pt) {
  PxScreenInfo info;
  if (PxGetScreenInfo(&info)) {
    if (pt.x < 0) pt.x = 0;
    if (pt.y < 0) pt.y = 0;
    if (pt.x >= info.width) pt.x = info.width - 1;
    if (pt.y >= info.height) pt.y = info.height - 1;
  }
  if (g_bClipped) {
    if (pt.x < g_rcClip.left) pt.x = g_rcClip.left;
    if (pt.y < g_rcClip.top) pt.y = g_rcClip.top;
    if (pt.x >= g_rcClip.right) pt.x = g_rcClip.right - 1;
    if (pt.y >= g_rcClip.bottom) pt.y = g_rcClip.bottom - 1;
  }
  return pt;
}

void SetCursorPosition(POINT pt) { g_ptCursor = pt; }

void ResetCursorState() {
  g_hCursor = nullptr;
  g_nShowCount = 0;
  g_ptCursor = POINT{0, 0};
  g_nDoubleClickTime = 500;
  g_bClipped = false;
}

}  // namespace px

HCURSOR LoadCursor(HINSTANCE hInstance, LPCSTR lpCursorName) {
  UINT id = IS_INTRESOURCE(lpCursorName) ? static_cast<UINT>(reinterpret_cast<ULONG_PTR>(lpCursorName)) : 0;
  if (hInstance || !px::IsSystemCursorId(id)) {
    // Only the system's cursors exist; modules carry no cursor resources.
    SetLastError(ERROR_RESOURCE_NOT_FOUND);
    return nullptr;
  }
  static std::map<UINT, HCURSOR> cursors;
  auto it = cursors.find(id);
  if (it != cursors.end()) return it->second;
  auto* pCursor = new px::CursorObject{id};  // system cursors live as long as the process
  HCURSOR hCursor = px::ToHandle<HCURSOR>(px::Handles().Insert(px::HandleType::Cursor, pCursor));
  cursors[id] = hCursor;
  return hCursor;
}

UINT PxSystemCursorId(HCURSOR hCursor) {
  auto* pCursor = static_cast<px::CursorObject*>(px::Handles().Lookup(px::FromHandle(hCursor), px::HandleType::Cursor));
  return pCursor ? pCursor->nSystemId : 0;
}

HCURSOR SetCursor(HCURSOR hCursor) {
  HCURSOR hOld = px::g_hCursor;
  px::g_hCursor = hCursor;
  return hOld;
}

HCURSOR GetCursor() { return px::g_hCursor; }

int ShowCursor(BOOL bShow) { return bShow ? ++px::g_nShowCount : --px::g_nShowCount; }

BOOL GetCursorPos(LPPOINT lpPoint) {
  if (!lpPoint) return FALSE;
  *lpPoint = px::g_ptCursor;
  return TRUE;
}

BOOL SetCursorPos(int X, int Y) {
  POINT pt = px::ClampCursor(POINT{X, Y});
  px::g_ptCursor = pt;
  // The window under the cursor hears of it as of any mouse move.
  px::QueueMouseMove(pt);
  return TRUE;
}

BOOL ClipCursor(const RECT* lpRect) {
  px::g_bClipped = lpRect != nullptr;
  if (lpRect) px::g_rcClip = *lpRect;
  return TRUE;
}

UINT GetDoubleClickTime() { return px::g_nDoubleClickTime; }

BOOL SetDoubleClickTime(UINT uInterval) {
  px::g_nDoubleClickTime = uInterval ? uInterval : 500;
  return TRUE;
}
