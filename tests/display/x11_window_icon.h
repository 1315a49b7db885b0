// What the X server holds as a window's icon, read over a connection of the test's own (kept
// apart: Xlib's macros clash with the test framework's names).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The _NET_WM_ICON of the first top-level window of the display that has one: width, height,
// then ARGB pixels, top row first. Empty when none has one or the display cannot be opened.
std::vector<uint32_t> X11WindowIcon(const std::string& displayName);
