// Small helpers for pixman regions used inside the window system.
#pragma once

#include <pixman.h>

#include "platform/base/wintypes.h"

namespace px {

// A pixman region that cleans up after itself.
class ScopedRegion {
 public:
  ScopedRegion() { pixman_region32_init(&m_region); }
  explicit ScopedRegion(const RECT& rc);
  ~ScopedRegion() { pixman_region32_fini(&m_region); }
  ScopedRegion(const ScopedRegion&) = delete;
  ScopedRegion& operator=(const ScopedRegion&) = delete;

  pixman_region32_t* get() { return &m_region; }
  const pixman_region32_t* get() const { return &m_region; }
  bool IsEmpty() const { return !pixman_region32_not_empty(const_cast<pixman_region32_t*>(&m_region)); }

 private:
  pixman_region32_t m_region;
};

void RegionSetRect(pixman_region32_t* region, const RECT& rc);
void RegionIntersectRect(pixman_region32_t* region, const RECT& rc);
void RegionSubtractRect(pixman_region32_t* region, const RECT& rc);
void RegionBounds(const pixman_region32_t* region, RECT* prc);
bool RegionContains(const pixman_region32_t* region, int x, int y);
// A new HRGN holding a copy of the region (the caller deletes it).
HRGN MakeHrgn(const pixman_region32_t* region);
// Copies an HRGN into a pixman region; false for a bad handle.
bool CopyFromHrgn(pixman_region32_t* region, HRGN hrgn);

}  // namespace px
