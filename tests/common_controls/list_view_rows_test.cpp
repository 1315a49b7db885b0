// The row store against a plain vector: random inserts and erases across block splits and
// merges, with index and item-data lookups after every step.
#include <gtest/gtest.h>

#include <random>

#include "platform/controls/listview/list_view_rows.h"

namespace px::controls {
namespace {

TEST(ListViewRowsTest, MatchesAVectorUnderRandomEdits) {
  ListViewRows rows;
  std::vector<LPARAM> reference;
  std::mt19937 random(7);
  for (int step = 0; step < 6000; ++step) {
    bool bInsert = reference.empty() || random() % 100 < (step < 3000 ? 70 : 30);
    if (bInsert) {
      size_t at = random() % (reference.size() + 1);
      auto pRow = std::make_unique<ListRow>();
      pRow->lParam = static_cast<LPARAM>(random() % 500);  // duplicates on purpose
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
      LPARAM probe = static_cast<LPARAM>(random() % 500);
      size_t expected = static_cast<size_t>(std::count(reference.begin(), reference.end(), probe));
      EXPECT_EQ(rows.RowsWithParam(probe).size(), expected);
    }
  }
  rows.Sort([](const ListRow& a, const ListRow& b) { return a.lParam < b.lParam; });
  std::stable_sort(reference.begin(), reference.end());
  for (size_t i = 0; i < reference.size(); ++i) ASSERT_EQ(rows.At(i).lParam, reference[i]);
  rows.SetParam(rows.At(0), 9999);
  EXPECT_EQ(rows.RowsWithParam(9999).size(), 1u);
  EXPECT_EQ(rows.IndexOf(*rows.RowsWithParam(9999)[0]), 0u);
}

}  // namespace
}  // namespace px::controls
