// The tree and list at growing sizes, each beside the platform list doing the bare row work:
// expanding and collapsing a node of n children (beside inserting and deleting n rows in the
// list view), finding a node's row (beside the list view's find by item data), and painting
// one page of a styled list. The per-child and per-page costs at the large sizes over the
// small ones are the figures to read.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "bench/common/goal_table.h"
#include "listtree/dib_tree_ctrl.h"
#include "platform/windows/test_api.h"

namespace {

// Answers every display-info request with one short text.
class BenchParent : public CWnd {
 protected:
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
    if (CWnd::OnNotify(wParam, lParam, pResult)) return TRUE;
    auto* pInfo = reinterpret_cast<LV_DISPINFO*>(lParam);
    if (pInfo->hdr.code == static_cast<UINT>(LVN_GETDISPINFO)) {
      if (pInfo->item.mask & LVIF_TEXT) CDibListCtrl::SetDisplayText(pInfo, "Row text");
      if (pInfo->item.mask & LVIF_IMAGE) pInfo->item.iImage = -1;
    }
    *pResult = 0;
    return TRUE;
  }
};

// Fills without the per-row object scan of AddItem (which makes filling quadratic, by design).
class BenchList : public CDibListCtrl {
 public:
  void Append(CUObject* pObj) { InsertRecord(GetItemCount(), new CListItem(pObj)); }
};

template <class TControl>
class Session {
 public:
  explicit Session(int cyControl = 400) {
    PxTestBeginSession(640, 560, 32);
    if (!m_parent.CreateEx(0, nullptr, "bench", WS_POPUP | WS_VISIBLE, 0, 0, 640, 560, nullptr, nullptr)) std::abort();
    CRect rect(0, 0, 400, cyControl);
    if (!m_control.Create(LVS_REPORT | LVS_OWNERDRAWFIXED, rect, &m_parent, 1)) std::abort();
    m_control.AddColumn("Name", LVCFMT_LEFT, 150);
    m_control.AddColumn("Size", LVCFMT_RIGHT, 100);
    m_control.AddColumn("Kind", LVCFMT_CENTER, 100);
    PxRunUntilIdle();
  }
  ~Session() {
    m_control.DestroyWindow();
    m_parent.DestroyWindow();
    PxTestEndSession();
  }
  TControl& Control() { return m_control; }
  CUObject* Object(size_t i) { return &m_objects.at(i); }
  void MakeObjects(size_t n) { m_objects.resize(n); }

 private:
  BenchParent m_parent;
  TControl m_control;
  std::vector<CUObject> m_objects;
};

void ExpandCollapse(benchmark::State& state) {
  const int nChildren = static_cast<int>(state.range(0));
  Session<CDibTreeCtrl> session;
  CDibTreeCtrl& tree = session.Control();
  session.MakeObjects(static_cast<size_t>(nChildren) + 2);
  HTREEITEM hNode = tree.InsertItem(session.Object(0));
  tree.InsertItem(session.Object(1));  // a row after the node: children go in the middle
  for (int i = 0; i < nChildren; ++i) tree.InsertItem(session.Object(static_cast<size_t>(i) + 2), hNode);
  for (auto _ : state) {
    tree.Expand(hNode, TVE_EXPAND);
    tree.Expand(hNode, TVE_COLLAPSE);
  }
  state.SetItemsProcessed(state.iterations() * nChildren);
}
PELLIX_BENCHMARK(ExpandCollapse)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The peer: the same rows inserted after row 0 and deleted again in the platform list.
void PlatformInsertDelete(benchmark::State& state) {
  const int nRows = static_cast<int>(state.range(0));
  Session<CDibListCtrl> session;
  CListCtrl& list = session.Control();
  LVITEM item = {};
  item.mask = LVIF_TEXT | LVIF_PARAM;
  item.pszText = LPSTR_TEXTCALLBACK;
  list.InsertItem(&item);
  list.InsertItem(&item);
  for (auto _ : state) {
    list.LockWindowUpdate();
    for (int i = 0; i < nRows; ++i) {
      item.iItem = i + 1;
      list.InsertItem(&item);
    }
    for (int i = 0; i < nRows; ++i) list.DeleteItem(1);
    list.UnlockWindowUpdate();
  }
  state.SetItemsProcessed(state.iterations() * nRows);
}
PELLIX_BENCHMARK(PlatformInsertDelete)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void TreeRowOfNode(benchmark::State& state) {
  const int nRows = static_cast<int>(state.range(0));
  Session<CDibTreeCtrl> session;
  CDibTreeCtrl& tree = session.Control();
  session.MakeObjects(static_cast<size_t>(nRows));
  std::vector<HTREEITEM> nodes;
  for (int i = 0; i < nRows; ++i) nodes.push_back(tree.InsertItem(session.Object(static_cast<size_t>(i))));
  // The same 64 nodes spread over the rows at every size, so the figure is the lookup's own
  // cost and not the cache's.
  size_t i = 0;
  const size_t nStride = nodes.size() / 64;
  for (auto _ : state) {
    const size_t n = (i++ % 64) * nStride;
    benchmark::DoNotOptimize(tree.GetIndex(nodes[n]));
    benchmark::DoNotOptimize(tree.GetItemByObject(session.Object(n)));
  }
  state.SetItemsProcessed(state.iterations());
}
PELLIX_BENCHMARK(TreeRowOfNode)->Arg(1000)->Arg(100000);

void PaintPage(benchmark::State& state) {
  const int nRows = static_cast<int>(state.range(0));
  Session<BenchList> session(415);  // a page of about 30 rows
  BenchList& list = session.Control();
  session.MakeObjects(static_cast<size_t>(nRows));
  for (int i = 0; i < nRows; ++i) list.Append(session.Object(static_cast<size_t>(i)));
  // Per-cell styles on every visible row.
  const int nPage = list.GetCountPerPage();
  for (int i = 0; i < nPage && i < nRows; ++i) {
    list.SetBkgrndColor(i, 1, RGB(255, 240, 200));
    list.SetTextColor(i, 2, RGB(0, 0, 160));
    list.SetTextColor(i, -1, RGB(160, 0, 0));
  }
  PxRunUntilIdle();
  for (auto _ : state) {
    list.Invalidate();
    list.UpdateWindow();
  }
  state.counters["rows_on_page"] = nPage;
  state.SetItemsProcessed(state.iterations());
}
PELLIX_BENCHMARK(PaintPage)->Arg(100)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  using bench::Goal;
  std::vector<Goal> goals = {
      {"tree expand+collapse per child, 100,000 children vs 1,000", Goal::kCheaper, 1.5, "ExpandCollapse/100000",
       {"ExpandCollapse/1000"}},
      {"tree node's row among 100,000 rows vs 1,000", Goal::kCheaper, 2.0, "TreeRowOfNode/100000", {"TreeRowOfNode/1000"}},
      {"styled list page paint, 100,000 rows vs 100", Goal::kCheaper, 1.5, "PaintPage/100000", {"PaintPage/100"}},
      {"full paint of a 30-row page with per-cell styles", Goal::kReport, 0, "PaintPage/100", {}},
      {"tree expand+collapse vs list view insert+delete of the same rows, 100,000", Goal::kReport, 0,
       "ExpandCollapse/100000", {"PlatformInsertDelete/100000"}},
  };
  goals[0].peerScale = 100.0;  // the same work per child
  bench::GoalReporter reporter;
  return bench::RunWithGoals(argc, argv, goals, reporter);
}
