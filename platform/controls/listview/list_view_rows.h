// The rows of a list view, kept in blocks of bounded size with a Fenwick tree over the block
// sizes: insert, erase and lookup by index cost O(B + log n), the index of a row O(log n),
// and a row is found by its item data through a hash index.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/base/wintypes.h"
#include "platform/controls/listview/param_index.h"

namespace px::controls {

struct ListCell {
  std::string text;
  bool bTextCallback = false;
};

// A find by item data reads lParam, pBlock and offset of one row: they come first, so that
// they share a cache line.
struct ListRow {
  LPARAM lParam = 0;
  struct Block* pBlock = nullptr;
  size_t offset = 0;  // place inside its block
  UINT state = 0;
  int iImage = 0;
  int iIndent = 0;
  bool bImageCallback = false;
  std::vector<ListCell> cells;  // sub-item 0 first; missing cells are empty
};

class ListViewRows {
 public:
  ListViewRows() = default;
  ListViewRows(const ListViewRows&) = delete;
  ListViewRows& operator=(const ListViewRows&) = delete;

  size_t Size() const { return m_size; }
  ListRow& At(size_t index);
  void Insert(size_t index, std::unique_ptr<ListRow> pRow);  // index <= Size()
  std::unique_ptr<ListRow> Erase(size_t index);
  void Clear();
  size_t IndexOf(const ListRow& row) const;
  // Rows whose item data is lParam, in no particular order.
  std::vector<const ListRow*> RowsWithParam(LPARAM lParam) const;
  // The item data of a row changes: the index follows.
  void SetParam(ListRow& row, LPARAM lParam);
  // Reorders all rows by a strict weak ordering.
  void Sort(const std::function<bool(const ListRow&, const ListRow&)>& less);

 private:
  void RebuildIndex();
  size_t BlockFor(size_t index, size_t* pOffset) const;  // index < Size(), or == Size() for the end
  size_t Prefix(size_t blockPos) const;                 // rows in blocks before blockPos
  void AddToTree(size_t blockPos, long delta);
  void Index(ListRow& row);
  void Unindex(const ListRow& row);

  std::vector<std::unique_ptr<struct Block>> m_blocks;
  std::vector<long> m_tree;  // Fenwick tree over block sizes, 1-based
  size_t m_size = 0;
  // One row per item data value, and the further rows that share a value (rare).
  ParamIndex m_byParam;
  std::unordered_multimap<LPARAM, ListRow*> m_sharedParam;
};

struct Block {
  std::vector<std::unique_ptr<ListRow>> rows;
  size_t pos = 0;  // place in the block list
};

}  // namespace px::controls
