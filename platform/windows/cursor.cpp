/*
 * Keeps the cursor's shape, position, show count, clip rectangle and double-click time in the
 * current WindowSystem's cursor state. SetCursorPos runs a position through ClampCursor, stores it
 * and queues a mouse move, while the other setters only change the state. Handles come from
 * LoadCursor, which creates one object per system id.
 */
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
POINT ClampCursor(POINT ptScreen) {
  const CursorState& state = State();
  PxScreenInfo info;
  if (PxGetScreenInfo(&info)) {
    if (ptScreen.x < 0) ptScreen.x = 0;
    if (ptScreen.y < 0) ptScreen.y = 0;
    // The far edges are exclusive: at a width of 800 the largest x is 799. The clip rectangle
    // below follows the same rule.
    if (ptScreen.x >= info.width) ptScreen.x = info.width - 1;
    if (ptScreen.y >= info.height) ptScreen.y = info.height - 1;
  }
  if (state.bClipped) {
    const RECT& rcClip = state.rcClipScreen;
    if (ptScreen.x < rcClip.left) ptScreen.x = rcClip.left;
    if (ptScreen.y < rcClip.top) ptScreen.y = rcClip.top;
    if (ptScreen.x >= rcClip.right) ptScreen.x = rcClip.right - 1;
    if (ptScreen.y >= rcClip.bottom) ptScreen.y = rcClip.bottom - 1;
  }
  return ptScreen;
}

// Stores the point as given, without clamping it or queueing a mouse move.
void SetCursorPosition(POINT ptScreen) { State().ptScreen = ptScreen; }

}  // namespace px

HCURSOR LoadCursor(HINSTANCE hInstance, LPCSTR lpCursorName) {
  // A system id travels in the pointer value itself. A real string becomes 0, which is no system
  // id and so fails below.
  UINT id = IS_INTRESOURCE(lpCursorName) ? static_cast<UINT>(reinterpret_cast<ULONG_PTR>(lpCursorName)) : 0;
  if (hInstance || !px::IsSystemCursorId(id)) {
    // Only the system's cursors exist; modules carry no cursor resources.
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  // Loading the same id again returns the same handle, so callers can compare handles, and
  // repeated loads do not fill the handle table.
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
  // 0 stands for a handle that the table does not know as a cursor.
  return pCursor ? pCursor->nSystemId : 0;
}

HCURSOR SetCursor(HCURSOR hCursor) {
  // The previous cursor is returned so that the caller can put it back.
  HCURSOR hOld = px::State().hCursor;
  px::State().hCursor = hCursor;
  return hOld;
}

HCURSOR GetCursor() { return px::State().hCursor; }

// Returns the count after the change. Calls add up, so two hides need two shows.
int ShowCursor(BOOL bShow) { return bShow ? ++px::State().nShowCount : --px::State().nShowCount; }

BOOL GetCursorPos(LPPOINT lpPoint) {
  if (!lpPoint) return FALSE;
  *lpPoint = px::State().ptScreen;
  return TRUE;
}

BOOL SetCursorPos(int X, int Y) {
  // The clamped point is both stored and queued, so the state and the mouse move agree.
  POINT ptScreen = px::ClampCursor(POINT{X, Y});
  px::State().ptScreen = ptScreen;
  // The window under the cursor hears of it as of any mouse move.
  px::QueueMouseMove(ptScreen);
  return TRUE;
}

BOOL ClipCursor(const RECT* lpRect) {
  // Null lifts the clipping. The rectangle is copied, so the caller need not keep it; the stored
  // position is not moved here, and the new limits take effect at the next ClampCursor.
  px::State().bClipped = lpRect != nullptr;
  if (lpRect) px::State().rcClipScreen = *lpRect;
  return TRUE;
}

UINT GetDoubleClickTime() { return px::State().nDoubleClickTime; }

BOOL SetDoubleClickTime(UINT uInterval) {
  // Zero restores the default of 500.
  px::State().nDoubleClickTime = uInterval ? uInterval : 500;
  return TRUE;
}
