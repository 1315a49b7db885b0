/*
 * Keeps the process-wide table of window classes and answers the calls that register, find, read,
 * change and remove them. Each entry has its own heap allocation, so the class pointers held by
 * windows stay valid while the table grows. Lookups by name or atom go through FindWindowClass.
 * Registering copies the names into the entry, whose info then points at those copies. The
 * nWindows count, raised and lowered as windows are created and freed, keeps a class from being
 * removed while in use.
 */
#include <strings.h>

#include <memory>
#include <vector>

#include "platform/base/last_error.h"
#include "platform/windows/internal/window_class.h"
#include "platform/windows/internal/window_object.h"

namespace px {
namespace {

// Registered classes live for the whole process, across sessions.
std::vector<std::unique_ptr<WindowClass>>& Classes() {
  static std::vector<std::unique_ptr<WindowClass>> classes;
  return classes;
}

// Registering takes the next value, and removing a class does not hand its atom back.
ATOM g_nextAtom = 0xC000;

}  // namespace

WindowClass* FindWindowClass(LPCSTR lpszClass) {
  if (!lpszClass) return nullptr;
  for (auto& pClass : Classes()) {
    // A value that fits in 16 bits is an atom, not an address, so it must not be read as a string.
    if (IS_INTRESOURCE(lpszClass)) {
      if (pClass->atom == static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(lpszClass))) return pClass.get();
    } else if (strcasecmp(pClass->name.c_str(), lpszClass) == 0) {
      return pClass.get();
    }
  }
  return nullptr;
}

}  // namespace px

using px::FindWindowClass;
using px::WindowClass;

ATOM RegisterClassEx(const WNDCLASSEX* lpwcx) {
  // A new class needs a real, non-empty name string; an atom is refused here although lookups
  // accept one. cbWndExtra must lie in 0 to 40000.
  if (!lpwcx || !lpwcx->lpszClassName || IS_INTRESOURCE(lpwcx->lpszClassName) || !lpwcx->lpszClassName[0] ||
      !lpwcx->lpfnWndProc || lpwcx->cbWndExtra < 0 || lpwcx->cbClsExtra < 0 || lpwcx->cbWndExtra > 40000) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // Names are unique in the whole process whatever the case or hInstance: after "Button",
  // registering "BUTTON" fails.
  if (FindWindowClass(lpwcx->lpszClassName)) {
    PxSetLastErrorText(ERROR_CLASS_ALREADY_EXISTS, "the window class \"%s\" is registered already",
                       lpwcx->lpszClassName);
    return 0;
  }
  auto pClass = std::make_unique<WindowClass>();
  pClass->atom = px::g_nextAtom++;
  pClass->name = lpwcx->lpszClassName;
  // This copies the caller's name pointers too. They are redirected below to strings the entry
  // owns, so the caller need not keep its own.
  pClass->info = *lpwcx;
  pClass->info.cbSize = sizeof(WNDCLASSEX);
  if (lpwcx->lpszMenuName) {
    // A menu may be named by a number instead of a string; the number then stays in
    // info.lpszMenuName as it is.
    pClass->bMenuNameIsId = IS_INTRESOURCE(lpwcx->lpszMenuName);
    if (!pClass->bMenuNameIsId) pClass->menuName = lpwcx->lpszMenuName;
  }
  ATOM atom = pClass->atom;
  px::Classes().push_back(std::move(pClass));
  // pClass is empty after the move, so the entry is reached through the table from here on.
  WindowClass* pStored = px::Classes().back().get();
  pStored->info.lpszClassName = pStored->name.c_str();
  if (lpwcx->lpszMenuName && !pStored->bMenuNameIsId) pStored->info.lpszMenuName = pStored->menuName.c_str();
  return atom;
}

ATOM RegisterClass(const WNDCLASS* lpWndClass) {
  if (!lpWndClass) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // WNDCLASS has no small icon, so hIconSm stays null from this zeroing.
  WNDCLASSEX wcx = {};
  wcx.cbSize = sizeof wcx;
  wcx.style = lpWndClass->style;
  wcx.lpfnWndProc = lpWndClass->lpfnWndProc;
  wcx.cbClsExtra = lpWndClass->cbClsExtra;
  wcx.cbWndExtra = lpWndClass->cbWndExtra;
  wcx.hInstance = lpWndClass->hInstance;
  wcx.hIcon = lpWndClass->hIcon;
  wcx.hCursor = lpWndClass->hCursor;
  wcx.hbrBackground = lpWndClass->hbrBackground;
  wcx.lpszMenuName = lpWndClass->lpszMenuName;
  wcx.lpszClassName = lpWndClass->lpszClassName;
  return RegisterClassEx(&wcx);
}

BOOL UnregisterClass(LPCSTR lpClassName, HINSTANCE hInstance) {
  WindowClass* pClass = FindWindowClass(lpClassName);
  if (!pClass) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  // Live windows point at their class, so it has to outlast them.
  if (pClass->nWindows > 0) {
    SetLastError(ERROR_CLASS_HAS_WINDOWS);
    return FALSE;
  }
  auto& classes = px::Classes();
  for (auto it = classes.begin(); it != classes.end(); ++it) {
    if (it->get() == pClass) {
      classes.erase(it);
      break;
    }
  }
  return TRUE;
}

BOOL GetClassInfoEx(HINSTANCE hInstance, LPCSTR lpszClass, LPWNDCLASSEX lpwcx) {
  // hInstance plays no part in the lookup. The name pointers copied out belong to the entry and
  // end when the class is unregistered.
  WindowClass* pClass = FindWindowClass(lpszClass);
  if (!pClass || !lpwcx) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  *lpwcx = pClass->info;
  return TRUE;
}

BOOL GetClassInfo(HINSTANCE hInstance, LPCSTR lpClassName, LPWNDCLASS lpWndClass) {
  WNDCLASSEX wcx;
  if (!lpWndClass || !GetClassInfoEx(hInstance, lpClassName, &wcx)) return FALSE;
  lpWndClass->style = wcx.style;
  lpWndClass->lpfnWndProc = wcx.lpfnWndProc;
  lpWndClass->cbClsExtra = wcx.cbClsExtra;
  lpWndClass->cbWndExtra = wcx.cbWndExtra;
  lpWndClass->hInstance = wcx.hInstance;
  lpWndClass->hIcon = wcx.hIcon;
  lpWndClass->hCursor = wcx.hCursor;
  lpWndClass->hbrBackground = wcx.hbrBackground;
  lpWndClass->lpszMenuName = wcx.lpszMenuName;
  lpWndClass->lpszClassName = wcx.lpszClassName;
  return TRUE;
}

int GetClassName(HWND hWnd, LPSTR lpClassName, int nMaxCount) {
  px::WindowObject* pWnd = px::LookupWindow(hWnd);
  if (!pWnd || !lpClassName || nMaxCount <= 0) {
    SetLastError(pWnd ? ERROR_INVALID_PARAMETER : ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  const std::string& name = pWnd->pClass->name;
  // One byte is kept for the terminator: with nMaxCount 4, "Button" is stored as "But" and 3 is
  // returned.
  int n = static_cast<int>(name.size()) < nMaxCount - 1 ? static_cast<int>(name.size()) : nMaxCount - 1;
  name.copy(lpClassName, static_cast<size_t>(n));
  lpClassName[n] = '\0';
  return n;
}

ULONG_PTR GetClassLongPtr(HWND hWnd, int nIndex) {
  px::WindowObject* pWnd = px::LookupWindowOrSetError(hWnd);
  if (!pWnd) return 0;
  const WNDCLASSEX& info = pWnd->pClass->info;
  switch (nIndex) {
    case GCLP_HBRBACKGROUND: return reinterpret_cast<ULONG_PTR>(info.hbrBackground);
    case GCLP_HCURSOR: return reinterpret_cast<ULONG_PTR>(info.hCursor);
    case GCLP_HICON: return reinterpret_cast<ULONG_PTR>(info.hIcon);
    case GCLP_HICONSM: return reinterpret_cast<ULONG_PTR>(info.hIconSm);
    case GCLP_HMODULE: return reinterpret_cast<ULONG_PTR>(info.hInstance);
    case GCL_CBWNDEXTRA: return static_cast<ULONG_PTR>(info.cbWndExtra);
    case GCL_CBCLSEXTRA: return static_cast<ULONG_PTR>(info.cbClsExtra);
    case GCLP_WNDPROC: return reinterpret_cast<ULONG_PTR>(info.lpfnWndProc);
    case GCL_STYLE: return info.style;
    case GCL_MENUNAME: return reinterpret_cast<ULONG_PTR>(info.lpszMenuName);
    default: SetLastError(ERROR_INVALID_INDEX); return 0;  // ERROR_INVALID_INDEX
  }
}

// Keeps the low 32 bits only; on a 64-bit build, handles and addresses need GetClassLongPtr.
DWORD GetClassLong(HWND hWnd, int nIndex) { return static_cast<DWORD>(GetClassLongPtr(hWnd, nIndex)); }

ULONG_PTR SetClassLongPtr(HWND hWnd, int nIndex, LONG_PTR dwNewLong) {
  px::WindowObject* pWnd = px::LookupWindowOrSetError(hWnd);
  if (!pWnd) return 0;
  // The old value is read before the switch overwrites it. A window copies lpfnWndProc when it is
  // created, so a new GCLP_WNDPROC is picked up by later windows while existing ones keep their
  // copy.
  ULONG_PTR old = GetClassLongPtr(hWnd, nIndex);
  WNDCLASSEX& info = pWnd->pClass->info;
  switch (nIndex) {
    case GCLP_HBRBACKGROUND: info.hbrBackground = reinterpret_cast<HBRUSH>(dwNewLong); break;
    case GCLP_HCURSOR: info.hCursor = reinterpret_cast<HCURSOR>(dwNewLong); break;
    case GCLP_HICON: info.hIcon = reinterpret_cast<HICON>(dwNewLong); break;
    case GCLP_HICONSM: info.hIconSm = reinterpret_cast<HICON>(dwNewLong); break;
    case GCLP_WNDPROC: info.lpfnWndProc = reinterpret_cast<WNDPROC>(dwNewLong); break;
    case GCL_STYLE: info.style = static_cast<UINT>(dwNewLong); break;
    // The menu name, the module and the two extra sizes can be read but not set, so they end here
    // too.
    default: SetLastError(ERROR_INVALID_INDEX); return 0;
  }
  return old;
}
