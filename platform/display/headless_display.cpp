#include "platform/display/headless_display.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/resources/png_writer.h"
#include "platform/windows/clock.h"

namespace {

// Real waits are cut into short sleeps so that a caller waiting "forever" still looks at its
// queue now and then.
constexpr DWORD kLongestWaitMs = 100;

// PELLIX_DUMP_FRAMES: the folder presented frames go to, read when the display opens.
std::string g_dumpFolder;
unsigned g_nextFrame = 0;

BOOL OpenHeadless(int cxScreen, int cyScreen, int /*nBitsPerPixel*/) {
  if (cxScreen <= 0 || cyScreen <= 0) return FALSE;
  const char* folder = std::getenv("PELLIX_DUMP_FRAMES");
  g_dumpFolder = folder ? folder : "";
  g_nextFrame = 0;
  return TRUE;
}

void CloseHeadless() { g_dumpFolder.clear(); }

void PresentHeadless(const RECT* /*prcDirty*/) {
  if (g_dumpFolder.empty()) return;
  char name[32];
  std::snprintf(name, sizeof name, "/frame-%05u.png", g_nextFrame++);
  std::string path = g_dumpFolder + name;
  if (!PxSaveScreenPng(nullptr, path.c_str())) {
    std::fprintf(stderr, "pellix: cannot write %s; no more frames are saved\n", path.c_str());
    g_dumpFolder.clear();
  }
}

// Nothing can arrive. On the real clock the wait is spent sleeping; on the virtual clock time
// moves only when a test advances it, so there is nothing to wait for.
BOOL PumpHeadless(DWORD dwTimeoutMs) {
  if (dwTimeoutMs != 0 && !PxIsVirtualClock()) Sleep(std::min(dwTimeoutMs, kLongestWaitMs));
  return TRUE;
}

const PxDisplay kHeadlessDisplay = {"headless", OpenHeadless, CloseHeadless, PresentHeadless, PumpHeadless};

}  // namespace

const PxDisplay* PxHeadlessDisplay() { return &kHeadlessDisplay; }
