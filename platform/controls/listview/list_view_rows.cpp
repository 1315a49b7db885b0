/*
 * Keeps the rows in an ordered run of blocks, with a Fenwick tree of block sizes that turns an
 * index into a block and offset and back, so that an insert or erase shifts pointers in one block
 * only. Each row stores its block and offset and each block its position; these must be refreshed
 * whenever rows or blocks move, because IndexOf computes from them alone. The item data maps point
 * at the rows themselves, which stay at their addresses through splits and sorts, so they change
 * only when a row enters, leaves or gets another value.
 */
#include "platform/controls/listview/list_view_rows.h"

#include <algorithm>
#include <cstdint>

namespace px::controls {
namespace {

constexpr size_t kBlockRows = 64;  // a block splits when it reaches twice this

// Rows before `from` kept their places, so only the shifted tail is rewritten.
void Renumber(Block& block, size_t from) {
  for (size_t i = from; i < block.rows.size(); ++i) {
    block.rows[i]->pBlock = &block;
    block.rows[i]->offset = i;
  }
}

}  // namespace

// Builds the tree in one pass by adding each finished node to its parent. Block sizes 64, 10 and 5
// give nodes 64, 74 and 5. Needed whenever the block list itself changes, since positions shift; a
// change of size alone goes through AddToTree.
void ListViewRows::RebuildIndex() {
  m_tree.assign(m_blocks.size() + 1, 0);
  for (size_t i = 0; i < m_blocks.size(); ++i) {
    m_blocks[i]->pos = i;
    m_tree[i + 1] += static_cast<long>(m_blocks[i]->rows.size());
    size_t parent = (i + 1) + ((i + 1) & (~(i + 1) + 1));
    if (parent < m_tree.size()) m_tree[parent] += m_tree[i + 1];
  }
}

void ListViewRows::AddToTree(size_t blockPos, long delta) {
  // i & (~i + 1) is the lowest set bit of i; adding it climbs to the next node that covers this
  // block.
  for (size_t i = blockPos + 1; i < m_tree.size(); i += i & (~i + 1)) m_tree[i] += delta;
}

size_t ListViewRows::Prefix(size_t blockPos) const {
  long sum = 0;
  for (size_t i = blockPos; i > 0; i -= i & (~i + 1)) sum += m_tree[i];
  return static_cast<size_t>(sum);
}

size_t ListViewRows::BlockFor(size_t index, size_t* pOffset) const {
  // The end position belongs to the last block, so appending extends that block. There must be at
  // least one block.
  if (index >= m_size) {
    *pOffset = m_blocks.back()->rows.size();
    return m_blocks.size() - 1;
  }
  // Fenwick descent: the last block whose prefix is <= index.
  size_t pos = 0;
  size_t remaining = index;
  size_t step = 1;
  while (step * 2 < m_tree.size()) step *= 2;
  for (; step > 0; step /= 2) {
    size_t next = pos + step;
    // With <=, an index on a border falls into the later block: with a first block of 64 rows,
    // index 64 gives block 1, offset 0.
    if (next < m_tree.size() && static_cast<size_t>(m_tree[next]) <= remaining) {
      pos = next;
      remaining -= static_cast<size_t>(m_tree[next]);
    }
  }
  *pOffset = remaining;
  return pos;  // 0-based block position
}

ListRow& ListViewRows::At(size_t index) {
  size_t offset;
  size_t blockPos = BlockFor(index, &offset);
  return *m_blocks[blockPos]->rows[offset];
}

void ListViewRows::Insert(size_t index, std::unique_ptr<ListRow> pRow) {
  index = std::min(index, m_size);
  // BlockFor needs a block to point at, and the tree a node to count in.
  if (m_blocks.empty()) {
    m_blocks.push_back(std::make_unique<Block>());
    RebuildIndex();
  }
  size_t offset;
  size_t blockPos = BlockFor(index, &offset);
  Block& block = *m_blocks[blockPos];
  pRow->pBlock = &block;
  Index(*pRow);
  block.rows.insert(block.rows.begin() + static_cast<long>(offset), std::move(pRow));
  Renumber(block, offset);
  ++m_size;
  if (block.rows.size() < 2 * kBlockRows) {
    AddToTree(blockPos, 1);
    return;
  }
  // At 128 rows the block splits into two of 64. The first half keeps its offsets; the moved half
  // needs new block pointers. RebuildIndex recounts everything, so the new row is not added to the
  // tree separately.
  auto pSecond = std::make_unique<Block>();
  auto middle = block.rows.begin() + static_cast<long>(kBlockRows);
  std::move(middle, block.rows.end(), std::back_inserter(pSecond->rows));
  block.rows.erase(middle, block.rows.end());
  Renumber(*pSecond, 0);
  m_blocks.insert(m_blocks.begin() + static_cast<long>(blockPos) + 1, std::move(pSecond));
  RebuildIndex();
}

void ListViewRows::Index(ListRow& row) {
  if (m_byParam.Insert(row.lParam, &row)) return;
  std::vector<ListRow*>& shared = m_sharedParam[row.lParam];
  row.sharedPlace = shared.size();
  shared.push_back(&row);
}

void ListViewRows::Unindex(const ListRow& row) {
  auto it = m_sharedParam.find(row.lParam);
  if (m_byParam.Find(row.lParam) == &row) {
    // Another row with the same value, if any, takes its place.
    if (it == m_sharedParam.end()) {
      m_byParam.Erase(row.lParam);
      return;
    }
    // The promoted row is the last of the shared ones, so the pop below takes it off that list and
    // no other place changes.
    m_byParam.Replace(row.lParam, it->second.back());
  } else {
    // The last of the shared rows moves into its place.
    ListRow* pLast = it->second.back();
    it->second[row.sharedPlace] = pLast;
    pLast->sharedPlace = row.sharedPlace;
  }
  it->second.pop_back();
  // An entry here always has at least one row, which lets the test above read a missing entry as a
  // value held once.
  if (it->second.empty()) m_sharedParam.erase(it);
}

std::unique_ptr<ListRow> ListViewRows::Erase(size_t index) {
  size_t offset;
  size_t blockPos = BlockFor(index, &offset);
  Block& block = *m_blocks[blockPos];
  std::unique_ptr<ListRow> pRow = std::move(block.rows[offset]);
  block.rows.erase(block.rows.begin() + static_cast<long>(offset));
  Renumber(block, offset);
  Unindex(*pRow);
  pRow->pBlock = nullptr;
  --m_size;
  // The last block stays even when empty; only further blocks are removed, so no empty block sits
  // among others.
  if (block.rows.empty() && m_blocks.size() > 1) {
    m_blocks.erase(m_blocks.begin() + static_cast<long>(blockPos));
    RebuildIndex();
  } else {
    AddToTree(blockPos, -1);
  }
  return pRow;
}

void ListViewRows::Clear() {
  m_blocks.clear();
  m_tree.clear();
  // Both maps hold plain pointers to the rows just freed, so they must be emptied with them.
  m_byParam.Clear();
  m_sharedParam.clear();
  m_size = 0;
}

size_t ListViewRows::IndexOf(const ListRow& row) const {
  return Prefix(row.pBlock->pos) + row.offset;
}

size_t ListViewRows::FindParam(LPARAM lParam, size_t from, bool bWrap) const {
  const ListRow* pFirst = m_byParam.Find(lParam);
  if (!pFirst) return SIZE_MAX;
  auto it = m_sharedParam.find(lParam);
  // Many rows of one value (item data nobody set, say) lie close together: reading the rows
  // in order from `from` finds the next one sooner than placing every one of them.
  constexpr size_t kPlaceAtMost = 16;
  if (it != m_sharedParam.end() && it->second.size() >= kPlaceAtMost) {
    const size_t found = ScanForParam(lParam, from, m_size);
    return found != SIZE_MAX || !bWrap ? found : ScanForParam(lParam, 0, std::min(from, m_size));
  }
  size_t after = SIZE_MAX, before = SIZE_MAX;  // the first at or after from, the first before it
  // With matches at 3, 12 and 20 and from = 10, after ends as 12 and before as 3. With from = 25
  // only before is set, and it counts only when wrapping.
  auto consider = [&](const ListRow& row) {
    const size_t index = IndexOf(row);
    size_t& best = index >= from ? after : before;
    best = std::min(best, index);
  };
  consider(*pFirst);
  if (it != m_sharedParam.end())
    for (const ListRow* pRow : it->second) consider(*pRow);
  return after != SIZE_MAX || !bWrap ? after : before;
}

size_t ListViewRows::ScanForParam(LPARAM lParam, size_t from, size_t to) const {
  if (from >= to) return SIZE_MAX;
  size_t offset;
  size_t index = from;
  for (size_t blockPos = BlockFor(from, &offset); blockPos < m_blocks.size() && index < to; ++blockPos, offset = 0) {
    const auto& rows = m_blocks[blockPos]->rows;
    for (; offset < rows.size() && index < to; ++offset, ++index)
      if (rows[offset]->lParam == lParam) return index;
  }
  return SIZE_MAX;
}

void ListViewRows::SetParam(ListRow& row, LPARAM lParam) {
  if (row.lParam == lParam) return;
  // The row must leave under its old value, as that is the key it is filed by.
  Unindex(row);
  row.lParam = lParam;
  Index(row);
}

// While sorting, the blocks hold only null pointers, so `less` must not look rows up through this
// list. Equal rows keep their order. Blocks are refilled to 64 rows, half the split size, which
// leaves room for inserts.
void ListViewRows::Sort(const std::function<bool(const ListRow&, const ListRow&)>& less) {
  std::vector<std::unique_ptr<ListRow>> all;
  all.reserve(m_size);
  for (auto& pBlock : m_blocks)
    for (auto& pRow : pBlock->rows) all.push_back(std::move(pRow));
  std::stable_sort(all.begin(), all.end(), [&](const auto& a, const auto& b) { return less(*a, *b); });
  m_blocks.clear();
  for (size_t i = 0; i < all.size(); i += kBlockRows) {
    auto pBlock = std::make_unique<Block>();
    for (size_t j = i; j < std::min(all.size(), i + kBlockRows); ++j) pBlock->rows.push_back(std::move(all[j]));
    Renumber(*pBlock, 0);
    m_blocks.push_back(std::move(pBlock));
  }
  RebuildIndex();
}

}  // namespace px::controls
