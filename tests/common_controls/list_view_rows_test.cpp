// The row store against a plain vector: random inserts, erases and item-data changes across
// block splits and merges, with index and item-data lookups after every step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>

#include "platform/controls/listview/list_view_rows.h"

namespace px::controls {
namespace {

// The first index at or after from holding value, going on from 0 when bWrap; SIZE_MAX if none.
size_t FirstOf(const std::vector<LPARAM>& values, LPARAM value, size_t from, bool bWrap) {
  for (size_t i = from; i < values.size(); ++i)
    if (values[i] == value) return i;
  if (bWrap)
    for (size_t i = 0; i < std::min(from, values.size()); ++i)
      if (values[i] == value) return i;
  return SIZE_MAX;
}

TEST(ListViewRowsTest, MatchesAVectorUnderRandomEdits) {
  ListViewRows rows;
  std::vector<LPARAM> reference;
  std::mt19937 random(7);
  // Duplicates on purpose: a third of the rows hold 0 (item data nobody set), the rest
  // values that a few rows share.
  auto randomValue = [&] { return random() % 3 == 0 ? LPARAM(0) : static_cast<LPARAM>(random() % 500); };
  for (int step = 0; step < 6000; ++step) {
    bool bInsert = reference.empty() || random() % 100 < (step < 3000 ? 70 : 30);
    if (!reference.empty() && random() % 10 == 0) {
      size_t at = random() % reference.size();
      reference[at] = randomValue();
      rows.SetParam(rows.At(at), reference[at]);
    } else if (bInsert) {
      size_t at = random() % (reference.size() + 1);
      auto pRow = std::make_unique<ListRow>();
      pRow->lParam = randomValue();
      reference.insert(reference.begin() + static_cast<long>(at), pRow->lParam);
      rows.Insert(at, std::move(pRow));
    } else {
      size_t at = random() % reference.size();
      EXPECT_EQ(rows.Erase(at)->lParam, reference[at]);
      reference.erase(reference.begin() + static_cast<long>(at));
    }
    ASSERT_EQ(rows.Size(), reference.size());
    if (step % 97 == 0 || reference.size() < 3) {
      for (size_t i = 0; i < reference.size(); ++i) {
        ASSERT_EQ(rows.At(i).lParam, reference[i]) << step;
        ASSERT_EQ(rows.IndexOf(rows.At(i)), i);
      }
    }
    for (LPARAM probe : {LPARAM(0), randomValue(), LPARAM(777)}) {
      const size_t from = random() % (reference.size() + 1);
      for (bool bWrap : {false, true})
        ASSERT_EQ(rows.FindParam(probe, from, bWrap), FirstOf(reference, probe, from, bWrap))
            << "step " << step << " value " << probe << " from " << from << " wrap " << bWrap;
    }
  }
  rows.Sort([](const ListRow& a, const ListRow& b) { return a.lParam < b.lParam; });
  std::stable_sort(reference.begin(), reference.end());
  for (size_t i = 0; i < reference.size(); ++i) ASSERT_EQ(rows.At(i).lParam, reference[i]);
  for (LPARAM probe : {LPARAM(0), LPARAM(250)})
    for (size_t from : {size_t(0), reference.size() / 2, reference.size()})
      ASSERT_EQ(rows.FindParam(probe, from, true), FirstOf(reference, probe, from, true));
  rows.SetParam(rows.At(0), 9999);
  EXPECT_EQ(rows.FindParam(9999, 0, false), 0u);
  EXPECT_EQ(rows.FindParam(9999, 1, false), SIZE_MAX);
  EXPECT_EQ(rows.FindParam(9999, 1, true), 0u);
}

}  // namespace
}  // namespace px::controls
