// The showcase's command line.
#pragma once

#include <string>

struct ShowcaseOptions {
  bool help = false;
  bool eightBit = false;       // the 256-color screen with palette messages
  std::string tourDir;         // --tour DIR: drive every step, write PNGs and index.html
  bool tourVisible = false;    // the tour on the chosen display, at a pace a person can follow
  std::string display;         // "sdl", "headless" or "" (chosen by the session)
  std::string screenshotPath;  // saved when the program ends
  long frames = 0;             // stop after this many waits for input (0: run until closed)
};

// FALSE with the reason in *pError for an unknown option or a missing value.
bool ParseShowcaseOptions(int argc, char** argv, ShowcaseOptions* pOptions, std::string* pError);
const char* ShowcaseUsage();
