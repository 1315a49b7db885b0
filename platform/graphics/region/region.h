// A set of pixels kept as non-overlapping rectangles, in the coordinates of whoever holds it:
// the value behind region objects, DC clipping, and the window system's update and visible
// regions. Coordinates stay within kPxCoordMin..kPxCoordMax: rectangles are clamped to that
// range when they come in and offsets drop what they would push beyond it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <span>

#include "platform/base/wintypes.h"

namespace px {

class Region {
 public:
  Region();
  // Empty unless right > left and bottom > top.
  explicit Region(const RECT& rc);
  // The union of the rectangles (they may overlap; empty ones add nothing).
  static Region FromRects(std::span<const RECT> rects);

  Region(const Region& other);
  Region(Region&& other) noexcept;  // leaves other empty
  Region& operator=(const Region& other);
  Region& operator=(Region&& other) noexcept;
  ~Region();

  bool IsEmpty() const;
  // The smallest rectangle around the region; all zero when empty.
  RECT Bounds() const;
  size_t RectCount() const;
  bool Contains(int x, int y) const;
  // Some pixel of the rectangle lies in the region.
  bool Overlaps(const RECT& rc) const;
  // Same pixels (empty regions are all equal).
  friend bool operator==(const Region& a, const Region& b);

  void Clear();
  void SetRect(const RECT& rc);
  // Each operation returns false when memory ran out; the region is then empty.
  bool Union(const Region& other);
  bool Intersect(const Region& other);
  bool Subtract(const Region& other);
  bool Xor(const Region& other);
  bool UnionRect(const RECT& rc) { return Union(Region(rc)); }
  bool IntersectRect(const RECT& rc);
  bool SubtractRect(const RECT& rc) { return Subtract(Region(rc)); }
  void Offset(int dx, int dy);

  // The rectangles, sorted top to bottom, then left to right.
  class RectIterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = RECT;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = RECT;

    RectIterator() = default;
    RECT operator*() const {
      RECT rc;
      std::memcpy(&rc, m_pBox, sizeof rc);
      return rc;
    }
    RectIterator& operator++() {
      m_pBox += kBoxBytes;
      return *this;
    }
    RectIterator operator++(int) {
      RectIterator before = *this;
      ++*this;
      return before;
    }
    friend bool operator==(const RectIterator& a, const RectIterator& b) { return a.m_pBox == b.m_pBox; }

   private:
    friend class Region;
    explicit RectIterator(const unsigned char* pBox) : m_pBox(pBox) {}
    const unsigned char* m_pBox = nullptr;
  };
  RectIterator begin() const;
  RectIterator end() const;

 private:
  static constexpr size_t kBoxBytes = 4 * sizeof(int32_t);  // four 32-bit edges, the layout of RECT
  static constexpr size_t kStorageBytes = kBoxBytes + sizeof(void*);
  void* Raw();
  const void* Raw() const;

  alignas(void*) unsigned char m_storage[kStorageBytes];
};

}  // namespace px
