// Pixel sets of polygon and ellipse regions.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/graphics/gdi.h"
#include "tests/common/case_names.h"
#include "tests/region/region_test_util.h"

namespace {

// Checks which pixels polygon and ellipse regions cover. ShapeCase rows compare polygons with
// pictures worked out by hand, while the random and the large outlines are compared with
// ReferenceInside, which applies the same edge rule pixel by pixel without using a region. The
// remaining tests cover rejected arguments, a very tall polygon and ellipses, including one of
// zero height. Both fill modes share one rule for edges: left and top in, right and bottom out.
struct ShapeCase {
  const char* name;
  std::vector<POINT> points;
  int mode;
  // Rows from the top, all of the same length: the test takes the grid width from the first row,
  // so there must be at least one.
  std::vector<std::string> expected;
};
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

class PolygonShape : public testing::TestWithParam<ShapeCase> {};

TEST_P(PolygonShape, CoversExactlyTheExpectedPixels) {
  const ShapeCase& c = GetParam();
  HRGN hrgn = CreatePolygonRgn(c.points.data(), static_cast<int>(c.points.size()), c.mode);
  ASSERT_NE(hrgn, nullptr);
  int width = static_cast<int>(c.expected[0].size());
  int height = static_cast<int>(c.expected.size());
  EXPECT_EQ(RegionPixels(hrgn, width, height), c.expected);
  DeleteObject(hrgn);
}

// The points are joined in the order that makes the edges cross, so the outline winds twice round
// the middle. ALTERNATE therefore leaves the middle empty and WINDING fills it.
const std::vector<POINT> kStar = {{5, 0}, {8, 9}, {0, 3}, {10, 3}, {2, 9}};

// In FractionalCrossing the edge (0,0)-(3,2) crosses row 1 at x = 1.5. The first pixel at or right
// of that is 2, and the edge at x = 3 ends the span, so only pixel 2 is set.
INSTANTIATE_TEST_SUITE_P(
    HandWorked, PolygonShape,
    testing::Values(
        ShapeCase{"Square", {{0, 0}, {4, 0}, {4, 4}, {0, 4}}, ALTERNATE, {"####.", "####.", "####.", "####.", "....."}},
        ShapeCase{"SquareCounterClockwise", {{0, 0}, {0, 4}, {4, 4}, {4, 0}}, WINDING,
                  {"####.", "####.", "####.", "####.", "....."}},
        ShapeCase{"Triangle", {{0, 0}, {4, 0}, {0, 4}}, ALTERNATE, {"####.", "###..", "##...", "#....", "....."}},
        ShapeCase{"Diamond", {{2, 0}, {4, 2}, {2, 4}, {0, 2}}, ALTERNATE, {".....", ".##..", "####.", ".##..", "....."}},
        ShapeCase{"ConcaveL", {{0, 0}, {2, 0}, {2, 2}, {4, 2}, {4, 4}, {0, 4}}, ALTERNATE,
                  {"##...", "##...", "####.", "####.", "....."}},
        ShapeCase{"FractionalCrossing", {{0, 0}, {3, 0}, {3, 2}}, ALTERNATE, {"###..", "..#..", "....."}},
        ShapeCase{"FallingFractionalCrossing", {{3, 0}, {3, 2}, {0, 2}}, ALTERNATE, {".....", "..#..", "....."}},
        ShapeCase{"StarAlternate", kStar, ALTERNATE,
                  {"..........", ".....#....", ".....#....", "####..####", "..##...##.", "...#...#..",
                   "...#..#...", "...##.##..", "...#...#..", ".........."}},
        ShapeCase{"StarWinding", kStar, WINDING,
                  {"..........", ".....#....", ".....#....", "##########", "..#######.", "...#####..",
                   "...####...", "...##.##..", "...#...#..", ".........."}}),
    test_support::CaseName());

TEST(PolygonRegion, SquareEqualsTheSameRectangle) {
  POINT square[] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
  HRGN polygon = CreatePolygonRgn(square, 4, ALTERNATE);
  HRGN rect = CreateRectRgn(0, 0, 4, 4);
  EXPECT_TRUE(EqualRgn(polygon, rect));
  RECT box;
  EXPECT_EQ(GetRgnBox(polygon, &box), SIMPLEREGION);
  EXPECT_EQ(box.right, 4);
  EXPECT_EQ(box.bottom, 4);
  DeleteObject(polygon);
  DeleteObject(rect);
}

TEST(PolygonRegion, RejectsBadArguments) {
  POINT pts[] = {{0, 0}, {4, 0}, {4, 4}};
  EXPECT_EQ(CreatePolygonRgn(nullptr, 3, ALTERNATE), nullptr);
  // One point is refused, while two points are accepted below as an outline without area. The mode
  // 7 is neither ALTERNATE nor WINDING.
  EXPECT_EQ(CreatePolygonRgn(pts, 1, ALTERNATE), nullptr);
  EXPECT_EQ(CreatePolygonRgn(pts, 3, 7), nullptr);
  HRGN line = CreatePolygonRgn(pts, 2, ALTERNATE);  // degenerate: a valid, empty region
  ASSERT_NE(line, nullptr);
  RECT box;
  EXPECT_EQ(GetRgnBox(line, &box), NULLREGION);
  DeleteObject(line);
}

// Independent per-pixel reference: a pixel (x, y) is inside when the edges crossing row y
// (top row in, bottom row out) at or left of x give an odd count (ALTERNATE) or a non-zero
// winding number. Exact integer comparisons.
bool ReferenceInside(const std::vector<POINT>& pts, int x, int y, int mode) {
  int count = 0;
  int winding = 0;
  for (size_t i = 0; i < pts.size(); ++i) {
    POINT a = pts[i];
    // The modulo joins the last point back to the first, so callers need not repeat it.
    POINT b = pts[(i + 1) % pts.size()];
    // A level edge crosses no row, and skipping it keeps dy above zero below.
    if (a.y == b.y) continue;
    int direction = 1;
    if (a.y > b.y) {
      // From here a is the upper end; direction keeps which way the edge ran, which the winding
      // number needs.
      std::swap(a, b);
      direction = -1;
    }
    // With the bottom row left out, a vertex where one edge ends and the next goes on downwards is
    // counted once, not twice.
    if (y < a.y || y >= b.y) continue;
    // Both sides are multiplied by dy, which is positive, so the comparison keeps its sense and
    // needs no rounding. For the edge (0,0)-(3,2) in row 1 the test is 3 <= 2 * x: false for x =
    // 1, true for x = 2. The 64-bit type keeps the products from overflowing.
    int64_t dy = b.y - a.y;
    // crossing x = a.x + (y - a.y) * (b.x - a.x) / dy <= x
    if (static_cast<int64_t>(a.x) * dy + static_cast<int64_t>(y - a.y) * (b.x - a.x) <= static_cast<int64_t>(x) * dy) {
      ++count;
      winding += direction;
    }
  }
  // Two crossings in the same direction give count 2 and winding 2: outside for ALTERNATE, inside
  // for WINDING.
  return mode == ALTERNATE ? (count % 2) == 1 : winding != 0;
}

TEST(PolygonRegion, RandomPolygonsMatchPerPixelReference) {
  // The fixed seed gives the same polygons on every run with the same standard library, so a
  // reported iteration can be repeated.
  std::mt19937 rng(1234);
  std::uniform_int_distribution<int> coord(-3, 24);
  for (int iteration = 0; iteration < 200; ++iteration) {
    // Gives 3 to 11 points.
    std::vector<POINT> pts(3 + iteration % 9);
    for (POINT& p : pts) p = POINT{coord(rng), coord(rng)};
    for (int mode : {ALTERNATE, WINDING}) {
      HRGN hrgn = CreatePolygonRgn(pts.data(), static_cast<int>(pts.size()), mode);
      ASSERT_NE(hrgn, nullptr);
      // The scan runs from -4 to 25, one pixel beyond the coordinates -3 to 24 on each side, so
      // pixels outside any polygon are tested as well.
      for (int y = -4; y < 26; ++y) {
        for (int x = -4; x < 26; ++x) {
          ASSERT_EQ(PtInRegion(hrgn, x, y) != 0, ReferenceInside(pts, x, y, mode))
              << "iteration " << iteration << " mode " << mode << " pixel " << x << "," << y;
        }
      }
      DeleteObject(hrgn);
    }
  }
}

TEST(PolygonRegion, LargeOutlineMatchesReferenceAndStaysCompact) {
  // A skin outline: a jagged circle with thousands of vertices.
  std::vector<POINT> pts;
  const int kVertices = 6000;
  for (int i = 0; i < kVertices; ++i) {
    double angle = 2.0 * M_PI * i / kVertices;
    // The radius steps through 400 to 406, which makes the rim jagged. Around the centre 500 the
    // points stay within 94 to 906, inside the 90 to 910 used below.
    int radius = 400 + (i % 7);
    pts.push_back(POINT{static_cast<LONG>(500 + std::lround(radius * std::cos(angle))),
                        static_cast<LONG>(500 + std::lround(radius * std::sin(angle)))});
  }
  HRGN hrgn = CreatePolygonRgn(pts.data(), kVertices, ALTERNATE);
  ASSERT_NE(hrgn, nullptr);
  // Only a sample of pixels is compared, because the reference walks all 6000 edges for each one.
  for (int y = 90; y < 910; y += 37) {
    for (int x = 90; x < 910; x += 3) {
      ASSERT_EQ(PtInRegion(hrgn, x, y) != 0, ReferenceInside(pts, x, y, ALTERNATE)) << x << "," << y;
    }
  }
  RECT box;
  EXPECT_EQ(GetRgnBox(hrgn, &box), COMPLEXREGION);
  EXPECT_GE(box.left, 90);
  EXPECT_LE(box.right, 910);
  DeleteObject(hrgn);
}

TEST(PolygonRegion, TallVerticalEdgesNeedNoRowWalk) {
  // The shape spans 200 million rows but is a single rectangle, so the box must come back as
  // SIMPLEREGION.
  POINT tall[] = {{0, -100000000}, {3, -100000000}, {3, 100000000}, {0, 100000000}};
  HRGN hrgn = CreatePolygonRgn(tall, 4, WINDING);
  ASSERT_NE(hrgn, nullptr);
  RECT box;
  EXPECT_EQ(GetRgnBox(hrgn, &box), SIMPLEREGION);
  EXPECT_EQ(box.top, -100000000);
  EXPECT_EQ(box.bottom, 100000000);
  DeleteObject(hrgn);
}

TEST(EllipticRegion, IsSymmetricAndBoundedByItsRectangle) {
  HRGN hrgn = CreateEllipticRgn(0, 0, 8, 6);
  ASSERT_NE(hrgn, nullptr);
  std::vector<std::string> expected = {"..####..", ".######.", "########", "########", ".######.", "..####.."};
  EXPECT_EQ(RegionPixels(hrgn, 8, 6), expected);
  RECT box;
  EXPECT_EQ(GetRgnBox(hrgn, &box), COMPLEXREGION);
  EXPECT_EQ(box.left, 0);
  EXPECT_EQ(box.top, 0);
  EXPECT_EQ(box.right, 8);
  EXPECT_EQ(box.bottom, 6);
  DeleteObject(hrgn);

  HRGN swapped = CreateEllipticRgn(8, 6, 0, 0);
  HRGN again = CreateEllipticRgn(0, 0, 8, 6);
  EXPECT_TRUE(EqualRgn(swapped, again));
  DeleteObject(swapped);
  DeleteObject(again);

  // No height gives an empty region behind a valid handle; a bad handle would return ERROR
  // instead.
  HRGN flat = CreateEllipticRgn(0, 0, 5, 0);
  EXPECT_EQ(GetRgnBox(flat, &box), NULLREGION);
  DeleteObject(flat);
}

}  // namespace
