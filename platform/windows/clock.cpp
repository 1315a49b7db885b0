/*
 * Supplies the time and the sleeping, either from the system's monotonic clock or from a stored
 * counter that moves only when told to.
 */
#include "platform/windows/clock.h"

#include <atomic>
#include <ctime>

#include "platform/windows/internal/paint_scheduler.h"

namespace {

std::atomic<bool> g_bVirtual{false};
std::atomic<ULONGLONG> g_virtualNow{0};

ULONGLONG RealNow() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<ULONGLONG>(ts.tv_sec) * 1000u + static_cast<ULONGLONG>(ts.tv_nsec) / 1000000u;
}

}  // namespace

ULONGLONG GetTickCount64() { return g_bVirtual ? g_virtualNow.load() : RealNow(); }

// Keeps the low 32 bits, so it wraps to 0 after about 49.7 days.
DWORD GetTickCount() { return static_cast<DWORD>(GetTickCount64()); }

void Sleep(DWORD dwMilliseconds) {
  // A loop that draws and sleeps without pumping messages is seen step by step.
  px::PresentScreenChanges();
  if (g_bVirtual) {
    g_virtualNow += dwMilliseconds;
    return;
  }
  timespec ts;
  ts.tv_sec = static_cast<time_t>(dwMilliseconds / 1000);
  ts.tv_nsec = static_cast<long>(dwMilliseconds % 1000) * 1000000L;
  // An interrupted nanosleep writes the time left into ts, so the loop sleeps only the rest.
  while (nanosleep(&ts, &ts) != 0) {
  }
}

void PxUseVirtualClock(BOOL bVirtual) {
  // Seeded only on the change from real to virtual; repeating TRUE keeps the time reached.
  if (bVirtual && !g_bVirtual) g_virtualNow = RealNow();
  g_bVirtual = bVirtual != FALSE;
}

BOOL PxIsVirtualClock() { return g_bVirtual; }

void PxAdvanceClock(DWORD dwMilliseconds) {
  if (g_bVirtual) g_virtualNow += dwMilliseconds;
}
