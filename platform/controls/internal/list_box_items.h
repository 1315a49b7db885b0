// The items of a list box in blocks of bounded size, so that inserting into a list of
// 100,000 sorted strings moves a few hundred items, not half the list; lookup by index is a
// binary search over the blocks' first indexes.
#pragma once

#include <string>
#include <vector>

#include "platform/base/wintypes.h"

namespace px::controls {

struct ListItem {
  std::string text;
  ULONG_PTR data = 0;
  bool bSelected = false;
  int height = 0;  // LBS_OWNERDRAWVARIABLE: what WM_MEASUREITEM answered, 0 for the list's height
};

class ListBoxItems {
 public:
  size_t Size() const { return m_size; }
  ListItem& At(size_t index);
  const ListItem& At(size_t index) const;
  void Insert(size_t index, ListItem item);  // index <= Size()
  void Erase(size_t index);
  void Clear();
  // The first index whose text is greater (case-insensitively) than text: where a sorted list
  // puts it, after its equals.
  size_t SortedPosition(const std::string& text) const;

 private:
  static constexpr size_t kBlockSize = 512;
  void Locate(size_t index, size_t* pBlock, size_t* pOffset) const;
  void Reindex(size_t fromBlock);

  std::vector<std::vector<ListItem>> m_blocks;
  std::vector<size_t> m_blockStarts;
  size_t m_size = 0;
};

// Case-insensitive comparison of list texts (ASCII letters folded; other bytes as they are).
int CompareListText(const std::string& a, const std::string& b);
// Does text start with prefix, ignoring case?
bool ListTextStartsWith(const std::string& text, const std::string& prefix);

}  // namespace px::controls
