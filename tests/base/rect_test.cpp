/*
 * Checks the RECT functions and the last-error value against the conventions of the Windows API.
 * Most tests run tables of rectangles with the expected return value and result, and print the
 * inputs on a mismatch. Throughout, the left and top edges belong to a rectangle and the right and
 * bottom edges do not, which decides touching edges, emptiness and point tests.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/base/wintypes.h"

namespace {

// Compares all four edges, so two empty rectangles with different coordinates are not the same.
bool Same(const RECT& a, const RECT& b) { return EqualRect(&a, &b) != 0; }

std::string Str(const RECT& r) {
  return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom) + ")";
}

TEST(Rect, IntersectAndUnion) {
  struct Case {
    RECT a, b;
    BOOL intersects;
    RECT intersection;
    RECT unionRect;
  };
  // An intersection takes the larger left and top and the smaller right and bottom. For the last
  // case that is max(-5,-10) = -5, max(-5,-2) = -2, min(0,-3) = -3 and min(0,3) = 0. A union
  // ignores an empty operand, which is why the fourth case gives back a unchanged.
  const Case cases[] = {
      {{0, 0, 10, 10}, {5, 5, 15, 15}, TRUE, {5, 5, 10, 10}, {0, 0, 15, 15}},
      {{0, 0, 10, 10}, {10, 0, 20, 10}, FALSE, {0, 0, 0, 0}, {0, 0, 20, 10}},  // touching edges
      {{0, 0, 10, 10}, {2, 2, 4, 4}, TRUE, {2, 2, 4, 4}, {0, 0, 10, 10}},
      {{0, 0, 10, 10}, {5, 5, 5, 9}, FALSE, {0, 0, 0, 0}, {0, 0, 10, 10}},  // b empty
      {{-5, -5, 0, 0}, {-10, -2, -3, 3}, TRUE, {-5, -2, -3, 0}, {-10, -5, 0, 3}},
  };
  for (const Case& c : cases) {
    // Starts with nonzero values, so a failed intersection must actively write zeros to pass.
    RECT r{1, 2, 3, 4};
    EXPECT_EQ(IntersectRect(&r, &c.a, &c.b), c.intersects) << Str(c.a) << Str(c.b);
    EXPECT_TRUE(Same(r, c.intersection)) << Str(c.a) << Str(c.b) << " gave " << Str(r);
    RECT u;
    EXPECT_TRUE(UnionRect(&u, &c.a, &c.b));
    EXPECT_TRUE(Same(u, c.unionRect)) << Str(c.a) << Str(c.b) << " gave " << Str(u);
  }
  RECT empty{3, 3, 3, 3}, u{1, 1, 1, 1};
  // With both inputs empty, the union fails and still clears its output.
  EXPECT_FALSE(UnionRect(&u, &empty, &empty));
  EXPECT_TRUE(IsRectEmpty(&u));
}

TEST(Rect, SubtractShrinksOnlyWhenASideIsCovered) {
  struct Case {
    RECT a, b;
    BOOL nonEmpty;
    RECT result;
  };
  // A side moves only if b spans a completely along the other axis. In the third case b runs from
  // -1 to 11 over a's height of 0 to 10 and covers its left edge up to 3, so left becomes 3.
  // Otherwise the remainder is no rectangle, and a is returned whole.
  const Case cases[] = {
      {{0, 0, 10, 10}, {0, 0, 10, 4}, TRUE, {0, 4, 10, 10}},     // top band
      {{0, 0, 10, 10}, {0, 6, 10, 12}, TRUE, {0, 0, 10, 6}},     // bottom band
      {{0, 0, 10, 10}, {-1, -1, 3, 11}, TRUE, {3, 0, 10, 10}},   // left band
      {{0, 0, 10, 10}, {7, 0, 10, 10}, TRUE, {0, 0, 7, 10}},     // right band
      {{0, 0, 10, 10}, {2, 2, 4, 4}, TRUE, {0, 0, 10, 10}},      // hole: bounding box stays
      {{0, 0, 10, 10}, {-5, -5, 20, 20}, FALSE, {0, 0, 0, 0}},   // all covered
      {{0, 0, 10, 10}, {20, 20, 30, 30}, TRUE, {0, 0, 10, 10}},  // apart
  };
  for (const Case& c : cases) {
    RECT r;
    EXPECT_EQ(SubtractRect(&r, &c.a, &c.b), c.nonEmpty) << Str(c.a) << Str(c.b);
    EXPECT_TRUE(Same(r, c.result)) << Str(c.a) << Str(c.b) << " gave " << Str(r);
  }
}

TEST(Rect, PointsAndEmptiness) {
  RECT r{0, 0, 4, 3};
  struct Case {
    POINT pt;
    BOOL inside;
  };
  // For a rectangle 4 wide and 3 high, (3,2) is the last point inside; x = 4 and y = 3 are already
  // outside.
  const Case cases[] = {{{0, 0}, TRUE}, {{3, 2}, TRUE}, {{4, 2}, FALSE}, {{3, 3}, FALSE}, {{-1, 0}, FALSE}};
  for (const Case& c : cases) EXPECT_EQ(PtInRect(&r, c.pt), c.inside) << c.pt.x << "," << c.pt.y;

  // Zero width or height is empty, and so is an inverted rectangle whose right is less than its
  // left or bottom less than its top.
  const RECT empties[] = {{0, 0, 0, 5}, {0, 0, 5, 0}, {5, 0, 0, 5}, {0, 5, 5, 0}};
  for (const RECT& e : empties) EXPECT_TRUE(IsRectEmpty(&e)) << Str(e);
  EXPECT_FALSE(IsRectEmpty(&r));
}

TEST(Rect, SetCopyOffsetInflate) {
  RECT r;
  EXPECT_TRUE(SetRect(&r, 1, 2, 3, 4));
  RECT copy;
  EXPECT_TRUE(CopyRect(&copy, &r));
  EXPECT_TRUE(Same(copy, RECT{1, 2, 3, 4}));
  OffsetRect(&copy, 10, -2);
  EXPECT_TRUE(Same(copy, RECT{11, 0, 13, 2}));
  InflateRect(&copy, 1, 2);
  EXPECT_TRUE(Same(copy, RECT{10, -2, 14, 4}));
  // The rectangle is 4 wide, from 10 to 14. Taking 3 off each side gives left 13 and right 11,
  // which is inverted and so counts as empty.
  InflateRect(&copy, -3, 0);
  EXPECT_TRUE(IsRectEmpty(&copy));
  SetRectEmpty(&r);
  EXPECT_TRUE(Same(r, RECT{0, 0, 0, 0}));
}

TEST(Rect, NullArgumentsFail) {
  RECT r{0, 0, 1, 1};
  EXPECT_FALSE(SetRect(nullptr, 0, 0, 1, 1));
  EXPECT_FALSE(CopyRect(nullptr, &r));
  EXPECT_FALSE(CopyRect(&r, nullptr));
  EXPECT_FALSE(EqualRect(&r, nullptr));
  EXPECT_FALSE(OffsetRect(nullptr, 1, 1));
  EXPECT_FALSE(InflateRect(nullptr, 1, 1));
  EXPECT_FALSE(IntersectRect(nullptr, &r, &r));
  EXPECT_FALSE(UnionRect(&r, nullptr, &r));
  EXPECT_FALSE(SubtractRect(&r, &r, nullptr));
  EXPECT_FALSE(PtInRect(nullptr, POINT{0, 0}));
  // The one call here that answers TRUE: a null rectangle counts as empty.
  EXPECT_TRUE(IsRectEmpty(nullptr));
}

TEST(LastError, PerThreadValue) {
  SetLastError(ERROR_INVALID_HANDLE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  // Storing ERROR_SUCCESS must replace the earlier code, so that callers can clear it before a
  // call.
  SetLastError(ERROR_SUCCESS);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
}

}  // namespace
