/*
 * Walks the arguments once from left to right, storing each recognised option in the caller's
 * DemoOptions and stepping over the value it used. Parsing stops at the first argument that does
 * not fit, so options before it are already stored when false is returned. A repeated option
 * overwrites the earlier value.
 */
#include "demo_options.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

// Accepts a decimal number only if the whole text is used up and the value lies from min to max,
// both included; otherwise *pValue is left alone. "12a" and an empty text fail, while strtol lets
// leading spaces and a sign through.
bool ParseNumber(const char* text, long min, long max, long* pValue) {
  if (!text || !*text) return false;
  char* end = nullptr;
  // strtol never resets errno, so an older error would otherwise look like an overflow here.
  errno = 0;
  long value = std::strtol(text, &end, 10);
  if (errno != 0 || *end != '\0' || value < min || value > max) return false;
  *pValue = value;
  return true;
}

bool ParseSize(const char* text, int* pWidth, int* pHeight) {
  if (!text) return false;
  const char* x = std::strchr(text, 'x');
  if (!x) return false;
  // The split is at the first x: "800x600" gives 800 and 600, while "800x600x2" leaves "600x2" and
  // fails.
  std::string width(text, x);
  long cx = 0, cy = 0;
  if (!ParseNumber(width.c_str(), 320, 4096, &cx) || !ParseNumber(x + 1, 240, 4096, &cy)) return false;
  *pWidth = static_cast<int>(cx);
  *pHeight = static_cast<int>(cy);
  return true;
}

}  // namespace

const char* DemoUsage() {
  return "usage: windows_demo [options]\n"
         "  --display sdl|headless   where to show the screen (default: PELLIX_DISPLAY, else sdl\n"
         "                           when there is a graphical session, else headless)\n"
         "  --size WxH               screen size (default 800x600)\n"
         "  --bpp 32|8               screen pixel format (default 32)\n"
         "  --frames N               exit after N presented frames\n"
         "  --exit-after-ms MS       exit after MS milliseconds\n"
         "  --screenshot FILE.png    save the screen as PNG before exiting\n"
         "  --self-test              move, size and scroll windows with synthetic input, check the\n"
         "                           results and exit (status 0 when every check passed)\n"
         "The SDL window can be enlarged with PELLIX_SCALE=2 (up to 8).\n";
}

bool ParseDemoOptions(int argc, char** argv, DemoOptions* pOptions, std::string* pError) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Null for the last argument, which makes an option that needs a value fail its condition and
    // reach the error branch.
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    long number = 0;
    if (arg == "--help" || arg == "-h") {
      pOptions->help = true;
    } else if (arg == "--self-test") {
      pOptions->selfTest = true;
    } else if (arg == "--display" && value) {
      pOptions->display = value;
      ++i;
    } else if (arg == "--screenshot" && value) {
      pOptions->screenshotPath = value;
      ++i;
    } else if (arg == "--size" && ParseSize(value, &pOptions->width, &pOptions->height)) {
      ++i;
    } else if (arg == "--bpp" && ParseNumber(value, 8, 32, &number) && (number == 8 || number == 32)) {
      pOptions->bitsPerPixel = static_cast<int>(number);
      ++i;
    } else if (arg == "--frames" && ParseNumber(value, 1, 1000000000, &number)) {
      pOptions->frames = number;
      ++i;
    } else if (arg == "--exit-after-ms" && ParseNumber(value, 1, 1000000000, &number)) {
      pOptions->exitAfterMs = number;
      ++i;
    } else {
      // A known option lands here when its value was missing or rejected, so it gets its own
      // message.
      bool takesValue = arg == "--display" || arg == "--screenshot" || arg == "--size" || arg == "--bpp" ||
                        arg == "--frames" || arg == "--exit-after-ms";
      *pError = takesValue ? "missing or bad value for " + arg : "unknown option: " + arg;
      return false;
    }
  }
  return true;
}
