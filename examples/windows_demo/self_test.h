// The demo's self-test: drives its windows with synthetic mouse input through the same input
// path the SDL display feeds, and checks that captions move, frames size and scroll bars scroll.
#pragma once

#include "platform/windows/user.h"

struct DemoWindows {
  HWND hwndRows = nullptr;
  HWND hwndCheckerboard = nullptr;
  HWND hwndNotes = nullptr;
  HWND hwndStatus = nullptr;
};

// Prints one line per check; true when every check passed.
bool RunSelfTest(const DemoWindows& windows);
