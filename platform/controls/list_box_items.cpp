/*
 * Stores list items in a run of blocks beside an array of the index at which each block starts, so
 * an insertion or removal shifts items within one block rather than the whole list. Lookups turn
 * an index into a block and offset through those starts, so the starts must be current; every
 * change rebuilds them from the changed block onward. Text comparison ignores case and also drives
 * the binary search for a sorted position.
 */
#include "platform/controls/internal/list_box_items.h"

#include <algorithm>
#include <cctype>

namespace px::controls {

// When one text begins the other, the shorter sorts first: "Ab" against "abc" gives -1. The casts
// to unsigned char matter because tolower is undefined for negative char values.
int CompareListText(const std::string& a, const std::string& b) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    int ca = std::tolower(static_cast<unsigned char>(a[i])), cb = std::tolower(static_cast<unsigned char>(b[i]));
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool ListTextStartsWith(const std::string& text, const std::string& prefix) {
  if (prefix.size() > text.size()) return false;
  return CompareListText(text.substr(0, prefix.size()), prefix) == 0;
}

// Needs at least one block. With starts 0, 300, 500 and index 300, upper_bound stops at position
// 2, so the block is 1 and the offset 0.
void ListBoxItems::Locate(size_t index, size_t* pBlock, size_t* pOffset) const {
  auto it = std::upper_bound(m_blockStarts.begin(), m_blockStarts.end(), index);
  size_t nBlock = static_cast<size_t>(it - m_blockStarts.begin()) - 1;
  *pBlock = nBlock;
  *pOffset = index - m_blockStarts[nBlock];
}

ListItem& ListBoxItems::At(size_t index) {
  size_t nBlock = 0, offset = 0;
  Locate(index, &nBlock, &offset);
  return m_blocks[nBlock][offset];
}

const ListItem& ListBoxItems::At(size_t index) const {
  size_t nBlock = 0, offset = 0;
  Locate(index, &nBlock, &offset);
  return m_blocks[nBlock][offset];
}

void ListBoxItems::Reindex(size_t fromBlock) {
  m_blockStarts.resize(m_blocks.size());
  for (size_t i = fromBlock; i < m_blocks.size(); ++i)
    m_blockStarts[i] = i == 0 ? 0 : m_blockStarts[i - 1] + m_blocks[i - 1].size();
}

void ListBoxItems::Insert(size_t index, ListItem item) {
  if (m_blocks.empty()) {
    m_blocks.emplace_back();
    m_blockStarts.push_back(0);
  }
  size_t nBlock = 0, offset = 0;
  if (index >= m_size) {
    nBlock = m_blocks.size() - 1;
    offset = m_blocks[nBlock].size();
  } else {
    Locate(index, &nBlock, &offset);
  }
  std::vector<ListItem>& block = m_blocks[nBlock];
  block.insert(block.begin() + static_cast<std::ptrdiff_t>(offset), std::move(item));
  ++m_size;
  // Inserting into m_blocks invalidates the reference block, so the tail is moved out and the
  // block cut before that.
  if (block.size() > kBlockSize) {
    std::vector<ListItem> second(std::make_move_iterator(block.begin() + kBlockSize / 2),
                                 std::make_move_iterator(block.end()));
    block.resize(kBlockSize / 2);
    m_blocks.insert(m_blocks.begin() + static_cast<std::ptrdiff_t>(nBlock) + 1, std::move(second));
  }
  Reindex(nBlock);
}

void ListBoxItems::Erase(size_t index) {
  if (index >= m_size) return;
  size_t nBlock = 0, offset = 0;
  Locate(index, &nBlock, &offset);
  std::vector<ListItem>& block = m_blocks[nBlock];
  block.erase(block.begin() + static_cast<std::ptrdiff_t>(offset));
  --m_size;
  // Dropping empty blocks keeps the starts strictly increasing.
  if (block.empty()) m_blocks.erase(m_blocks.begin() + static_cast<std::ptrdiff_t>(nBlock));
  Reindex(nBlock);
}

void ListBoxItems::Clear() {
  m_blocks.clear();
  m_blockStarts.clear();
  m_size = 0;
}

// Needs items already in order; a new text goes after its equals.
size_t ListBoxItems::SortedPosition(const std::string& text) const {
  size_t lo = 0, hi = m_size;
  while (lo < hi) {
    size_t mid = lo + (hi - lo) / 2;
    if (CompareListText(At(mid).text, text) <= 0)
      lo = mid + 1;
    else
      hi = mid;
  }
  return lo;
}

}  // namespace px::controls
