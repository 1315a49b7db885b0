// Regions at the ends of the int range: clamped to the accepted coordinate range, never
// inverted, and huge shapes built in bounded time.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "platform/base/coord_limits.h"
#include "platform/graphics/gdi.h"
#include "platform/graphics/region/region.h"
#include "platform/graphics/region/shape_scan.h"
#include "tests/region/region_test_util.h"

namespace {

RECT Box(HRGN hrgn) {
  RECT box{-1, -1, -1, -1};
  GetRgnBox(hrgn, &box);
  return box;
}

constexpr RECT kWholeRange{kPxCoordMin, kPxCoordMin, kPxCoordMax, kPxCoordMax};

TEST(RegionExtremes, RectanglesOverTheWholeIntRangeAreClamped) {
  struct Case {
    RECT given;
    RECT expected;
  };
  const Case cases[] = {
      {{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, kWholeRange},
      {{INT_MAX, INT_MAX, INT_MIN, INT_MIN}, kWholeRange},
      {{INT_MIN, -5, 7, INT_MAX}, {kPxCoordMin, -5, 7, kPxCoordMax}},
      {{INT_MAX - 1, 0, INT_MAX, 10}, {0, 0, 0, 0}},  // wholly beyond the range: empty
  };
  for (const Case& c : cases) {
    HRGN hrgn = CreateRectRgn(c.given.left, c.given.top, c.given.right, c.given.bottom);
    ASSERT_NE(hrgn, nullptr);
    EXPECT_EQ(Box(hrgn), c.expected) << c.given;
    EXPECT_EQ(PtInRegion(hrgn, 0, 0), PtInRect(&c.expected, POINT{0, 0}));
    EXPECT_FALSE(PtInRegion(hrgn, INT_MAX, INT_MAX));
    ASSERT_TRUE(SetRectRgn(hrgn, c.given.left, c.given.top, c.given.right, c.given.bottom));
    EXPECT_EQ(Box(hrgn), c.expected);
    DeleteObject(hrgn);
  }

  // Combining and querying whole-range regions stays exact.
  HRGN all = CreateRectRgn(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
  HRGN hole = CreateRectRgn(-1, -1, 1, 1);
  HRGN result = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(CombineRgn(result, all, hole, RGN_DIFF), COMPLEXREGION);
  EXPECT_EQ(Box(result), kWholeRange);
  EXPECT_FALSE(PtInRegion(result, 0, 0));
  EXPECT_TRUE(PtInRegion(result, kPxCoordMin, kPxCoordMin));
  RECT whole{INT_MIN, INT_MIN, INT_MAX, INT_MAX};
  EXPECT_TRUE(RectInRegion(result, &whole));
  EXPECT_EQ(CombineRgn(result, all, all, RGN_XOR), NULLREGION);
  DeleteObject(all);
  DeleteObject(hole);
  DeleteObject(result);
}

TEST(RegionExtremes, OffsetPastTheRangeDropsWhatLeavesIt) {
  struct Case {
    RECT start;
    int dx, dy;
    int expectedKind;
    RECT expected;
  };
  const Case cases[] = {
      {{0, 0, 10, 10}, INT_MAX, 0, NULLREGION, {0, 0, 0, 0}},
      {{0, 0, 10, 10}, 0, INT_MIN, NULLREGION, {0, 0, 0, 0}},
      {{0, 0, 10, 10}, kPxCoordMax - 4, 0, SIMPLEREGION, {kPxCoordMax - 4, 0, kPxCoordMax, 10}},
      {{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, 1, -1, SIMPLEREGION, {kPxCoordMin + 1, kPxCoordMin, kPxCoordMax, kPxCoordMax - 1}},
      {{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, INT_MIN, INT_MAX, NULLREGION, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    HRGN hrgn = CreateRectRgnIndirect(&c.start);
    EXPECT_EQ(OffsetRgn(hrgn, c.dx, c.dy), c.expectedKind) << c.dx << "," << c.dy;
    RECT box = Box(hrgn);
    EXPECT_EQ(box, c.expected) << c.dx << "," << c.dy;
    EXPECT_LE(box.left, box.right);
    EXPECT_LE(box.top, box.bottom);
    DeleteObject(hrgn);
  }
}

// Each of these once walked every row of the int range (hours); now only the rows of the scan
// window are walked. Inside it, the shape is what it always was.
TEST(RegionExtremes, HugeShapesAreBuiltInBoundedTime) {
  HRGN ellipse = CreateEllipticRgn(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
  ASSERT_NE(ellipse, nullptr);
  EXPECT_TRUE(PtInRegion(ellipse, 0, 0));
  EXPECT_TRUE(PtInRegion(ellipse, 50000, -50000));
  EXPECT_EQ(Box(ellipse), (RECT{kPxCoordMin, -px::kShapeScanLimit, kPxCoordMax, px::kShapeScanLimit}));

  POINT diamond[] = {{0, INT_MIN}, {INT_MAX, 0}, {0, INT_MAX}, {INT_MIN, 0}};
  HRGN polygon = CreatePolygonRgn(diamond, 4, ALTERNATE);
  ASSERT_NE(polygon, nullptr);
  EXPECT_TRUE(PtInRegion(polygon, 0, 0));
  EXPECT_TRUE(PtInRegion(polygon, 60000, 60000));
  EXPECT_FALSE(PtInRegion(polygon, kPxCoordMax - 10, 1000));

  // A modest ellipse far away keeps its exact rows near its centre line.
  HRGN far = CreateEllipticRgn(INT_MAX - 8, 0, INT_MAX, 6);
  EXPECT_EQ(Box(far), (RECT{0, 0, 0, 0}));  // beyond the range altogether
  HRGN near = CreateEllipticRgn(-4, -3, 4, 3);
  HRGN same = CreateEllipticRgn(0, 0, 8, 6);
  OffsetRgn(same, -4, -3);
  EXPECT_TRUE(EqualRgn(near, same));
  for (HRGN hrgn : {ellipse, polygon, far, near, same}) DeleteObject(hrgn);
}

// The value type behind every region: copies are independent, moves leave the source empty,
// all empty regions are equal and the rectangles come in bands, top to bottom.
TEST(RegionValue, BehavesAsAValue) {
  px::Region a(RECT{0, 0, 4, 4});
  px::Region b = a;
  b.UnionRect(RECT{2, 2, 6, 6});
  EXPECT_EQ(a.Bounds(), (RECT{0, 0, 4, 4}));
  EXPECT_EQ(b.Bounds(), (RECT{0, 0, 6, 6}));
  EXPECT_EQ(b.RectCount(), 3u);
  std::vector<RECT> rects(b.begin(), b.end());
  EXPECT_EQ(rects, (std::vector<RECT>{{0, 0, 4, 2}, {0, 2, 6, 4}, {2, 4, 6, 6}}));

  px::Region moved = std::move(b);
  EXPECT_TRUE(b.IsEmpty());  // NOLINT(bugprone-use-after-move): a moved-from region is empty
  EXPECT_EQ(moved.RectCount(), 3u);
  b = moved;
  EXPECT_TRUE(b == moved);
  b.Xor(b);
  EXPECT_TRUE(b.IsEmpty());

  px::Region emptyHere(RECT{5, 5, 5, 9});
  px::Region emptyThere = a;
  emptyThere.SubtractRect(RECT{-1, -1, 10, 10});
  EXPECT_TRUE(emptyHere == emptyThere);
  EXPECT_FALSE(emptyHere == a);
  EXPECT_EQ(emptyThere.Bounds(), (RECT{0, 0, 0, 0}));
  EXPECT_EQ(emptyThere.begin(), emptyThere.end());
  EXPECT_FALSE(a.Overlaps(RECT{4, 0, 8, 4}));  // right edge out
  EXPECT_TRUE(a.Overlaps(RECT{3, 3, 8, 8}));
}

}  // namespace
