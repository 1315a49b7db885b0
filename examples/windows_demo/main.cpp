// windows_demo: overlapping, movable and sizable windows with captions, frames and scroll bars
// on the SDL display (headless where there is no graphical session). Runs unattended with
// --frames / --exit-after-ms, --screenshot and --self-test.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "checkerboard_window.h"
#include "demo_options.h"
#include "notes_window.h"
#include "platform/base/last_error.h"
#include "platform/display/display_select.h"
#include "platform/resources/png_writer.h"
#include "platform/windows/user.h"
#include "rows_window.h"
#include "self_test.h"
#include "status_window.h"

namespace {

// Dispatches what is waiting; false once WM_QUIT came (it is left for the caller to see).
bool DispatchWaiting() {
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) return false;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  return true;
}

// The message loop: runs until WM_QUIT, or the frame or time limit. Each wait shows the
// screen's changes and counts as one frame.
void RunMessageLoop(const DemoOptions& options) {
  ULONGLONG start = GetTickCount64();
  for (long frames = 0;;) {
    if (!DispatchWaiting()) return;
    if (options.frames && frames >= options.frames) return;
    if (options.exitAfterMs && GetTickCount64() - start >= static_cast<ULONGLONG>(options.exitAfterMs)) return;
    WaitMessage();
    ++frames;
  }
}

RECT Scaled(const DemoOptions& options, int left, int top, int right, int bottom) {
  // The layout is drawn for 800 x 600 and stretched to other screen sizes.
  auto x = [&](int v) { return static_cast<LONG>(v * options.width / 800); };
  auto y = [&](int v) { return static_cast<LONG>(v * options.height / 600); };
  return {x(left), y(top), x(right), y(bottom)};
}

}  // namespace

int main(int argc, char** argv) {
  DemoOptions options;
  std::string error;
  if (!ParseDemoOptions(argc, argv, &options, &error)) {
    std::fprintf(stderr, "windows_demo: %s\n%s", error.c_str(), DemoUsage());
    return 2;
  }
  if (options.help) {
    std::fputs(DemoUsage(), stdout);
    return 0;
  }
  if (!PxStartDisplay(options.display.empty() ? nullptr : options.display.c_str(), options.width, options.height,
                      options.bitsPerPixel)) {
    std::fprintf(stderr, "windows_demo: cannot start the display: %s\n", PxGetErrorText());
    return 2;
  }
  std::printf("windows_demo: %s display, screen %dx%d, %d bits per pixel\n", PxGetDisplay()->pszName,
              options.width, options.height, options.bitsPerPixel);
  bool headless = std::strcmp(PxGetDisplay()->pszName, "headless") == 0;
  if (headless && !options.frames && !options.exitAfterMs) {
    // Nobody can see or close a headless screen: draw it once and stop.
    options.frames = 1;
    if (options.screenshotPath.empty()) {
      std::printf("windows_demo: nothing shows the screen here; add --screenshot FILE.png to save it\n");
    }
  }

  RowsWindow rows;
  CheckerboardWindow checkerboard;
  NotesWindow notes;
  StatusWindow status;
  DemoWindows windows;
  // The notes take the size their text needs at the bottom left; the rows end above them where
  // the screen leaves room.
  RECT rcNotesCorner = Scaled(options, 40, 580, 40, 580);
  windows.hwndNotes = notes.Create(POINT{rcNotesCorner.left, rcNotesCorner.top});
  RECT rcNotesScreen = {};
  GetWindowRect(windows.hwndNotes, &rcNotesScreen);
  RECT rcRows = Scaled(options, 20, 20, 420, 400);
  LONG rowsBottomAboveNotes = std::min<LONG>(rcRows.bottom, rcNotesScreen.top - 8);
  rcRows.bottom = std::max<LONG>(rcRows.top + options.height * 2 / 5, rowsBottomAboveNotes);
  windows.hwndRows = rows.Create(rcRows);
  windows.hwndCheckerboard = checkerboard.Create(Scaled(options, 380, 60, 780, 360));
  windows.hwndStatus = status.Create(Scaled(options, 420, 556, 780, 580));
  if (!windows.hwndRows || !windows.hwndCheckerboard || !windows.hwndNotes || !windows.hwndStatus) {
    std::fprintf(stderr, "windows_demo: cannot create the windows\n");
    PxStopDisplay();
    return 2;
  }
  SetActiveWindow(windows.hwndRows);
  SetFocus(windows.hwndRows);

  int status_code = 0;
  if (options.selfTest) {
    status_code = RunSelfTest(windows) ? 0 : 1;
    if (options.frames || options.exitAfterMs) RunMessageLoop(options);
  } else {
    RunMessageLoop(options);
  }
  DispatchWaiting();

  if (!options.screenshotPath.empty()) {
    if (PxSaveScreenPng(nullptr, options.screenshotPath.c_str())) {
      std::printf("windows_demo: screenshot saved to %s\n", options.screenshotPath.c_str());
    } else {
      std::fprintf(stderr, "windows_demo: cannot write %s\n", options.screenshotPath.c_str());
      status_code = status_code ? status_code : 2;
    }
  }
  for (HWND hwnd : {windows.hwndStatus, windows.hwndNotes, windows.hwndCheckerboard, windows.hwndRows}) {
    if (IsWindow(hwnd)) DestroyWindow(hwnd);
  }
  PxStopDisplay();
  return status_code;
}
