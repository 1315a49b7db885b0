// The test API: a clean session on the virtual clock with no display, injected input
// (the same path the SDL display feeds), time, and running the queue until nothing is left.
// Tests never block in GetMessage: they inject, then call PxRunUntilIdle. Code under test that
// runs its own loop (a modal dialog, a move/size loop) gets its script from PxSetIdleHook.
#pragma once

#include "platform/base/handle_table.h"
#include "platform/base/wintypes.h"
#include "platform/windows/input.h"
#include "platform/windows/message_queue.h"  // PxSetIdleHook: the script of loops under test

// Ends the session under way (PxTestEndSession), switches to the virtual clock and to no
// display, and makes a fresh screen (bits per pixel 32 or 8). The new session starts from
// scratch: no window, timer, hook, caret, focus or capture, keys up, cursor at (0, 0), default
// blink and double-click times, the first default window position.
BOOL PxTestBeginSession(int cxScreen, int cyScreen, int nBitsPerPixel);
// Destroys every window of the session, then everything else the session kept.
void PxTestEndSession();

// Dispatches everything waiting (posted messages, input, WM_PAINT, due timers) until the queue
// is empty; a WM_QUIT stays in the queue. Returns the number of messages dispatched, or -1 if
// it stopped because the queue never ran dry (a window that keeps invalidating itself).
int PxRunUntilIdle();

// Input: queued like the display's events; none of these runs the queue by itself, except
// the ones named Click / Press / Type, which run it until idle after each event.
void PxTestMouseMove(int xScreen, int yScreen);
void PxTestMouseDown(int nButton);  // PX_BUTTON_LEFT, ...
void PxTestMouseUp(int nButton);
void PxTestClick(int xScreen, int yScreen, int nButton);  // move, down, up
void PxTestDoubleClick(int xScreen, int yScreen, int nButton);
void PxTestKeyDown(int nVirtKey);
void PxTestKeyUp(int nVirtKey);
void PxTestKeyPress(int nVirtKey);  // down, up
void PxTestType(const char* pszUtf8);  // one WM_CHAR per character

// Virtual time: moves the clock and runs the queue until idle (due timers, caret blinks).
void PxTestAdvanceClock(DWORD dwMilliseconds);

// A screen pixel as a COLORREF (8-bit screens through the system palette); CLR_INVALID
// outside the screen.
COLORREF PxTestScreenPixel(int xScreen, int yScreen);

// Counting writes to screen pixels: TRUE starts from zero, FALSE stops. A pixel's count is the
// number of drawing operations that wrote it (-1 when not counting or off the screen).
void PxTestCountScreenWrites(BOOL bOn);
int PxTestScreenWrites(int xScreen, int yScreen);

// Saves the screen (prcScreen null: all of it) or what a window covers on it as a PNG file.
BOOL PxTestSaveScreenPng(const RECT* prcScreen, const char* pszPath);
BOOL PxTestSaveWindowPng(HWND hwnd, const char* pszPath);

// Live objects per handle type (windows, DCs, bitmaps, brushes, fonts, regions, palettes, menus,
// image lists, ...): compare two snapshots, px::DescribeHandleChanges names what differs.
px::HandleCounts PxTestLiveHandles();
