/*
 * Keeps a set of pixels in a pixman 32-bit region that is built in place inside the object's byte
 * storage, so the header needs no pixman include. Rectangles coming in are clamped to the
 * coordinate range before pixman sees them. From the end of a constructor until the destructor the
 * storage holds an initialised pixman region. The set operations use that region as both source
 * and destination, and a failed one is turned into an empty region that stays usable.
 */
#include "platform/graphics/region/region.h"

#include <pixman.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <utility>
#include <vector>

#include "platform/base/coord_limits.h"

namespace px {

// The header sizes the storage as one box plus one pointer without knowing pixman's type, so the
// build stops here if the real type needs more room or stricter alignment.
static_assert(sizeof(pixman_region32_t) <= sizeof(Region) && alignof(pixman_region32_t) <= alignof(Region));
// RectIterator copies a pixman box byte for byte into a RECT, which works only while both have the
// same size and the same order of edges.
static_assert(sizeof(pixman_box32_t) == 4 * sizeof(int32_t) && sizeof(RECT) == sizeof(pixman_box32_t));
static_assert(offsetof(pixman_box32_t, x1) == offsetof(RECT, left) && offsetof(pixman_box32_t, y1) == offsetof(RECT, top) &&
              offsetof(pixman_box32_t, x2) == offsetof(RECT, right) &&
              offsetof(pixman_box32_t, y2) == offsetof(RECT, bottom));

namespace {

// pixman's accessors take non-const pointers although many only read.
pixman_region32_t* Pix(const void* raw) { return static_cast<pixman_region32_t*>(const_cast<void*>(raw)); }

// The rectangle clamped into the coordinate range; false when nothing of it is left.
bool ClampedBox(const RECT& rc, pixman_box32_t* pBox) {
  *pBox = pixman_box32_t{PxClampCoord(rc.left), PxClampCoord(rc.top), PxClampCoord(rc.right), PxClampCoord(rc.bottom)};
  // Clamping can flatten a rectangle: one lying wholly to the right of the range gets kPxCoordMax
  // for both x edges and counts as empty.
  return pBox->x2 > pBox->x1 && pBox->y2 > pBox->y1;
}

// The box must be one that ClampedBox accepted: reversed edges would become a huge unsigned width
// or height.
void InitBox(pixman_region32_t* region, const pixman_box32_t& box) {
  pixman_region32_init_rect(region, box.x1, box.y1, unsigned(box.x2 - box.x1), unsigned(box.y2 - box.y1));
}

// A failed pixman operation leaves a marked region behind; it becomes a plain empty one.
bool Checked(pixman_region32_t* region, pixman_bool_t ok) {
  if (ok) return true;
  // Pixman operations fail again when an input is marked as broken, so the region is initialised
  // afresh and not left in that state.
  pixman_region32_fini(region);
  pixman_region32_init(region);
  return false;
}

}  // namespace

// Valid only once a constructor has placed the pixman object; launder turns the address of the
// byte array into a pointer to that object.
void* Region::Raw() { return std::launder(reinterpret_cast<pixman_region32_t*>(m_storage)); }

const void* Region::Raw() const { return std::launder(reinterpret_cast<const pixman_region32_t*>(m_storage)); }

Region::Region() { pixman_region32_init(new (m_storage) pixman_region32_t); }

Region::Region(const RECT& rc) {
  auto* region = new (m_storage) pixman_region32_t;
  pixman_box32_t box;
  if (ClampedBox(rc, &box)) InitBox(region, box);
  else pixman_region32_init(region);
}

Region Region::FromRects(std::span<const RECT> rects) {
  std::vector<pixman_box32_t> boxes;
  boxes.reserve(rects.size());
  for (const RECT& rc : rects) {
    pixman_box32_t box;
    if (ClampedBox(rc, &box)) boxes.push_back(box);
  }
  Region result;
  if (boxes.empty()) return result;
  pixman_region32_t* region = Pix(result.Raw());
  // The default constructor has already initialised this storage and init_rects initialises it a
  // second time, so the first value is finished beforehand.
  pixman_region32_fini(region);
  if (!pixman_region32_init_rects(region, boxes.data(), int(boxes.size()))) Checked(region, false);
  return result;
}

Region::Region(const Region& other) {
  auto* region = new (m_storage) pixman_region32_t;
  pixman_region32_init(region);
  // The copy needs an initialised destination, hence the init above. When memory runs out the new
  // region is simply empty.
  Checked(region, pixman_region32_copy(region, Pix(other.Raw())));
}

// A pixman region is a box and a pointer to its rectangles (or to shared empty data): it
// moves by copying those bytes and leaving the source empty.
Region::Region(Region&& other) noexcept {
  new (m_storage) pixman_region32_t(*Pix(other.Raw()));
  // No fini here: the rectangle list now belongs to the new object, and freeing it through the
  // source would leave this one with a dangling pointer.
  pixman_region32_init(Pix(other.Raw()));
}

Region& Region::operator=(const Region& other) {
  if (this != &other) Checked(Pix(Raw()), pixman_region32_copy(Pix(Raw()), Pix(other.Raw())));
  return *this;
}

Region& Region::operator=(Region&& other) noexcept {
  // Without this test a self-move would free its own rectangles and end up empty.
  if (this != &other) {
    // The assignment below overwrites the only pointer to the old rectangles, so they are freed
    // first.
    pixman_region32_fini(Pix(Raw()));
    *Pix(Raw()) = *Pix(other.Raw());
    pixman_region32_init(Pix(other.Raw()));
  }
  return *this;
}

Region::~Region() { pixman_region32_fini(Pix(Raw())); }

bool Region::IsEmpty() const { return !pixman_region32_not_empty(Pix(Raw())); }

RECT Region::Bounds() const {
  // An empty region can still carry extents from earlier operations, so zeros are returned
  // explicitly.
  if (IsEmpty()) return RECT{0, 0, 0, 0};
  const pixman_box32_t* box = pixman_region32_extents(Pix(Raw()));
  return RECT{box->x1, box->y1, box->x2, box->y2};
}

size_t Region::RectCount() const { return size_t(pixman_region32_n_rects(Pix(Raw()))); }

bool Region::Contains(int x, int y) const { return pixman_region32_contains_point(Pix(Raw()), x, y, nullptr) != 0; }

bool Region::Overlaps(const RECT& rc) const {
  pixman_box32_t box;
  if (!ClampedBox(rc, &box)) return false;
  // The answer is out, in or partly in; the last two both mean that some pixel is shared.
  return pixman_region32_contains_rectangle(Pix(Raw()), &box) != PIXMAN_REGION_OUT;
}

bool operator==(const Region& a, const Region& b) {
  bool bEmptyA = a.IsEmpty(), bEmptyB = b.IsEmpty();
  if (bEmptyA || bEmptyB) return bEmptyA == bEmptyB;  // empty regions may keep different extents
  return pixman_region32_equal(Pix(a.Raw()), Pix(b.Raw())) != 0;
}

void Region::Clear() { pixman_region32_clear(Pix(Raw())); }

void Region::SetRect(const RECT& rc) { *this = Region(rc); }

bool Region::Union(const Region& other) {
  return Checked(Pix(Raw()), pixman_region32_union(Pix(Raw()), Pix(Raw()), Pix(other.Raw())));
}

bool Region::Intersect(const Region& other) {
  return Checked(Pix(Raw()), pixman_region32_intersect(Pix(Raw()), Pix(Raw()), Pix(other.Raw())));
}

bool Region::Subtract(const Region& other) {
  return Checked(Pix(Raw()), pixman_region32_subtract(Pix(Raw()), Pix(Raw()), Pix(other.Raw())));
}

bool Region::Xor(const Region& other) {
  // (a - b) | (b - a), from copies because other may be this region.
  Region otherOnly = other;
  // The first subtraction must run while this region still has its old value. If other is this
  // region, both differences are empty and so is the result.
  if (!otherOnly.Subtract(*this) || !Subtract(other)) {
    // A failure in otherOnly leaves this region untouched; clearing it keeps the rule that false
    // means empty.
    Clear();
    return false;
  }
  return Union(otherOnly);
}

bool Region::IntersectRect(const RECT& rc) {
  pixman_box32_t box;
  if (!ClampedBox(rc, &box)) {
    // Nothing of the rectangle lies in the range, so the intersection is empty, which is a success
    // and not a failure.
    Clear();
    return true;
  }
  return Checked(Pix(Raw()), pixman_region32_intersect_rect(Pix(Raw()), Pix(Raw()), box.x1, box.y1,
                                                            unsigned(box.x2 - box.x1), unsigned(box.y2 - box.y1)));
}

void Region::Offset(int dx, int dy) {
  // Every coordinate lies within the range, so an offset larger than the range's width moves
  // everything out; smaller ones keep pixman's sums within 32 bits.
  if (IsEmpty()) return;
  constexpr long long kSpan = 2LL * kPxCoordMax;
  // Widened before taking the absolute value, because that of INT_MIN does not fit in an int.
  if (std::abs(static_cast<long long>(dx)) > kSpan || std::abs(static_cast<long long>(dy)) > kSpan) {
    Clear();
    return;
  }
  const pixman_box32_t* box = pixman_region32_extents(Pix(Raw()));
  // Decided before the translation, since box points at the region's own extents and they move
  // with it. With x2 at kPxCoordMax - 10 and dx = 25, the right edge would pass the limit by 15,
  // and the final intersection cuts that strip off.
  bool bLeavesRange = static_cast<long long>(box->x1) + dx < kPxCoordMin ||
                      static_cast<long long>(box->x2) + dx > kPxCoordMax ||
                      static_cast<long long>(box->y1) + dy < kPxCoordMin ||
                      static_cast<long long>(box->y2) + dy > kPxCoordMax;
  pixman_region32_translate(Pix(Raw()), dx, dy);
  if (bLeavesRange) IntersectRect(RECT{kPxCoordMin, kPxCoordMin, kPxCoordMax, kPxCoordMax});
}

Region::RectIterator Region::begin() const {
  int n = 0;
  // The pointer leads into the region's own data, so changing or destroying the region invalidates
  // its iterators.
  const pixman_box32_t* boxes = pixman_region32_rectangles(Pix(Raw()), &n);
  return RectIterator(reinterpret_cast<const unsigned char*>(boxes));
}

Region::RectIterator Region::end() const {
  int n = 0;
  const pixman_box32_t* boxes = pixman_region32_rectangles(Pix(Raw()), &n);
  // An empty region gives n = 0, which makes end equal to begin.
  return RectIterator(reinterpret_cast<const unsigned char*>(boxes + n));
}

}  // namespace px
