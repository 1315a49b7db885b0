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
  size_t sharedPlace = 0;  // place among the further rows of its item data, when it is one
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
  // The index of the first row at or after from whose item data is lParam, going on from row 0
  // when bWrap; SIZE_MAX when there is none.
  size_t FindParam(LPARAM lParam, size_t from, bool bWrap) const;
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
  // The first row in [from, to) whose item data is lParam, read in row order; SIZE_MAX if none.
  size_t ScanForParam(LPARAM lParam, size_t from, size_t to) const;

  std::vector<std::unique_ptr<struct Block>> m_blocks;
  std::vector<long> m_tree;  // Fenwick tree over block sizes, 1-based
  size_t m_size = 0;
  // One row per item data value, and the further rows that share a value, each knowing its
  // place among them so that it leaves in constant time however many share it.
  ParamIndex m_byParam;
  std::unordered_map<LPARAM, std::vector<ListRow*>> m_sharedParam;
};

struct Block {
  std::vector<std::unique_ptr<ListRow>> rows;
  size_t pos = 0;  // place in the block list
};

}  // namespace px::controls
