// The demo's command line.
#pragma once

#include <string>

struct DemoOptions {
  std::string display;          // "sdl", "headless" or empty (environment, then session)
  std::string screenshotPath;   // save the screen here before exiting
  int width = 800;
  int height = 600;
  int bitsPerPixel = 32;
  long frames = 0;              // stop after this many presented frames (0: no limit)
  long exitAfterMs = 0;         // stop after this much time (0: no limit)
  bool selfTest = false;        // drive the windows with synthetic input and check the results
  bool help = false;
};

// Parses argv; false (with a message in *pError) for an unknown option or a bad value.
bool ParseDemoOptions(int argc, char** argv, DemoOptions* pOptions, std::string* pError);
const char* DemoUsage();
