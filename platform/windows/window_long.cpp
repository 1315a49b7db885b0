// Window longs, extra bytes, text and properties.
#include <strings.h>

#include <cstring>

#include "platform/windows/internal/window_class.h"
#include "platform/windows/internal/window_object.h"
#include "platform/windows/internal/window_tree.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/window.h"

using px::LookupWindow;
using px::LookupWindowOrSetError;
using px::WindowObject;

namespace {

// Extra bytes are read and written only inside the cbWndExtra the class asked for.
bool ExtraSlot(WindowObject* pWnd, int nIndex, size_t cb) {
  // With 8 extra bytes, index 4 fits a 4-byte value (4 + 4 = 8) but not an 8-byte one (12 > 8).
  // The sign test must come first: -4 cast to size_t plus 8 would wrap round to 4 and pass.
  if (nIndex < 0 || static_cast<size_t>(nIndex) + cb > pWnd->extraBytes.size()) {
    SetLastError(ERROR_INVALID_INDEX);
    return false;
  }
  return true;
}

// The width picks the type: a LONG is sign-extended into the result, a WORD is zero-extended.
// memcpy is used because nIndex is a byte offset and need not be aligned.
LONG_PTR ReadExtra(WindowObject* pWnd, int nIndex, size_t cb) {
  if (!ExtraSlot(pWnd, nIndex, cb)) return 0;
  if (cb == sizeof(LONG_PTR)) {
    LONG_PTR value;
    std::memcpy(&value, pWnd->extraBytes.data() + nIndex, cb);
    return value;
  }
  if (cb == sizeof(LONG)) {
    LONG value;
    std::memcpy(&value, pWnd->extraBytes.data() + nIndex, cb);
    return value;
  }
  WORD value;
  std::memcpy(&value, pWnd->extraBytes.data() + nIndex, sizeof value);
  return value;
}

LONG_PTR WriteExtra(WindowObject* pWnd, int nIndex, size_t cb, LONG_PTR value) {
  // Read before the bytes are overwritten. A bad index yields 0 here, and the next check then
  // stops the write.
  LONG_PTR old = ReadExtra(pWnd, nIndex, cb);
  if (!ExtraSlot(pWnd, nIndex, cb)) return 0;
  if (cb == sizeof(LONG_PTR)) {
    std::memcpy(pWnd->extraBytes.data() + nIndex, &value, cb);
  } else if (cb == sizeof(LONG)) {
    LONG v = static_cast<LONG>(value);
    std::memcpy(pWnd->extraBytes.data() + nIndex, &v, cb);
  } else {
    WORD v = static_cast<WORD>(value);
    std::memcpy(pWnd->extraBytes.data() + nIndex, &v, cb);
  }
  return old;
}

// The GWL_ and GWLP_ indexes are negative and pick fields of the window object; other indexes are
// offsets into the extra bytes, where cbExtra is the width to read.
LONG_PTR GetLong(HWND hWnd, int nIndex, size_t cbExtra) {
  WindowObject* pWnd = LookupWindowOrSetError(hWnd);
  if (!pWnd) return 0;
  switch (nIndex) {
    // The cast sign-extends: with WS_POPUP (0x80000000) set, the LONG_PTR result is negative.
    case GWL_STYLE: return static_cast<LONG>(pWnd->dwStyle);
    case GWL_EXSTYLE: return static_cast<LONG>(pWnd->dwExStyle);
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(pWnd->wndProc);
    case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(pWnd->hInstance);
    // One slot with two meanings: a child reports its parent, other windows their owner. SetLong
    // makes the same split.
    case GWLP_HWNDPARENT: return reinterpret_cast<LONG_PTR>((pWnd->dwStyle & WS_CHILD) ? pWnd->hwndParent : pWnd->hwndOwner);
    case GWLP_USERDATA: return pWnd->userData;
    case GWLP_ID: return pWnd->id;
    default: return ReadExtra(pWnd, nIndex, cbExtra);
  }
}

// hWnd must name a live window, which SetLong has checked. A WM_STYLECHANGING handler may edit
// ss.styleNew, and the edited value is the one stored.
void SetStyle(HWND hWnd, int nIndex, DWORD dwNew) {
  WindowObject* pWnd = LookupWindow(hWnd);
  STYLESTRUCT ss = {nIndex == GWL_STYLE ? pWnd->dwStyle : pWnd->dwExStyle, dwNew};
  SendMessage(hWnd, WM_STYLECHANGING, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(&ss));
  // The handler may also have destroyed the window, so the earlier pointer cannot be used any
  // more.
  if (!(pWnd = LookupWindow(hWnd))) return;
  if (nIndex == GWL_STYLE) {
    pWnd->dwStyle = ss.styleNew;
    // Both flags mirror style bits and have to change together with them, as they do in
    // ShowWindow.
    pWnd->bMaximized = (ss.styleNew & WS_MAXIMIZE) != 0;
    pWnd->bMinimized = (ss.styleNew & WS_MINIMIZE) != 0;
  } else {
    pWnd->dwExStyle = ss.styleNew;
  }
  SendMessage(hWnd, WM_STYLECHANGED, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(&ss));
}

// Returns the previous value, read before the change, so 0 can mean either a refusal or a slot
// that held zero. The desktop is refused like a bad handle.
LONG_PTR SetLong(HWND hWnd, int nIndex, LONG_PTR dwNewLong, size_t cbExtra) {
  WindowObject* pWnd = LookupWindow(hWnd);
  if (!pWnd || pWnd == px::DesktopObject()) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  LONG_PTR old = GetLong(hWnd, nIndex, cbExtra);
  switch (nIndex) {
    case GWL_STYLE:
    case GWL_EXSTYLE: SetStyle(hWnd, nIndex, static_cast<DWORD>(dwNewLong)); break;
    case GWLP_WNDPROC:
      if (!dwNewLong) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
      }
      pWnd->wndProc = reinterpret_cast<WNDPROC>(dwNewLong);
      break;
    case GWLP_HINSTANCE: pWnd->hInstance = reinterpret_cast<HINSTANCE>(dwNewLong); break;
    case GWLP_HWNDPARENT:
      if (pWnd->dwStyle & WS_CHILD) {
        SetParent(hWnd, reinterpret_cast<HWND>(dwNewLong));
      } else {
        WindowObject* pOwner = LookupWindow(reinterpret_cast<HWND>(dwNewLong));
        // Only a top-level window becomes an owner: naming a child picks the top-level window
        // above it. Null, a dead handle or the desktop clears the owner.
        pOwner = pOwner ? px::TopLevelOf(pOwner) : nullptr;
        // An owner chain never loops back to the window.
        for (WindowObject* p = pOwner; p; p = LookupWindow(p->hwndOwner)) {
          // Refused with the old owner kept. If A owns B, making B the owner of A walks B, then A,
          // and ends here.
          if (p == pWnd) return 0;
        }
        pWnd->hwndOwner = pOwner ? pOwner->hwnd : nullptr;
      }
      break;
    case GWLP_USERDATA: pWnd->userData = dwNewLong; break;
    case GWLP_ID: pWnd->id = dwNewLong; break;
    default: return WriteExtra(pWnd, nIndex, cbExtra, dwNewLong);
  }
  return old;
}

}  // namespace

namespace {

// A pointer does not fit a LONG: through the 32-bit calls these slots would be cut in half,
// and a procedure cut in half is a jump into nowhere.
bool IsPointerSlot(int nIndex) {
  return nIndex == GWLP_WNDPROC || nIndex == GWLP_HINSTANCE || nIndex == GWLP_HWNDPARENT;
}

}  // namespace

LONG GetWindowLong(HWND hWnd, int nIndex) {
  if (IsPointerSlot(nIndex)) {
    SetLastError(ERROR_INVALID_INDEX);
    return 0;
  }
  return static_cast<LONG>(GetLong(hWnd, nIndex, sizeof(LONG)));
}

LONG SetWindowLong(HWND hWnd, int nIndex, LONG dwNewLong) {
  if (IsPointerSlot(nIndex)) {
    SetLastError(ERROR_INVALID_INDEX);
    return 0;
  }
  return static_cast<LONG>(SetLong(hWnd, nIndex, dwNewLong, sizeof(LONG)));
}

LONG_PTR GetWindowLongPtr(HWND hWnd, int nIndex) { return GetLong(hWnd, nIndex, sizeof(LONG_PTR)); }

LONG_PTR SetWindowLongPtr(HWND hWnd, int nIndex, LONG_PTR dwNewLong) {
  return SetLong(hWnd, nIndex, dwNewLong, sizeof(LONG_PTR));
}

WORD GetWindowWord(HWND hWnd, int nIndex) {
  // Words live only in the extra bytes, so the negative field indexes fail in ExtraSlot.
  WindowObject* pWnd = LookupWindow(hWnd);
  if (!pWnd) return 0;
  return static_cast<WORD>(ReadExtra(pWnd, nIndex, sizeof(WORD)));
}

WORD SetWindowWord(HWND hWnd, int nIndex, WORD wNewWord) {
  WindowObject* pWnd = LookupWindow(hWnd);
  if (!pWnd) return 0;
  return static_cast<WORD>(WriteExtra(pWnd, nIndex, sizeof(WORD), wNewWord));
}

BOOL SetWindowText(HWND hWnd, LPCSTR lpString) {
  if (!LookupWindow(hWnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // The text goes through the window procedure, so a control can handle WM_SETTEXT in its own way.
  return SendMessage(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpString ? lpString : "")) != 0;
}

int GetWindowText(HWND hWnd, LPSTR lpString, int nMaxCount) {
  if (!lpString || nMaxCount <= 0) return 0;
  // Terminated first, so the buffer holds a valid string even if the handle is bad or the handler
  // writes nothing.
  lpString[0] = '\0';
  if (!LookupWindow(hWnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  return static_cast<int>(SendMessage(hWnd, WM_GETTEXT, static_cast<WPARAM>(nMaxCount), reinterpret_cast<LPARAM>(lpString)));
}

int GetWindowTextLength(HWND hWnd) {
  if (!LookupWindow(hWnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  return static_cast<int>(SendMessage(hWnd, WM_GETTEXTLENGTH, 0, 0));
}

// Reads the stored text directly, so the window procedure is not asked. One place is kept for the
// terminator: a 10-character text with nMaxCount 4 copies 3 characters and returns 3.
int InternalGetWindowText(HWND hWnd, LPSTR lpString, int nMaxCount) {
  WindowObject* pWnd = LookupWindow(hWnd);
  if (!pWnd || !lpString || nMaxCount <= 0) return 0;
  size_t n = pWnd->text.size() < static_cast<size_t>(nMaxCount - 1) ? pWnd->text.size() : static_cast<size_t>(nMaxCount - 1);
  pWnd->text.copy(lpString, n);
  lpString[n] = '\0';
  return static_cast<int>(n);
}

namespace {

// Property names compare case-insensitively; an atom (integer name) compares by value.
bool SameProp(const std::string& stored, LPCSTR name) {
  // Atom 42 is stored as "#42", so the string "#42" finds the same entry.
  if (IS_INTRESOURCE(name)) return stored == "#" + std::to_string(reinterpret_cast<ULONG_PTR>(name));
  return strcasecmp(stored.c_str(), name) == 0;
}

std::string PropKey(LPCSTR name) {
  if (IS_INTRESOURCE(name)) return "#" + std::to_string(reinterpret_cast<ULONG_PTR>(name));
  return name;
}

}  // namespace

BOOL SetProp(HWND hWnd, LPCSTR lpString, HANDLE hData) {
  WindowObject* pWnd = LookupWindow(hWnd);
  if (!pWnd || !lpString) return FALSE;
  // Reusing an entry keeps names unique, which lets GetProp and RemoveProp stop at the first
  // match.
  for (auto& prop : pWnd->props) {
    if (SameProp(prop.first, lpString)) {
      prop.second = hData;
      return TRUE;
    }
  }
  pWnd->props.emplace_back(PropKey(lpString), hData);
  return TRUE;
}

HANDLE GetProp(HWND hWnd, LPCSTR lpString) {
  WindowObject* pWnd = LookupWindow(hWnd);
  if (!pWnd || !lpString) return nullptr;
  for (auto& prop : pWnd->props) {
    if (SameProp(prop.first, lpString)) return prop.second;
  }
  return nullptr;
}

HANDLE RemoveProp(HWND hWnd, LPCSTR lpString) {
  WindowObject* pWnd = LookupWindow(hWnd);
  if (!pWnd || !lpString) return nullptr;
  for (auto it = pWnd->props.begin(); it != pWnd->props.end(); ++it) {
    if (SameProp(it->first, lpString)) {
      // Saved before erase invalidates the iterator. The handle goes back to the caller; nothing
      // here frees it.
      HANDLE h = it->second;
      pWnd->props.erase(it);
      return h;
    }
  }
  return nullptr;
}
