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

}  // namespace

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
  if (m_comparedVersion == m_version && m_comparedOtherVersion == other.m_version) return m_bComparedSame;
  m_comparedVersion = m_version;
  m_comparedOtherVersion = other.m_version;
  m_bComparedSame = CompareColors(other);
  return m_bComparedSame;
}

bool ColorTable::CompareColors(const ColorTable& other) const {
  // Mostly the entries are equal byte for byte; otherwise the fourth bytes may differ.
  if (std::memcmp(other.m_entries.data(), m_entries.data(), m_entries.size() * sizeof(RGBQUAD)) == 0) return true;
  for (size_t i = 0; i < m_entries.size(); ++i) {
    if (QuadToRgb(m_entries[i]) != QuadToRgb(other.m_entries[i])) return false;
  }
  return true;
}

}  // namespace px
