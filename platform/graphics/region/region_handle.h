// Between region values and region objects (HRGN), for the parts of the platform that keep
// regions as values and hand them to callers as handles.
#pragma once

#include "platform/graphics/gdi_types.h"
#include "platform/graphics/region/region.h"

namespace px {

// NULLREGION, SIMPLEREGION or COMPLEXREGION.
int RegionKind(const Region& region);
// Combines other into the region by RGN_AND, RGN_OR, RGN_DIFF, RGN_XOR or RGN_COPY; false
// for another mode (the region unchanged) or when memory ran out.
bool CombineRegion(Region* pRegion, const Region& other, int mode);
// A new region object holding a copy of the region (the caller deletes it); null on failure.
HRGN MakeHrgn(const Region& region);
// The region of an object; false for a bad handle.
bool CopyFromHrgn(HRGN hrgn, Region* pOut);
// Replaces the object's region; the kind of the new region, or ERROR for a bad handle.
int SetHrgn(HRGN hrgn, const Region& region);

}  // namespace px
