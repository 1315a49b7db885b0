// The window record behind an HWND, shared inside the window system (the non-client code
// reads it to paint frames and scroll bars). Names say the coordinate space of what they hold.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/base/wintypes.h"
#include "platform/graphics/region/region.h"
#include "platform/windows/messages.h"
#include "platform/windows/scroll_info.h"
#include "platform/windows/styles.h"

namespace px {

struct WindowClass;

struct WindowObject {
  WindowObject() = default;
  WindowObject(const WindowObject&) = delete;
  WindowObject& operator=(const WindowObject&) = delete;

  HWND hwnd = nullptr;
  WindowClass* pClass = nullptr;  // registered class; outlives the window (UnregisterClass refuses)
  DWORD threadId = 0;

  DWORD dwStyle = 0;
  DWORD dwExStyle = 0;
  RECT rcWindowScreen = {};
  RECT rcClientScreen = {};
  RECT rcNormalParentClient = {};  // restored from minimized / maximized

  HWND hwndParent = nullptr;       // the desktop for top-level windows; null only for the desktop
  HWND hwndOwner = nullptr;        // owner of a top-level window
  std::vector<HWND> children;      // z-order, topmost first

  std::string text;
  WNDPROC wndProc = nullptr;
  HINSTANCE hInstance = nullptr;
  LONG_PTR userData = 0;
  LONG_PTR id = 0;                 // child id (GWLP_ID) or menu handle of a top-level window
  std::vector<BYTE> extraBytes;    // cbWndExtra
  std::vector<std::pair<std::string, HANDLE>> props;

  HRGN hrgnWindow = nullptr;       // shape in window coordinates, owned; null: rectangular
  HICON hIconBig = nullptr;        // WM_SETICON's, not owned
  HICON hIconSmall = nullptr;

  // Painting: the invalid part of the client area (client coordinates) and what it still
  // needs when painted.
  Region updateRegion;
  bool bEraseNeeded = false;
  bool bFrameNeeded = false;       // WM_NCPAINT before the next WM_PAINT
  bool bInternalPaint = false;     // WM_PAINT wanted even with an empty update region
  bool bRedrawOn = true;           // WM_SETREDRAW
  bool bUpdateDormant = false;     // painting came back on: what piled up waits for a new invalidation

  // Standard scroll bars (index SB_HORZ / SB_VERT), read and written by the non-client code.
  SCROLLINFO scroll[2] = {};
  UINT scrollArrowsDisabled[2] = {};  // ESB_ flags

  bool bCreated = false;           // WM_CREATE done (creation can still fail before)
  bool bClassMenu = false;         // the bar is the class's menu, loaded for this window
  bool bDestroying = false;        // DestroyWindow under way: no more messages but WM_DESTROY/WM_NCDESTROY
  bool bMaximized = false;         // WS_MAXIMIZE, kept with the style
  bool bMinimized = false;         // WS_MINIMIZE, kept with the style
};

// The window behind a handle, or null for a stale or foreign handle.
WindowObject* LookupWindow(HWND hwnd);
// The same, recording ERROR_INVALID_WINDOW_HANDLE as the last error when there is none.
WindowObject* LookupWindowOrSetError(HWND hwnd);
// The desktop window (created on first use, covering the screen).
WindowObject* DesktopObject();

// (0, 0, width, height): the client area in client coordinates.
RECT ClientRectClient(const WindowObject* pWnd);
// WM_SIZE's lParam: the client area's width and height.
LPARAM ClientSizeLParam(const WindowObject* pWnd);

// True for windows whose parent is the desktop.
bool IsTopLevelObject(const WindowObject* pWnd);
// The top-level window that holds pWnd (itself when top-level).
WindowObject* TopLevelOf(WindowObject* pWnd);
// WS_VISIBLE on the window and every ancestor.
bool IsShownOnScreen(const WindowObject* pWnd);

}  // namespace px
