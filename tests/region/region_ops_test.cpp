// Combining, moving and querying regions; handle checks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/graphics/gdi.h"
#include "tests/common/case_names.h"
#include "tests/region/region_test_util.h"

namespace {

// Checks combining, hit testing, moving and comparing regions on rectangles small enough to draw
// by hand. The CombineCase rows feed CombineModes, which joins the same two overlapping squares
// under each mode and compares both the returned kind and the drawn pixels. The single tests after
// it cover empty results, edge rules, swapped corners and offsets, and the last one uses a handle
// after its region was deleted. Each test makes its own regions and deletes them at its end, so no
// state passes between tests.
struct CombineCase {
  const char* name;
  int mode;
  // SIMPLEREGION when the result is one rectangle, COMPLEXREGION when it needs more than one.
  int expectedKind;
  // One string per pixel row, top row first. The grid is 7 x 7 although the squares end at 6, so
  // the last row and column show that nothing spills over.
  std::vector<std::string> expected;
};
// GoogleTest calls this to print a parameter; without it a failure would show the raw bytes of the
// struct.
void PrintTo(const CombineCase& c, std::ostream* os) { *os << c.name; }

class CombineModes : public testing::TestWithParam<CombineCase> {};

// A = (0,0)-(4,4), B = (2,2)-(6,6).
TEST_P(CombineModes, GiveTheExpectedKindAndPixels) {
  const CombineCase& c = GetParam();
  HRGN a = CreateRectRgn(0, 0, 4, 4);
  HRGN b = CreateRectRgn(2, 2, 6, 6);
  // The destination must already be a valid region, since CombineRgn replaces its content and
  // reports ERROR for a null destination.
  HRGN dst = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(CombineRgn(dst, a, b, c.mode), c.expectedKind);
  EXPECT_EQ(RegionPixels(dst, 7, 7), c.expected);

  // The destination may be one of the sources.
  EXPECT_EQ(CombineRgn(a, a, b, c.mode), c.expectedKind);
  // Here a holds the result made in place and dst the one made from untouched sources, so equality
  // shows that the sources were read before being overwritten.
  EXPECT_TRUE(EqualRgn(a, dst));
  DeleteObject(a);
  DeleteObject(b);
  DeleteObject(dst);
}

// The squares share (2,2)-(4,4), so And is one rectangle. Or needs three bands: x 0 to 4 in rows
// 0-1, x 0 to 6 in rows 2-3 and x 2 to 6 in rows 4-5, hence COMPLEXREGION.
INSTANTIATE_TEST_SUITE_P(
    AllModes, CombineModes,
    testing::Values(
        CombineCase{"And", RGN_AND, SIMPLEREGION,
                    {".......", ".......", "..##...", "..##...", ".......", ".......", "......."}},
        CombineCase{"Or", RGN_OR, COMPLEXREGION,
                    {"####...", "####...", "######.", "######.", "..####.", "..####.", "......."}},
        CombineCase{"Xor", RGN_XOR, COMPLEXREGION,
                    {"####...", "####...", "##..##.", "##..##.", "..####.", "..####.", "......."}},
        CombineCase{"Diff", RGN_DIFF, COMPLEXREGION,
                    {"####...", "####...", "##.....", "##.....", ".......", ".......", "......."}},
        CombineCase{"Copy", RGN_COPY, SIMPLEREGION,
                    {"####...", "####...", "####...", "####...", ".......", ".......", "......."}}),
    test_support::CaseName());

TEST(CombineRgn, EmptyResultsAndBadArguments) {
  HRGN a = CreateRectRgn(0, 0, 4, 4);
  HRGN b = CreateRectRgn(10, 10, 12, 12);
  HRGN dst = CreateRectRgn(0, 0, 1, 1);
  EXPECT_EQ(CombineRgn(dst, a, b, RGN_AND), NULLREGION);
  EXPECT_EQ(CombineRgn(dst, a, a, RGN_DIFF), NULLREGION);
  EXPECT_EQ(CombineRgn(dst, a, nullptr, RGN_COPY), SIMPLEREGION);  // the second source is not used
  EXPECT_EQ(CombineRgn(dst, a, nullptr, RGN_OR), ERROR);
  EXPECT_EQ(CombineRgn(dst, a, b, 99), ERROR);
  EXPECT_EQ(CombineRgn(nullptr, a, b, RGN_OR), ERROR);
  DeleteObject(a);
  DeleteObject(b);
  DeleteObject(dst);
}

TEST(RegionQueries, PointsOnTheEdgesFollowTopLeftInBottomRightOut) {
  HRGN hrgn = CreateRectRgn(0, 0, 4, 4);
  struct {
    int x, y;
    BOOL in;
  } points[] = {{0, 0, TRUE}, {3, 3, TRUE}, {3, 0, TRUE}, {4, 0, FALSE}, {0, 4, FALSE},
                {4, 4, FALSE}, {-1, 0, FALSE}, {0, -1, FALSE}};
  for (const auto& p : points) EXPECT_EQ(PtInRegion(hrgn, p.x, p.y), p.in) << p.x << "," << p.y;

  // Rectangles follow the same edge rule as points: one starting at x = 4 only touches the
  // excluded right edge. Swapped corners are put in order first, so (10,10)-(-10,-10) covers the
  // region, while a rectangle of zero width hits nothing.
  struct {
    RECT rc;
    BOOL in;
  } rects[] = {{{3, 3, 10, 10}, TRUE}, {{4, 0, 8, 4}, FALSE}, {{-5, -5, 0, 0}, FALSE},
               {{10, 10, -10, -10}, TRUE}, {{1, 1, 1, 3}, FALSE}};
  for (const auto& r : rects) EXPECT_EQ(RectInRegion(hrgn, &r.rc), r.in) << r.rc.left << "," << r.rc.top;
  DeleteObject(hrgn);
}

TEST(RegionQueries, RectanglesAreNormalisedAndResettable) {
  HRGN hrgn = CreateRectRgn(5, 6, 1, 2);
  RECT box;
  EXPECT_EQ(GetRgnBox(hrgn, &box), SIMPLEREGION);
  EXPECT_EQ(box.left, 1);
  EXPECT_EQ(box.top, 2);
  EXPECT_EQ(box.right, 5);
  EXPECT_EQ(box.bottom, 6);

  // Equal left and right leave no pixels, but the handle stays valid and is filled again below.
  EXPECT_TRUE(SetRectRgn(hrgn, 3, 3, 3, 9));
  EXPECT_EQ(GetRgnBox(hrgn, &box), NULLREGION);
  EXPECT_TRUE(IsRectEmpty(&box));

  RECT rc = {10, 10, 12, 13};
  HRGN indirect = CreateRectRgnIndirect(&rc);
  EXPECT_TRUE(SetRectRgn(hrgn, 10, 10, 12, 13));
  EXPECT_TRUE(EqualRgn(hrgn, indirect));
  EXPECT_EQ(CreateRectRgnIndirect(nullptr), nullptr);
  DeleteObject(hrgn);
  DeleteObject(indirect);
}

TEST(RegionQueries, OffsetMovesEveryRectangle) {
  HRGN a = CreateRectRgn(0, 0, 4, 4);
  HRGN b = CreateRectRgn(2, 2, 6, 6);
  // The XOR leaves a hole at (2,2)-(4,4). Moving by (10,-2) takes the hole to (12,0)-(14,2) and
  // the bounds from (0,0)-(6,6) to (10,-2)-(16,4).
  CombineRgn(a, a, b, RGN_XOR);
  EXPECT_EQ(OffsetRgn(a, 10, -2), COMPLEXREGION);
  RECT box;
  GetRgnBox(a, &box);
  EXPECT_EQ(box.left, 10);
  EXPECT_EQ(box.top, -2);
  EXPECT_EQ(box.right, 16);
  EXPECT_EQ(box.bottom, 4);
  EXPECT_TRUE(PtInRegion(a, 10, -2));
  EXPECT_FALSE(PtInRegion(a, 12, 0));  // the hole of the XOR moved too
  EXPECT_TRUE(PtInRegion(a, 14, 2));

  HRGN empty = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(OffsetRgn(empty, 5, 5), NULLREGION);
  DeleteObject(a);
  DeleteObject(b);
  DeleteObject(empty);
}

TEST(RegionQueries, EqualRgnComparesPixelSets) {
  HRGN left = CreateRectRgn(0, 0, 2, 4);
  HRGN right = CreateRectRgn(2, 0, 4, 4);
  HRGN whole = CreateRectRgn(0, 0, 4, 4);
  HRGN joined = CreateRectRgn(0, 0, 0, 0);
  // Column 2 is outside left and inside right, so the halves meet without gap or overlap and join
  // into the same pixels as whole.
  CombineRgn(joined, left, right, RGN_OR);
  EXPECT_TRUE(EqualRgn(joined, whole));
  EXPECT_FALSE(EqualRgn(left, whole));

  HRGN empty1 = CreateRectRgn(0, 0, 0, 0);
  HRGN empty2 = CreateRectRgn(0, 0, 0, 0);
  CombineRgn(empty2, left, right, RGN_AND);
  EXPECT_TRUE(EqualRgn(empty1, empty2));
  EXPECT_FALSE(EqualRgn(empty1, whole));
  for (HRGN h : {left, right, whole, joined, empty1, empty2}) DeleteObject(h);
}

TEST(RegionHandles, StaleAndWrongHandlesFail) {
  HRGN hrgn = CreateRectRgn(0, 0, 4, 4);
  HRGN other = CreateRectRgn(0, 0, 4, 4);
  // No region is created after this delete, so the old handle value cannot have been handed to a
  // new one when the calls below use it.
  ASSERT_TRUE(DeleteObject(hrgn));
  RECT box;
  EXPECT_FALSE(PtInRegion(hrgn, 1, 1));
  EXPECT_EQ(GetRgnBox(hrgn, &box), ERROR);
  EXPECT_EQ(CombineRgn(other, hrgn, other, RGN_OR), ERROR);
  EXPECT_EQ(OffsetRgn(hrgn, 1, 1), ERROR);
  EXPECT_FALSE(SetRectRgn(hrgn, 0, 0, 1, 1));
  EXPECT_FALSE(EqualRgn(hrgn, other));
  EXPECT_FALSE(PtInRegion(reinterpret_cast<HRGN>(static_cast<uintptr_t>(0x12345)), 0, 0));
  DeleteObject(other);
}

}  // namespace
