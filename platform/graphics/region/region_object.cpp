#include "platform/graphics/internal/region_object.h"

namespace px {

RegionObject::RegionObject() { pixman_region32_init(&m_region); }

RegionObject::~RegionObject() { pixman_region32_fini(&m_region); }

int RegionObject::GetObjectData(int, void*) const { return 0; }

int RegionKind(const pixman_region32_t* region) {
  // pixman's accessors take non-const pointers although they only read.
  auto* mutableRegion = const_cast<pixman_region32_t*>(region);
  if (!pixman_region32_not_empty(mutableRegion)) return NULLREGION;
  return pixman_region32_n_rects(mutableRegion) == 1 ? SIMPLEREGION : COMPLEXREGION;
}

}  // namespace px
