// A region object (HRGN): a region value kept in the handle table, in the coordinates of
// whoever uses it.
#pragma once

#include "platform/graphics/internal/gdi_object.h"
#include "platform/graphics/region/region.h"

namespace px {

class RegionObject : public GdiObject {
 public:
  int GetObjectData(int cb, void* pv) const override;  // regions have no record: 0

  Region m_region;
};

inline RegionObject* LookupRegion(HRGN hrgn) { return LookupGdi<RegionObject>(hrgn, HandleType::Region); }

}  // namespace px
