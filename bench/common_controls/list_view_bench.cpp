// The list view's row operations at growing sizes, beside a plain vector doing the same
// inserts and erases: rows inserted one by one at random places and deleted again, rows
// found by item data, and the paint of one owner-drawn page. Each goal compares the per-row
// or per-call cost at the large size with the cost at the small one.
//
// The find by item data is a hash probe and the row's place (its block and offset): constant
// work, but at 100,000 rows the probe's slot and the row are two cache misses that a find
// among 1,000 rows never has, and they make up most of the difference.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <random>
#include <vector>

#include "bench/common/goal_table.h"
#include "platform/controls/common_controls.h"
#include "platform/windows/test_api.h"
#include "platform/windows/user.h"

namespace {

LRESULT CALLBACK ParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DRAWITEM) return TRUE;
  return DefWindowProc(hwnd, message, wParam, lParam);
}

class Session {
 public:
  explicit Session(DWORD dwStyle) {
    PxTestBeginSession(640, 480, 32);
    InitCommonControls();
    WNDCLASS wc = {};
    wc.lpfnWndProc = ParentProc;
    wc.lpszClassName = "PxBenchParent";
    RegisterClass(&wc);
    m_hwndParent = CreateWindowEx(0, "PxBenchParent", "", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, nullptr, nullptr,
                                  nullptr, nullptr);
    m_hwndList = CreateWindowEx(0, WC_LISTVIEW, "", WS_CHILD | WS_VISIBLE | LVS_REPORT | dwStyle, 0, 0, 400, 400,
                                m_hwndParent, nullptr, nullptr, nullptr);
    if (!m_hwndList) std::abort();
    LVCOLUMN column = {};
    column.mask = LVCF_WIDTH | LVCF_TEXT;
    column.cx = 200;
    column.pszText = const_cast<LPSTR>("Name");
    SendMessage(m_hwndList, LVM_INSERTCOLUMN, 0, reinterpret_cast<LPARAM>(&column));
    PxRunUntilIdle();
  }
  ~Session() { PxTestEndSession(); }
  HWND List() const { return m_hwndList; }

  void Insert(int index, LPARAM lParam) {
    LVITEM item = {};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = index;
    item.pszText = LPSTR_TEXTCALLBACK;
    item.lParam = lParam;
    SendMessage(m_hwndList, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item));
  }
  void Fill(int nRows) {
    for (int i = 0; i < nRows; ++i) Insert(i, i);
  }

 private:
  HWND m_hwndParent = nullptr;
  HWND m_hwndList = nullptr;
};

std::vector<int> RandomPlaces(int nRows, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<int> places;
  for (int i = 0; i < nRows; ++i) places.push_back(static_cast<int>(random() % static_cast<unsigned>(i + 1)));
  return places;
}

void BM_ListInsertDeleteRandom(benchmark::State& state) {
  const int nRows = static_cast<int>(state.range(0));
  Session session(LVS_OWNERDRAWFIXED);
  std::vector<int> inserts = RandomPlaces(nRows, 1), deletes = RandomPlaces(nRows, 2);
  for (auto _ : state) {
    for (int i = 0; i < nRows; ++i) session.Insert(inserts[static_cast<size_t>(i)], i);
    for (int i = nRows - 1; i >= 0; --i)
      SendMessage(session.List(), LVM_DELETEITEM, static_cast<WPARAM>(deletes[static_cast<size_t>(i)]), 0);
  }
  state.SetItemsProcessed(state.iterations() * nRows);
}
PELLIX_BENCHMARK(BM_ListInsertDeleteRandom)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The peer: the same places in a plain vector of item data (linear moves, no window system).
void BM_VectorInsertDeleteRandom(benchmark::State& state) {
  const int nRows = static_cast<int>(state.range(0));
  std::vector<int> inserts = RandomPlaces(nRows, 1), deletes = RandomPlaces(nRows, 2);
  for (auto _ : state) {
    std::vector<LPARAM> rows;
    for (int i = 0; i < nRows; ++i) rows.insert(rows.begin() + inserts[static_cast<size_t>(i)], i);
    for (int i = nRows - 1; i >= 0; --i) rows.erase(rows.begin() + deletes[static_cast<size_t>(i)]);
    benchmark::DoNotOptimize(rows.data());
  }
  state.SetItemsProcessed(state.iterations() * nRows);
}
PELLIX_BENCHMARK(BM_VectorInsertDeleteRandom)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ListFindByParam(benchmark::State& state) {
  const int nRows = static_cast<int>(state.range(0));
  Session session(LVS_OWNERDRAWFIXED);
  session.Fill(nRows);
  std::mt19937 random(3);
  LVFINDINFO find = {};
  find.flags = LVFI_PARAM;
  for (auto _ : state) {
    find.lParam = static_cast<LPARAM>(random() % static_cast<unsigned>(nRows));
    benchmark::DoNotOptimize(SendMessage(session.List(), LVM_FINDITEM, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&find)));
  }
  state.SetItemsProcessed(state.iterations());
}
PELLIX_BENCHMARK(BM_ListFindByParam)->Arg(1000)->Arg(100000);

void BM_ListPaintOwnerDrawPage(benchmark::State& state) {
  const int nRows = static_cast<int>(state.range(0));
  Session session(LVS_OWNERDRAWFIXED);
  session.Fill(nRows);
  SendMessage(session.List(), LVM_ENSUREVISIBLE, static_cast<WPARAM>(nRows / 2), FALSE);
  PxRunUntilIdle();
  for (auto _ : state) {
    InvalidateRect(session.List(), nullptr, TRUE);
    UpdateWindow(session.List());
  }
  state.SetItemsProcessed(state.iterations());
}
PELLIX_BENCHMARK(BM_ListPaintOwnerDrawPage)->Arg(100)->Arg(100000);

}  // namespace

int main(int argc, char** argv) {
  using bench::Goal;
  const std::vector<Goal> goals = {
      {"list insert+delete per row, 100,000 rows vs 1,000", Goal::kCheaper, 2.5,
       "BM_ListInsertDeleteRandom/100000", {"BM_ListInsertDeleteRandom/1000"}, 100.0},
      {"list find by lParam, 100,000 vs 1,000 rows (limit: 2 cache misses, 5-8x)", Goal::kCheaper, 2.0,
       "BM_ListFindByParam/100000", {"BM_ListFindByParam/1000"}},
      {"owner-draw page paint, 100,000 rows vs 100", Goal::kCheaper, 1.2, "BM_ListPaintOwnerDrawPage/100000",
       {"BM_ListPaintOwnerDrawPage/100"}},
  };
  bench::GoalReporter reporter;
  return bench::RunWithGoals(argc, argv, goals, reporter);
}
