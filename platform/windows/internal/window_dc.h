// Device contexts the window system handed out on windows and on the screen.
#pragma once

#include <vector>

#include "platform/windows/internal/window_object.h"

namespace px {

struct HandedOutDC;

// Every DC handed out and not given back yet; what is left is deleted with the list.
struct HandedOutDCs {
  HandedOutDCs() = default;
  ~HandedOutDCs();
  HandedOutDCs(const HandedOutDCs&) = delete;
  HandedOutDCs& operator=(const HandedOutDCs&) = delete;

  std::vector<HandedOutDC*> dcs;
};

// A DC on the window's client area (or whole window with DCX_WINDOW) clipped to what is
// visible, further cut to pExtraClipScreen when given (screen coordinates). Given back by
// ReleaseDC.
HDC MakeWindowDC(WindowObject* pWnd, DWORD dcxFlags, const Region* pExtraClipScreen);
// Windows moved, changed order or were shown or hidden: every DC handed out clips anew.
void RefreshWindowDCs();
// The window goes away: its DCs draw nowhere from now on.
void ForgetWindowDCs(HWND hwnd);

}  // namespace px
