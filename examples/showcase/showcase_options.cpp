/*
 * Turns the command line into a ShowcaseOptions, reading from left to right. The first mistake
 * ends the reading with its reason in *pError, and what was read before it stays in *pOptions. An
 * option given twice keeps its last value.
 */
#include "showcase_options.h"

#include <cstdlib>
#include <cstring>

const char* ShowcaseUsage() {
  return "usage: showcase [options]\n"
         "  --help               this list\n"
         "  --8bit               run on the 256-color screen (palette messages)\n"
         "  --tour DIR           drive every part of the program by injected input on the\n"
         "                       virtual clock (headless unless --display is given), one PNG\n"
         "                       per step and DIR/index.html with each step's caption\n"
         "  --tour-visible       with --tour: on screen, at a pace one can watch\n"
         "  --display NAME       sdl or headless (default: sdl where a graphical session exists)\n"
         "  --screenshot FILE    save the screen as PNG when the program ends\n"
         "  --frames N           end after N waits for input (unattended runs)\n";
}

bool ParseShowcaseOptions(int argc, char** argv, ShowcaseOptions* pOptions, std::string* pError) {
  for (int i = 1; i < argc; ++i) {
    const char* pszArg = argv[i];
    // Takes the next argument as the option's value and moves i past it, so the loop does not read
    // it as an option: for "--frames 5" at i = 1 it returns argv[2] and leaves i at 2.
    auto value = [&](const char** ppszValue) {
      if (i + 1 >= argc) {
        *pError = std::string(pszArg) + " needs a value";
        return false;
      }
      *ppszValue = argv[++i];
      return true;
    };
    const char* pszValue = nullptr;
    if (std::strcmp(pszArg, "--help") == 0 || std::strcmp(pszArg, "-h") == 0) {
      pOptions->help = true;
    } else if (std::strcmp(pszArg, "--8bit") == 0) {
      pOptions->eightBit = true;
    } else if (std::strcmp(pszArg, "--tour-visible") == 0) {
      pOptions->tourVisible = true;
    } else if (std::strcmp(pszArg, "--tour") == 0) {
      if (!value(&pszValue)) return false;
      pOptions->tourDir = pszValue;
    } else if (std::strcmp(pszArg, "--display") == 0) {
      if (!value(&pszValue)) return false;
      pOptions->display = pszValue;
    } else if (std::strcmp(pszArg, "--screenshot") == 0) {
      if (!value(&pszValue)) return false;
      pOptions->screenshotPath = pszValue;
    } else if (std::strcmp(pszArg, "--frames") == 0) {
      if (!value(&pszValue)) return false;
      char* pszEnd = nullptr;
      pOptions->frames = std::strtol(pszValue, &pszEnd, 10);
      // "12x" is refused because reading stops at the x; "0" and "-3" are refused by the range.
      if (*pszEnd || pOptions->frames <= 0) {
        *pError = "--frames needs a positive number";
        return false;
      }
    } else {
      *pError = std::string("unknown option ") + pszArg;
      return false;
    }
  }
  // Checked after the loop, so the two options may come in either order.
  if (pOptions->tourVisible && pOptions->tourDir.empty()) {
    *pError = "--tour-visible needs --tour DIR";
    return false;
  }
  return true;
}
