// The list view's row operations at growing sizes, beside a plain vector doing the same
// inserts and erases: rows inserted one by one at random places and deleted again, rows
// found by item data, and the paint of one owner-drawn page. The per-row cost at 100,000
// rows over the cost at 1,000 is the figure to read (items_per_second).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <random>
#include <vector>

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
BENCHMARK(BM_ListInsertDeleteRandom)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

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
BENCHMARK(BM_VectorInsertDeleteRandom)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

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
BENCHMARK(BM_ListFindByParam)->Arg(1000)->Arg(100000);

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
BENCHMARK(BM_ListPaintOwnerDrawPage)->Arg(100)->Arg(100000);

}  // namespace

BENCHMARK_MAIN();
