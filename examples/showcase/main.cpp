// The showcase: every part of the library in one program. The command line picks the screen
// (true color or 256 colors), the display and the tour; the framework runs the application
// object (showcase_app.cpp) from there.
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/base/last_error.h"
#include "platform/display/display_select.h"
#include "platform/windows/clock.h"
#include "platform/windows/display.h"
#include "showcase_app.h"

int main(int argc, char** argv) {
  ShowcaseOptions options;
  std::string strError;
  if (!ParseShowcaseOptions(argc, argv, &options, &strError)) {
    std::fprintf(stderr, "showcase: %s\n%s", strError.c_str(), ShowcaseUsage());
    return 2;
  }
  if (options.help) {
    std::fputs(ShowcaseUsage(), stdout);
    return 0;
  }
  const bool bTour = !options.tourDir.empty();
  // A tour runs headless unless a display is named or it is meant to be watched.
  const char* pszDisplay = !options.display.empty()          ? options.display.c_str()
                           : bTour && !options.tourVisible ? "headless"
                                                           : nullptr;
  if (!PxStartDisplay(pszDisplay, 800, 600, options.eightBit ? 8 : 32)) {
    std::fprintf(stderr, "showcase: cannot start the display: %s\n", PxGetErrorText());
    return 2;
  }
  const bool bHeadless = std::strcmp(PxGetDisplay()->pszName, "headless") == 0;
  if (bTour) PxUseVirtualClock(TRUE);
  if (bHeadless && !bTour && !options.frames) {
    // Nobody sees a headless screen: draw it once and end.
    options.frames = 1;
    if (options.screenshotPath.empty()) {
      std::printf("showcase: nothing shows the screen here; try --tour DIR or --screenshot FILE.png\n");
    }
  }
  theApp.m_options = options;
  std::string strCmdLine;
  int nExitCode = AfxWinMain(::GetModuleHandleA(nullptr), nullptr, strCmdLine.data(), SW_SHOWNORMAL);
  PxStopDisplay();
  return nExitCode;
}
