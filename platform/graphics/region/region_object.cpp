/*
 * Moves regions between plain values and the objects behind HRGN handles, and maps the combine
 * modes to Region's operations. Regions are copied in both directions, so a later change to the
 * caller's value does not show in the object, nor the other way round.
 */
#include "platform/graphics/internal/region_object.h"

#include <memory>

#include "platform/graphics/gdi.h"
#include "platform/graphics/region/region_handle.h"

namespace px {

int RegionObject::GetObjectData(int, void*) const { return 0; }

int RegionKind(const Region& region) {
  // Tested first because a count of zero would otherwise fall through to COMPLEXREGION.
  if (region.IsEmpty()) return NULLREGION;
  return region.RectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

bool CombineRegion(Region* pRegion, const Region& other, int mode) {
  switch (mode) {
    case RGN_AND: return pRegion->Intersect(other);
    case RGN_OR: return pRegion->Union(other);
    case RGN_DIFF: return pRegion->Subtract(other);
    case RGN_XOR: return pRegion->Xor(other);
    case RGN_COPY: *pRegion = other; return true;
    default: return false;
  }
}

HRGN MakeHrgn(const Region& region) {
  auto object = std::make_unique<RegionObject>();
  object->m_region = region;
  uintptr_t handle = RegisterGdiObject(HandleType::Region, object.get());
  if (handle == 0) return nullptr;
  // The pointer owns the object until registration has succeeded, so a failure above deletes it;
  // from here on the handle stands for it.
  object.release();
  return ToHandle<HRGN>(handle);
}

bool CopyFromHrgn(HRGN hrgn, Region* pOut) {
  const RegionObject* object = LookupRegion(hrgn);
  if (!object) return false;
  *pOut = object->m_region;
  return true;
}

int SetHrgn(HRGN hrgn, const Region& region) {
  RegionObject* object = LookupRegion(hrgn);
  if (!object) return ERROR;
  object->m_region = region;
  return RegionKind(object->m_region);
}

}  // namespace px
