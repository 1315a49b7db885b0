// The edit and the list box at scale: typing a character into a multi-line edit holding 1 MB
// and repainting its visible lines, beside the same with 1 KB; adding 100,000 strings to a
// sorted list box (reported with its complexity), and painting a page of a list of 100,000
// beside a list of 100. Prints the goal rows at the end.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "bench/common/goal_table.h"
#include "platform/controls/controls.h"
#include "platform/windows/test_api.h"
#include "platform/windows/user.h"

namespace {

// Lives for one call of a benchmark function. The library calls such a function again for further
// repetitions and trial runs, so the destructor has to free the class name that the next
// constructor registers.
struct Session {
  Session() {
    PxTestBeginSession(640, 480, 32);
    PxRegisterStandardControls();
    WNDCLASS wc = {};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "BenchParent";
    RegisterClass(&wc);
    hwndParent = CreateWindowEx(0, "BenchParent", "", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, nullptr, nullptr, nullptr, nullptr);
  }
  ~Session() {
    PxTestEndSession();
    UnregisterClass("BenchParent", nullptr);
  }
  HWND hwndParent = nullptr;
};

// Repeats a 63-byte line while it still fits, so the text ends on a full line and never exceeds
// cb: 1024 gives 16 lines (1008 bytes), 1048576 gives 16644 lines (1048572 bytes).
std::string TextOfSize(size_t cb) {
  std::string text;
  const std::string line = "The quick brown fox jumps over the lazy dog, again and again.\r\n";
  while (text.size() + line.size() <= cb) text += line;
  return text;
}

void BM_EditTypeAndRepaint(benchmark::State& state) {
  Session session;
  HWND hwnd = CreateWindowEx(0, WC_EDIT, "", WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL, 0, 0,
                             400, 300, session.hwndParent, nullptr, nullptr, nullptr);
  std::string text = TextOfSize(static_cast<size_t>(state.range(0)));
  SetWindowText(hwnd, text.c_str());
  SetFocus(hwnd);
  // Equal start and end make a caret without a selection, so the first typed character replaces
  // nothing. Half of 1008 is 504, the start of the ninth line; lines before and after the caret
  // exist at both sizes.
  SendMessage(hwnd, EM_SETSEL, text.size() / 2, text.size() / 2);
  SendMessage(hwnd, EM_SCROLLCARET, 0, 0);
  PxRunUntilIdle();
  // Typing and rubbing out in turn keeps the text at its size.
  bool bType = true;
  for (auto _ : state) {
    // UpdateWindow paints at once instead of leaving WM_PAINT to a message loop, which puts the
    // repaint inside the measured time.
    SendMessage(hwnd, WM_CHAR, bType ? 'x' : '\b', 0);
    UpdateWindow(hwnd);
    bType = !bType;
  }
  benchmark::DoNotOptimize(GetWindowTextLength(hwnd));
  state.SetLabel(std::to_string(state.range(0)) + " bytes");
}
PELLIX_BENCHMARK(BM_EditTypeAndRepaint)->Arg(1024)->Arg(1 << 20);

// The fixed seed gives the same strings in each repetition and run, so timings stay comparable.
std::vector<std::string> RandomStrings(size_t n) {
  std::mt19937 random(42);
  std::vector<std::string> strings(n);
  for (std::string& s : strings) {
    s.resize(12);
    for (char& c : s) c = static_cast<char>('a' + random() % 26);
  }
  return strings;
}

void BM_ListAddSorted(benchmark::State& state) {
  Session session;
  std::vector<std::string> strings = RandomStrings(static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    // Creating and destroying the list box is timed along with the adds; each iteration must start
    // from an empty list. Without WS_VISIBLE no painting mixes in.
    HWND hwnd = CreateWindowEx(0, WC_LISTBOX, "", WS_CHILD | LBS_SORT | LBS_HASSTRINGS, 0, 0, 200, 300,
                               session.hwndParent, nullptr, nullptr, nullptr);
    for (const std::string& s : strings) SendMessage(hwnd, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s.c_str()));
    DestroyWindow(hwnd);
  }
  state.SetComplexityN(state.range(0));
}
// Runs 1000, 10000 and 100000 strings and fits the times to n log n, using the n given to
// SetComplexityN. It has no goal row.
BENCHMARK(BM_ListAddSorted)->RangeMultiplier(10)->Range(1000, 100000)->Complexity(benchmark::oNLogN)->Unit(benchmark::kMillisecond);

void BM_ListPaintPage(benchmark::State& state) {
  Session session;
  HWND hwnd = CreateWindowEx(0, WC_LISTBOX, "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_SORT, 0, 0, 200, 300,
                             session.hwndParent, nullptr, nullptr, nullptr);
  for (const std::string& s : RandomStrings(static_cast<size_t>(state.range(0))))
    SendMessage(hwnd, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s.c_str()));
  SendMessage(hwnd, LB_SETTOPINDEX, static_cast<WPARAM>(state.range(0) / 2), 0);
  PxRunUntilIdle();
  for (auto _ : state) {
    // Without the invalidation UpdateWindow would find nothing to paint and the loop would measure
    // an empty call.
    InvalidateRect(hwnd, nullptr, FALSE);
    UpdateWindow(hwnd);
  }
  state.SetLabel(std::to_string(state.range(0)) + " strings");
}
PELLIX_BENCHMARK(BM_ListPaintPage)->Arg(100)->Arg(100000);

}  // namespace

int main(int argc, char** argv) {
  using bench::Goal;
  // The names carry the Arg values. After a change of an Arg the lookup finds no time and the row
  // silently disappears. With kCheaper, 30 us against 20 us is 1.5x and meets a goal of 2.0.
  const std::vector<Goal> goals = {
      {"edit, type and repaint, 1 MB vs 1 KB of text", Goal::kCheaper, 2.0, "BM_EditTypeAndRepaint/1048576",
       {"BM_EditTypeAndRepaint/1024"}},
      {"list box, paint a page, 100,000 vs 100 strings", Goal::kCheaper, 1.5, "BM_ListPaintPage/100000",
       {"BM_ListPaintPage/100"}},
  };
  bench::GoalReporter reporter;
  return bench::RunWithGoals(argc, argv, goals, reporter);
}
