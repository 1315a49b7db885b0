// A region: a set of non-overlapping rectangles (pixman), in the coordinates of whoever uses it.
#pragma once

#include <pixman.h>

#include "platform/graphics/internal/gdi_object.h"

namespace px {

class RegionObject : public GdiObject {
 public:
  RegionObject();
  ~RegionObject() override;
  RegionObject(const RegionObject&) = delete;
  RegionObject& operator=(const RegionObject&) = delete;
  int GetObjectData(int cb, void* pv) const override;  // regions have no record: 0

  pixman_region32_t m_region;
};

inline RegionObject* LookupRegion(HRGN hrgn) { return LookupGdi<RegionObject>(hrgn, HandleType::Region); }

// NULLREGION, SIMPLEREGION or COMPLEXREGION for a pixman region.
int RegionKind(const pixman_region32_t* region);

}  // namespace px
