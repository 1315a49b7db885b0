#include "platform/graphics/internal/color_table.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>

namespace px {

namespace {

// Versions are unique across all tables so that a (table, version) pair can key a cache.
unsigned NextVersion() {
  static std::atomic<unsigned> s_version{1};
  return s_version.fetch_add(1, std::memory_order_relaxed);
}

inline int Channel(uint32_t rgb, int shift) { return int((rgb >> shift) & 0xFF); }

inline int Distance(uint32_t a, uint32_t b) {
  int dr = Channel(a, 16) - Channel(b, 16);
  int dg = Channel(a, 8) - Channel(b, 8);
  int db = Channel(a, 0) - Channel(b, 0);
  return dr * dr + dg * dg + db * db;
}

// Squared distance from v to the nearest and the farthest point of [lo, lo + 3].
inline int MinSpan(int v, int lo) {
  int hi = lo + 3;
  int d = v < lo ? lo - v : (v > hi ? v - hi : 0);
  return d * d;
}
inline int MaxSpan(int v, int lo) {
  int d = std::max(std::abs(v - lo), std::abs(v - (lo + 3)));
  return d * d;
}

}  // namespace

NearestColorMap::NearestColorMap(std::vector<uint32_t> colors) : m_colors(std::move(colors)), m_cells(kCellCount, 0) {
  if (m_colors.empty()) m_colors.push_back(0);
  if (m_colors.size() > 256) m_colors.resize(256);
  for (uint32_t& c : m_colors) c &= 0xFFFFFF;
  // Free entries hold black, except in black's own bucket, where they hold color 1.
  for (size_t e = 0; e < m_exact.size(); ++e) m_exact[e] = (e / 2 == ExactBucket(0) ? 1u : 0u) << 8;
  std::array<uint8_t, kExactBuckets> used{};  // entries taken per bucket
  for (size_t i = 0; i < m_colors.size(); ++i) {
    const uint32_t rgb = m_colors[i], bucket = ExactBucket(rgb);
    uint32_t* entries = &m_exact[2 * bucket];
    const bool known = (used[bucket] > 0 && entries[0] >> 8 == rgb) || (used[bucket] > 1 && entries[1] >> 8 == rgb);
    if (known || used[bucket] == 2) continue;  // the first index of a color wins
    entries[used[bucket]++] = rgb << 8 | uint32_t(i);
  }
}

void NearestColorMap::LookupRow(const uint32_t* __restrict src, uint8_t* __restrict dst, size_t n) const {
  // Runs of one color (flat backgrounds) are looked up once.
  uint32_t lastRgb = 0xFFFFFFFFu;
  uint8_t lastIndex = 0;
  for (size_t i = 0; i < n; ++i) {
    const uint32_t rgb = src[i] & 0xFFFFFF;
    if (rgb != lastRgb) lastRgb = rgb, lastIndex = Lookup(rgb);
    dst[i] = lastIndex;
  }
}

uint8_t NearestColorMap::Search(const uint32_t* colors, size_t count, uint32_t rgb) {
  int best = 0x7FFFFFFF;
  size_t bestIndex = 0;
  for (size_t i = 0; i < count; ++i) {
    int d = Distance(colors[i], rgb);
    if (d < best) {
      best = d;
      bestIndex = i;
      if (d == 0) break;
    }
  }
  return static_cast<uint8_t>(bestIndex);
}

void NearestColorMap::FillCell(uint32_t cell) const {
  int r0 = int((cell >> 12) & 63) << 2, g0 = int((cell >> 6) & 63) << 2, b0 = int(cell & 63) << 2;
  // Any entry whose nearest possible distance exceeds the smallest farthest distance can never
  // be (or tie) the nearest for a color of this cell.
  int bound = 0x7FFFFFFF;
  for (uint32_t c : m_colors) {
    int far = MaxSpan(Channel(c, 16), r0) + MaxSpan(Channel(c, 8), g0) + MaxSpan(Channel(c, 0), b0);
    bound = std::min(bound, far);
  }
  uint32_t candidates[256];
  uint32_t n = 0;
  for (size_t i = 0; i < m_colors.size(); ++i) {
    uint32_t c = m_colors[i];
    int near = MinSpan(Channel(c, 16), r0) + MinSpan(Channel(c, 8), g0) + MinSpan(Channel(c, 0), b0);
    if (near <= bound) candidates[n++] = (uint32_t(i) << 24) | c;
  }
  if (n == 1) {
    m_cells[cell] = (candidates[0] >> 24) + 1;
    return;
  }
  m_cells[cell] = kListFlag | uint32_t(m_lists.size());
  m_lists.push_back(n);
  m_lists.insert(m_lists.end(), candidates, candidates + n);
}

uint8_t NearestColorMap::LookupSlow(uint32_t cell, uint32_t rgb) const {
  if (m_cells[cell] == 0) {
    FillCell(cell);
    if (m_cells[cell] - 1 < 256) return static_cast<uint8_t>(m_cells[cell] - 1);
  }
  // Colors of a list cell are searched once: screens and pictures repeat their colors.
  uint32_t slot = (rgb * 2654435761u) >> (32 - kMemoBits);
  if (m_memoKeys[slot] == rgb + 1) return m_memoValues[slot];
  const uint32_t* list = m_lists.data() + (m_cells[cell] & ~kListFlag);
  uint32_t n = list[0];
  int best = 0x7FFFFFFF;
  uint32_t bestEntry = list[1];
  for (uint32_t i = 1; i <= n; ++i) {
    int d = Distance(list[i], rgb);
    if (d < best) {  // candidates are in index order, so the first of equals wins
      best = d;
      bestEntry = list[i];
    }
  }
  m_memoKeys[slot] = rgb + 1;
  m_memoValues[slot] = static_cast<uint8_t>(bestEntry >> 24);
  return m_memoValues[slot];
}

ColorTable::ColorTable(std::vector<RGBQUAD> entries) : m_entries(std::move(entries)), m_version(NextVersion()) {
  if (m_entries.size() > 256) m_entries.resize(256);
}

void ColorTable::Touch() { m_version = NextVersion(); }

size_t ColorTable::Set(size_t start, size_t count, const RGBQUAD* colors) {
  if (!colors || start >= m_entries.size()) return 0;
  count = std::min(count, m_entries.size() - start);
  bool changed = false;
  for (size_t i = 0; i < count; ++i) {
    RGBQUAD q = colors[i];
    RGBQUAD& e = m_entries[start + i];
    if (std::memcmp(&e, &q, sizeof q) != 0) changed = true;
    e = q;
  }
  if (changed) Touch();
  return count;
}

void ColorTable::Resize(size_t count) {
  count = std::min<size_t>(count, 256);
  if (count == m_entries.size()) return;
  m_entries.resize(count, RGBQUAD{0, 0, 0, 0});
  Touch();
}

uint32_t ColorTable::Rgb(size_t i) const { return i < m_entries.size() ? QuadToRgb(m_entries[i]) : 0; }

namespace {

// Maps are shared by every table with the same colors: bitmaps made per call on one palette
// (captures, compositions) then find their map already filled instead of starting empty.
// The few most recently used maps are kept.
std::shared_ptr<const NearestColorMap> SharedNearestMap(std::vector<uint32_t> colors) {
  constexpr size_t kKept = 8;
  static std::vector<std::pair<std::vector<uint32_t>, std::shared_ptr<const NearestColorMap>>> s_recent;
  for (size_t i = 0; i < s_recent.size(); ++i) {
    if (s_recent[i].first == colors) {
      std::rotate(s_recent.begin(), s_recent.begin() + long(i), s_recent.begin() + long(i) + 1);
      return s_recent.front().second;
    }
  }
  auto map = std::make_shared<const NearestColorMap>(colors);
  s_recent.insert(s_recent.begin(), {std::move(colors), map});
  if (s_recent.size() > kKept) s_recent.pop_back();
  return map;
}

}  // namespace

const NearestColorMap& ColorTable::NearestMap() const {
  if (!m_nearest || m_nearestVersion != m_version) {
    std::vector<uint32_t> colors(m_entries.size());
    for (size_t i = 0; i < m_entries.size(); ++i) colors[i] = QuadToRgb(m_entries[i]);
    m_nearest = SharedNearestMap(std::move(colors));
    m_nearestVersion = m_version;
  }
  return *m_nearest;
}

uint8_t ColorTable::Nearest(uint32_t rgb) const { return NearestMap().Lookup(rgb & 0xFFFFFF); }

bool ColorTable::SameColors(const ColorTable& other) const {
  if (&other == this) return true;
  if (other.m_entries.size() != m_entries.size()) return false;
  for (size_t i = 0; i < m_entries.size(); ++i) {
    if (QuadToRgb(m_entries[i]) != QuadToRgb(other.m_entries[i])) return false;
  }
  return true;
}

}  // namespace px
