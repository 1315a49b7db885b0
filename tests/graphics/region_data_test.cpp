// Regions made from rectangle data (ExtCreateRegion).
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <vector>

#include "platform/graphics/gdi.h"

namespace {

// Builds RGNDATA blocks in memory, a header followed directly by the rectangles, and passes them
// to ExtCreateRegion. The first test checks the resulting region by its bounding box and by single
// points, with and without a transform. The second damages the size, the header or the transform
// and expects null each time.
std::vector<unsigned char> RegionData(const std::vector<RECT>& rects) {
  std::vector<unsigned char> block(sizeof(RGNDATAHEADER) + rects.size() * sizeof(RECT));
  // The bounding rectangle is left empty, so the boxes checked below must come from the rectangles
  // themselves.
  RGNDATAHEADER header{sizeof(RGNDATAHEADER), RDH_RECTANGLES, DWORD(rects.size()), 0, RECT{0, 0, 0, 0}};
  std::memcpy(block.data(), &header, sizeof header);
  if (!rects.empty()) std::memcpy(block.data() + sizeof header, rects.data(), rects.size() * sizeof(RECT));
  return block;
}

// The result points into the block, so the block must outlive it.
const RGNDATA* Data(const std::vector<unsigned char>& block) { return reinterpret_cast<const RGNDATA*>(block.data()); }

}  // namespace

TEST(ExtCreateRegion, UnitesTheRectanglesAndAppliesTheTransform) {
  // Overlapping, touching, reversed and empty rectangles.
  const std::vector<unsigned char> block = RegionData({{0, 0, 4, 1}, {2, 0, 6, 1}, {3, 3, 1, 2}, {5, 5, 5, 9}});
  HRGN region = ExtCreateRegion(nullptr, DWORD(block.size()), Data(block));
  ASSERT_NE(region, nullptr);
  RECT box;
  EXPECT_EQ(GetRgnBox(region, &box), COMPLEXREGION);
  // The first two rectangles join to {0, 0, 6, 1}, the reversed one counts as {1, 2, 3, 3} and the
  // empty one adds nothing.
  const RECT bounds{0, 0, 6, 3};
  EXPECT_TRUE(EqualRect(&box, &bounds));
  const struct {
    int x, y;
    bool inside;
  } points[] = {{0, 0, true}, {5, 0, true}, {6, 0, false}, {1, 2, true}, {3, 2, false}, {0, 1, false}, {5, 5, false}};
  for (const auto& p : points) EXPECT_EQ(bool(PtInRegion(region, p.x, p.y)), p.inside) << p.x << "," << p.y;
  DeleteObject(region);

  // Maps x to 2x + 10 and y to 2y - 1, so the box {0, 0, 6, 3} becomes {10, -1, 22, 5}.
  const XFORM twiceAndMoved{2, 0, 0, 2, 10, -1};
  region = ExtCreateRegion(&twiceAndMoved, DWORD(block.size()), Data(block));
  ASSERT_NE(region, nullptr);
  EXPECT_EQ(GetRgnBox(region, &box), COMPLEXREGION);
  const RECT moved{10, -1, 22, 5};
  EXPECT_TRUE(EqualRect(&box, &moved));
  DeleteObject(region);

  // No rectangles is valid input and gives an empty region, not a failure.
  const std::vector<unsigned char> none = RegionData({});
  region = ExtCreateRegion(nullptr, DWORD(none.size()), Data(none));
  ASSERT_NE(region, nullptr);
  EXPECT_EQ(GetRgnBox(region, &box), NULLREGION);
  DeleteObject(region);
}

TEST(ExtCreateRegion, RejectsDataThatDoesNotHoldItsRectangles) {
  const std::vector<unsigned char> block = RegionData({{0, 0, 4, 1}, {2, 0, 6, 1}});
  const XFORM rotation{0, 1, -1, 0, 0, 0}, endless{std::numeric_limits<float>::infinity(), 0, 0, 1, 0, 0};
  EXPECT_EQ(ExtCreateRegion(nullptr, DWORD(block.size() - 1), Data(block)), nullptr);  // last rectangle cut
  EXPECT_EQ(ExtCreateRegion(nullptr, sizeof(RGNDATAHEADER) - 1, Data(block)), nullptr);
  EXPECT_EQ(ExtCreateRegion(nullptr, DWORD(block.size()), nullptr), nullptr);
  EXPECT_EQ(ExtCreateRegion(&rotation, DWORD(block.size()), Data(block)), nullptr);
  EXPECT_EQ(ExtCreateRegion(&endless, DWORD(block.size()), Data(block)), nullptr);
  std::vector<unsigned char> wrongType = block;
  reinterpret_cast<RGNDATAHEADER*>(wrongType.data())->iType = 2;
  EXPECT_EQ(ExtCreateRegion(nullptr, DWORD(wrongType.size()), Data(wrongType)), nullptr);
  std::vector<unsigned char> hugeCount = block;
  // In 32-bit arithmetic this count x 16 bytes + the 32-byte header wraps to 16, which would seem
  // to fit the 64-byte block.
  reinterpret_cast<RGNDATAHEADER*>(hugeCount.data())->nCount = 0xFFFFFFFFu;
  EXPECT_EQ(ExtCreateRegion(nullptr, DWORD(hugeCount.size()), Data(hugeCount)), nullptr);
}
