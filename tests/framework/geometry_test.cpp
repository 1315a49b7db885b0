/*
 * Checks the arithmetic of CRect, CPoint and CSize against results worked out by hand. Rectangle
 * operations run from a table in which each case builds its result in a lambda, and ExpectRect
 * compares the four edges. The remaining tests call queries, conversions and operators directly.
 * Throughout, left and top edges belong to a rectangle, and right and bottom edges do not.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/framework/geometry.h"

namespace {

// Compares the edges as plain numbers, so a fault in CRect's own operator== cannot hide an error.
// A mismatch prints the case name and both rectangles, and the remaining cases still run.
void ExpectRect(const RECT& actual, const RECT& expected, const char* name) {
  EXPECT_TRUE(actual.left == expected.left && actual.top == expected.top && actual.right == expected.right &&
              actual.bottom == expected.bottom)
      << name << ": got (" << actual.left << "," << actual.top << "," << actual.right << "," << actual.bottom
      << ") expected (" << expected.left << "," << expected.top << "," << expected.right << ","
      << expected.bottom << ")";
}

// One table row: make is called by the loop, not while the table is built. Most lambdas capture r
// by reference, so r has to outlive the table.
struct RectCase {
  const char* name;
  std::function<CRect()> make;
  RECT expected;
};

TEST(CRectTest, Operations) {
  // Declared const so that no case can alter it for the next. Cases that modify a rectangle work
  // on their own copy.
  const CRect r(10, 20, 30, 60);
  // Some results are less obvious. A union ignores a rectangle without width, and disjoint
  // rectangles intersect to all zeros. SubtractRect cuts only when the remainder is still a
  // rectangle: (0, 0, 50, 30) spans the full width, so the top moves from 20 to 30, while a hole
  // in the middle leaves r whole. Adding a rectangle pointer moves each side outward by its own
  // amount.
  const RectCase cases[] = {
      {"inflate", [&] { CRect t(r); t.InflateRect(2, 3); return t; }, {8, 17, 32, 63}},
      {"inflate sides", [&] { CRect t(r); t.InflateRect(1, 2, 3, 4); return t; }, {9, 18, 33, 64}},
      {"inflate by rect", [&] { CRect t(r); CRect by(1, 2, 3, 4); t.InflateRect(&by); return t; }, {9, 18, 33, 64}},
      {"deflate", [&] { CRect t(r); t.DeflateRect(CSize(5, 5)); return t; }, {15, 25, 25, 55}},
      {"deflate sides", [&] { CRect t(r); t.DeflateRect(1, 2, 3, 4); return t; }, {11, 22, 27, 56}},
      {"offset", [&] { CRect t(r); t.OffsetRect(-10, 5); return t; }, {0, 25, 20, 65}},
      {"move to", [&] { CRect t(r); t.MoveToXY(0, 0); return t; }, {0, 0, 20, 40}},
      {"normalize", [] { CRect t(30, 60, 10, 20); t.NormalizeRect(); return t; }, {10, 20, 30, 60}},
      {"intersect", [&] { return r & CRect(25, 0, 100, 30); }, {25, 20, 30, 30}},
      {"intersect disjoint", [&] { return r & CRect(30, 20, 40, 60); }, {0, 0, 0, 0}},
      {"union", [&] { return r | CRect(0, 0, 5, 5); }, {0, 0, 30, 60}},
      {"union with empty", [&] { return r | CRect(100, 100, 100, 200); }, {10, 20, 30, 60}},
      {"subtract top band", [&] { CRect t; t.SubtractRect(r, CRect(0, 0, 50, 30)); return t; }, {10, 30, 30, 60}},
      {"subtract middle keeps all", [&] { CRect t; t.SubtractRect(r, CRect(15, 25, 20, 30)); return t; }, r},
      {"plus point", [&] { return r + CPoint(1, 2); }, {11, 22, 31, 62}},
      {"minus size", [&] { return r - CSize(10, 20); }, {0, 0, 20, 40}},
      {"plus rect inflates", [&] { CRect by(1, 1, 1, 1); return r + &by; }, {9, 19, 31, 61}},
      {"minus rect deflates", [&] { CRect by(1, 1, 1, 1); return r - &by; }, {11, 21, 29, 59}},
      {"plus assign", [&] { CRect t(r); t += CPoint(5, 5); t -= CSize(1, 1); return t; }, {14, 24, 34, 64}},
      {"and assign", [&] { CRect t(r); t &= CRect(0, 0, 20, 30); return t; }, {10, 20, 20, 30}},
      {"or assign", [&] { CRect t(r); t |= CRect(0, 0, 20, 30); return t; }, {0, 0, 30, 60}},
      {"point and size", [] { return CRect(CPoint(1, 2), CSize(3, 4)); }, {1, 2, 4, 6}},
      {"two points", [] { return CRect(CPoint(1, 2), CPoint(3, 4)); }, {1, 2, 3, 4}},
      {"null pointer", [] { return CRect(static_cast<LPCRECT>(nullptr)); }, {0, 0, 0, 0}},
      {"top left through reference", [&] { CRect t(r); t.TopLeft() = CPoint(0, 0); return t; }, {0, 0, 30, 60}},
      {"bottom right offset", [&] { CRect t(r); t.BottomRight() += CSize(1, 1); return t; }, {10, 20, 31, 61}},
  };
  for (const RectCase& c : cases) ExpectRect(c.make(), c.expected, c.name);
}

TEST(CRectTest, Queries) {
  CRect r(10, 20, 30, 60);
  EXPECT_EQ(r.Width(), 20);
  EXPECT_EQ(r.Height(), 40);
  EXPECT_EQ(r.Size(), CSize(20, 40));
  // The midpoint of each axis: (10 + 30) / 2 = 20 and (20 + 60) / 2 = 40.
  EXPECT_EQ(r.CenterPoint(), CPoint(20, 40));
  EXPECT_EQ(r.TopLeft(), CPoint(10, 20));
  EXPECT_EQ(r.BottomRight(), CPoint(30, 60));
  // Top and left edges are inside, bottom and right edges outside.
  EXPECT_TRUE(r.PtInRect(CPoint(10, 20)));
  EXPECT_TRUE(r.PtInRect(CPoint(29, 59)));
  EXPECT_FALSE(r.PtInRect(CPoint(30, 59)));
  EXPECT_FALSE(r.PtInRect(CPoint(29, 60)));
  EXPECT_FALSE(r.IsRectEmpty());
  EXPECT_TRUE(CRect(5, 5, 5, 10).IsRectEmpty());
  // A right edge left of the left edge counts as empty as well, not just a width of zero.
  EXPECT_TRUE(CRect(5, 5, 4, 10).IsRectEmpty());
  // Empty and null differ: a null rectangle has all four edges at 0, so one without width
  // elsewhere is empty but not null.
  EXPECT_FALSE(CRect(5, 5, 5, 10).IsRectNull());
  EXPECT_TRUE(CRect().IsRectNull());
  EXPECT_TRUE(r == CRect(10, 20, 30, 60));
  EXPECT_TRUE(r != CRect(10, 20, 30, 61));
  EXPECT_TRUE(r.EqualRect(CRect(10, 20, 30, 60)));
  EXPECT_FALSE(r.EqualRect(nullptr));

  CRect empty;
  // Without an overlap the call returns FALSE and also sets the target to all zeros.
  EXPECT_FALSE(empty.IntersectRect(r, CRect(100, 100, 200, 200)));
  EXPECT_TRUE(empty.IsRectNull());

  // The conversions give the rectangle itself to calls that take a pointer.
  LPRECT p = r;
  // The conversion yields the address of r itself and no copy, so the OffsetRect call below
  // changes r.
  EXPECT_EQ(p, static_cast<RECT*>(&r));
  ::OffsetRect(r, 1, 1);
  EXPECT_EQ(r, CRect(11, 21, 31, 61));
}

TEST(CPointSizeTest, Arithmetic) {
  CPoint p(3, 4);
  EXPECT_EQ(p + CSize(1, 1), CPoint(4, 5));
  EXPECT_EQ(p - CSize(1, 1), CPoint(2, 3));
  EXPECT_EQ(p + CPoint(1, 2), CPoint(4, 6));
  EXPECT_EQ(p - CPoint(1, 2), CSize(2, 2));  // the distance between two points is a size
  EXPECT_EQ(-p, CPoint(-3, -4));
  p += CSize(10, 10);
  p -= CPoint(1, 1);
  // From (3, 4), adding 10 gives (13, 14), and taking off 1 gives (12, 13).
  EXPECT_EQ(p, CPoint(12, 13));
  p.Offset(-12, -13);
  EXPECT_EQ(p, CPoint(0, 0));

  CSize s(5, 6);
  EXPECT_EQ(s + CSize(1, 2), CSize(6, 8));
  EXPECT_EQ(s - CSize(1, 2), CSize(4, 4));
  EXPECT_EQ(s + CPoint(1, 1), CPoint(6, 7));
  EXPECT_EQ(-s, CSize(-5, -6));
  EXPECT_EQ(CPoint(s), CPoint(5, 6));
  CRect r(0, 0, 10, 10);
  EXPECT_EQ(CSize(2, 3) + &r, CRect(2, 3, 12, 13));
  // The rectangle moves by the negated point, so 0 - 1 = -1 and 10 - 1 = 9. The point is not the
  // left operand of the subtraction in the arithmetic sense.
  EXPECT_EQ(CPoint(1, 1) - &r, CRect(-1, -1, 9, 9));

  // Packed coordinates are signed 16-bit halves.
  EXPECT_EQ(CPoint(static_cast<LPARAM>(MAKELPARAM(-5, 7))), CPoint(-5, 7));
  // The high half holds 0xFFFE, which must be read as signed to give -2 and not 65534.
  EXPECT_EQ(CSize(static_cast<DWORD>(MAKELONG(3, -2))), CSize(3, -2));
}

}  // namespace
