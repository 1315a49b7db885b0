#include "notes_window.h"

#include <cstring>

#include "platform/graphics/gdi.h"

namespace {

const char* const kLines[] = {
    "Pellix window system",
    "",
    "- Drag a caption to move its window.",
    "- Drag a thick frame or corner to size it.",
    "- Scroll with arrows, track, thumb,",
    "  the wheel or the keyboard.",
    "- Drag the status bar by its body.",
    "- Close \"Rows\" to end the demo.",
};

}  // namespace

HWND NotesWindow::Create(const RECT& rcWindow) {
  return DemoWindow::Create("DemoNotes", "About this demo", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE,
                            WS_EX_DLGMODALFRAME, rcWindow, GetSysColor(COLOR_3DFACE));
}

void NotesWindow::Paint(HDC hdc, const RECT&) {
  SetTextColor(hdc, GetSysColor(COLOR_BTNTEXT));
  int y = 10;
  for (const char* line : kLines) {
    TextOut(hdc, 12, y, line, static_cast<int>(std::strlen(line)));
    y += 17;
  }
}
