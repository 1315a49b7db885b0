// SendMessage of a mapped message through a CWnd whose class chain has three levels of 40 map
// entries each, next to SendMessage to a plain window class whose procedure answers the same
// message in a switch. Prints the goal row (the framework within 3x).
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/common/goal_table.h"
#include "platform/framework/afxwin.h"
#include "platform/windows/test_api.h"

namespace {

// Iterations() adds this count to the benchmark names, so the names in main's goals end in
// iterations:1000000 and must change with it.
constexpr int kSends = 1000000;
constexpr UINT kBenchMessage = WM_APP + 5;  // mapped at the bottom level: the longest chain walk

// Each level maps 40 messages of its own block to its own handlers.
#define PX_BENCH_ENTRY(level, n) ON_MESSAGE(WM_APP + (level) * 100 + (n), &ThisClass::OnMessage<n>)
// The blocks lie 100 apart and use 40 numbers, so levels never share a message: level 1, entry 23
// is WM_APP + 123.
#define PX_BENCH_ENTRIES_10(level, base)                                                        \
  PX_BENCH_ENTRY(level, base + 0) PX_BENCH_ENTRY(level, base + 1) PX_BENCH_ENTRY(level, base + 2) \
  PX_BENCH_ENTRY(level, base + 3) PX_BENCH_ENTRY(level, base + 4) PX_BENCH_ENTRY(level, base + 5) \
  PX_BENCH_ENTRY(level, base + 6) PX_BENCH_ENTRY(level, base + 7) PX_BENCH_ENTRY(level, base + 8) \
  PX_BENCH_ENTRY(level, base + 9)
#define PX_BENCH_ENTRIES_40(level) \
  PX_BENCH_ENTRIES_10(level, 0) PX_BENCH_ENTRIES_10(level, 10) PX_BENCH_ENTRIES_10(level, 20) PX_BENCH_ENTRIES_10(level, 30)

// Shows that messages arrived. A send with wParam 1 adds 1 + 5 = 6. The count runs on through all
// repetitions.
long g_nMappedCount = 0;

// OnMessage is a template so that each N yields a separate handler, giving the map 40 different
// member functions without writing them out.
#define PX_BENCH_LEVEL(theClass, baseClass)        \
  class theClass : public baseClass {              \
   public:                                         \
    template <int N>                               \
    LRESULT OnMessage(WPARAM wParam, LPARAM) {     \
      g_nMappedCount += static_cast<long>(wParam) + N; \
      return N;                                    \
    }                                              \
    DECLARE_MESSAGE_MAP()                          \
  };

// The window is a CLevel2Wnd, but the sent message is mapped in CLevel0Wnd, so a lookup from the
// most derived class passes the 80 entries of levels 2 and 1 first.
PX_BENCH_LEVEL(CLevel0Wnd, CWnd)
PX_BENCH_LEVEL(CLevel1Wnd, CLevel0Wnd)
PX_BENCH_LEVEL(CLevel2Wnd, CLevel1Wnd)

BEGIN_MESSAGE_MAP(CLevel0Wnd, CWnd)
  PX_BENCH_ENTRIES_40(0)
END_MESSAGE_MAP()
BEGIN_MESSAGE_MAP(CLevel1Wnd, CLevel0Wnd)
  PX_BENCH_ENTRIES_40(1)
END_MESSAGE_MAP()
BEGIN_MESSAGE_MAP(CLevel2Wnd, CLevel1Wnd)
  PX_BENCH_ENTRIES_40(2)
END_MESSAGE_MAP()

long g_nPlainCount = 0;

// Does the same work as OnMessage<5>, adding wParam + 5 and returning 5, so the two timings differ
// by the way the message gets there.
LRESULT CALLBACK PlainProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case kBenchMessage:
      g_nPlainCount += static_cast<long>(wParam) + 5;
      return 5;
    default:
      return ::DefWindowProc(hWnd, message, wParam, lParam);
  }
}

void BM_SendToPlainWindowProc(benchmark::State& state) {
  WNDCLASS wc = {};
  wc.lpfnWndProc = &PlainProc;
  wc.lpszClassName = "BenchPlain";
  ::RegisterClass(&wc);
  HWND hWnd = ::CreateWindowEx(0, "BenchPlain", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  for (auto _ : state) benchmark::DoNotOptimize(::SendMessage(hWnd, kBenchMessage, 1, 0));
  ::DestroyWindow(hWnd);
  // Reported as an error, a single run is left out of the goal table instead of passing with the
  // time of sends that did nothing.
  if (g_nPlainCount == 0) state.SkipWithError("the message never arrived");
}

void BM_SendThroughMessageMap(benchmark::State& state) {
  CLevel2Wnd wnd;
  wnd.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr);
  for (auto _ : state) benchmark::DoNotOptimize(::SendMessage(wnd.m_hWnd, kBenchMessage, 1, 0));
  if (g_nMappedCount == 0) state.SkipWithError("the message never reached its handler");
  wnd.DestroyWindow();
}

// With a fixed count the library skips its search for a suitable one, and both sides do equally
// many sends.
PELLIX_BENCHMARK(BM_SendToPlainWindowProc)->Iterations(kSends);
PELLIX_BENCHMARK(BM_SendThroughMessageMap)->Iterations(kSends);

}  // namespace

int main(int argc, char** argv) {
  using bench::Goal;
  const std::vector<Goal> goals = {
      {"message map send vs plain window procedure send", Goal::kCheaper, 3.0,
       "BM_SendThroughMessageMap/iterations:1000000", {"BM_SendToPlainWindowProc/iterations:1000000"}},
  };
  // The benchmark functions create windows without opening a session themselves, so one session
  // must span the whole run.
  if (!PxTestBeginSession(64, 64, 32)) return 1;
  bench::GoalReporter reporter;
  const int status = bench::RunWithGoals(argc, argv, goals, reporter);
  PxTestEndSession();
  return status;
}
