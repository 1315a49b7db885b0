// A copyable owner of a pixman region (DC clip regions are saved and restored by value).
#pragma once

#include <pixman.h>

#include "platform/base/wintypes.h"

namespace px {

// Holds a pixman region by value: a constructor initialises it, copies duplicate its rectangles so
// no two objects share storage, and the destructor releases it. Translate and IntersectRect change
// the region in place, and Get lends a pointer that is good only while the object lives.
class PixelRegion {
 public:
  PixelRegion() { pixman_region32_init(&m_region); }
  explicit PixelRegion(const RECT& rc) {
    // An empty or inverted rectangle gives an empty region; cast to unsigned, a negative width
    // would turn into a huge one.
    if (rc.right > rc.left && rc.bottom > rc.top)
      pixman_region32_init_rect(&m_region, rc.left, rc.top, unsigned(rc.right - rc.left), unsigned(rc.bottom - rc.top));
    else
      pixman_region32_init(&m_region);
  }
  PixelRegion(const PixelRegion& other) {
    // The copy reuses or frees what the target already holds, so the target must be initialised
    // first.
    pixman_region32_init(&m_region);
    pixman_region32_copy(&m_region, const_cast<pixman_region32_t*>(&other.m_region));
  }
  PixelRegion& operator=(const PixelRegion& other) {
    if (this != &other) pixman_region32_copy(&m_region, const_cast<pixman_region32_t*>(&other.m_region));
    return *this;
  }
  ~PixelRegion() { pixman_region32_fini(&m_region); }

  pixman_region32_t* Get() { return &m_region; }
  const pixman_region32_t* Get() const { return &m_region; }
  bool Empty() const { return !pixman_region32_not_empty(const_cast<pixman_region32_t*>(&m_region)); }
  void Translate(int dx, int dy) { pixman_region32_translate(&m_region, dx, dy); }
  void IntersectRect(const RECT& rc) {
    if (rc.right <= rc.left || rc.bottom <= rc.top) {
      pixman_region32_clear(&m_region);
      return;
    }
    pixman_region32_intersect_rect(&m_region, &m_region, rc.left, rc.top, unsigned(rc.right - rc.left),
                                   unsigned(rc.bottom - rc.top));
  }
  RECT Bounds() const {
    const pixman_box32_t* b = pixman_region32_extents(const_cast<pixman_region32_t*>(&m_region));
    return RECT{b->x1, b->y1, b->x2, b->y2};
  }

 private:
  pixman_region32_t m_region;
};

}  // namespace px
