// The program entry of a framework application: starts the display and the screen, then runs
// the program's one CWinApp object. The display comes from PELLIX_DISPLAY (see PxStartDisplay),
// the screen from PELLIX_SCREEN ("800x600" or "800x600x8"; default 800 x 600, 32 bits).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/display/display_select.h"
#include "platform/framework/app/win_app.h"
#include "platform/resources/module.h"

namespace {

void ScreenFromEnvironment(int* pcx, int* pcy, int* pnBitsPerPixel) {
  const char* pszScreen = std::getenv("PELLIX_SCREEN");
  int cx = 0, cy = 0, bpp = 32;
  if (pszScreen && std::sscanf(pszScreen, "%dx%dx%d", &cx, &cy, &bpp) >= 2 && cx > 0 && cy > 0 &&
      (bpp == 8 || bpp == 32)) {
    *pcx = cx;
    *pcy = cy;
    *pnBitsPerPixel = bpp;
  }
}

}  // namespace

int main(int argc, char** argv) {
  int cx = 800, cy = 600, bpp = 32;
  ScreenFromEnvironment(&cx, &cy, &bpp);
  if (!PxStartDisplay(nullptr, cx, cy, bpp)) {
    std::fprintf(stderr, "%s: cannot start the display\n", argc > 0 ? argv[0] : "program");
    return 2;
  }
  // The command line as the application sees it: the arguments after the program name.
  std::string strCmdLine;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) strCmdLine += ' ';
    strCmdLine += argv[i];
  }
  int nExitCode = AfxWinMain(::GetModuleHandleA(nullptr), nullptr, strCmdLine.data(), SW_SHOWNORMAL);
  PxStopDisplay();
  return nExitCode;
}
