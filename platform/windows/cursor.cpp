#include "platform/windows/cursor.h"

#include <map>

#include "platform/base/handle_table.h"
#include "platform/graphics/screen.h"
#include "platform/windows/internal/cursor_state.h"
#include "platform/windows/internal/window_system.h"

namespace px {
namespace {

struct CursorObject {
  UINT nSystemId;
};

CursorState& State() { return WindowSystem::Current().cursor; }

bool IsSystemCursorId(UINT id) {
  return (id >= 32512 && id <= 32516) || (id >= 32640 && id <= 32651 && id != 32647);
}

}  // namespace

// Keeps the cursor on the screen and inside ClipCursor's rectangle.
POINT ClampCursor(POINT pt) {
  const CursorState& state = State();
  PxScreenInfo info;
  if (PxGetScreenInfo(&info)) {
    if (pt.x < 0) pt.x = 0;
    if (pt.y < 0) pt.y = 0;
    if (pt.x >= info.width) pt.x = info.width - 1;
    if (pt.y >= info.height) pt.y = info.height - 1;
  }
  if (state.bClipped) {
    const RECT& rcClip = state.rcClipScreen;
    if (pt.x < rcClip.left) pt.x = rcClip.left;
    if (pt.y < rcClip.top) pt.y = rcClip.top;
    if (pt.x >= rcClip.right) pt.x = rcClip.right - 1;
    if (pt.y >= rcClip.bottom) pt.y = rcClip.bottom - 1;
  }
  return pt;
}

void SetCursorPosition(POINT pt) { State().ptScreen = pt; }

}  // namespace px

HCURSOR LoadCursor(HINSTANCE hInstance, LPCSTR lpCursorName) {
  UINT id = IS_INTRESOURCE(lpCursorName) ? static_cast<UINT>(reinterpret_cast<ULONG_PTR>(lpCursorName)) : 0;
  if (hInstance || !px::IsSystemCursorId(id)) {
    // Only the system's cursors exist; modules carry no cursor resources.
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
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
  HCURSOR hOld = px::State().hCursor;
  px::State().hCursor = hCursor;
  return hOld;
}

HCURSOR GetCursor() { return px::State().hCursor; }

int ShowCursor(BOOL bShow) { return bShow ? ++px::State().nShowCount : --px::State().nShowCount; }

BOOL GetCursorPos(LPPOINT lpPoint) {
  if (!lpPoint) return FALSE;
  *lpPoint = px::State().ptScreen;
  return TRUE;
}

BOOL SetCursorPos(int X, int Y) {
  POINT pt = px::ClampCursor(POINT{X, Y});
  px::State().ptScreen = pt;
  // The window under the cursor hears of it as of any mouse move.
  px::QueueMouseMove(pt);
  return TRUE;
}

BOOL ClipCursor(const RECT* lpRect) {
  px::State().bClipped = lpRect != nullptr;
  if (lpRect) px::State().rcClipScreen = *lpRect;
  return TRUE;
}

UINT GetDoubleClickTime() { return px::State().nDoubleClickTime; }

BOOL SetDoubleClickTime(UINT uInterval) {
  px::State().nDoubleClickTime = uInterval ? uInterval : 500;
  return TRUE;
}
