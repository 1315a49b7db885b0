/*
 * Checks dib::TraceOutline on pictures written as rows of palette indices, with 9 passed as the
 * transparent index. PixelFixture turns the rows into a buffer, and the tests then compare exact
 * vertex lists, failure results or general properties of random pictures. The expected lists are
 * closed: their last point repeats the first.
 */
#include "bitmap/outline_trace.h"

#include <gtest/gtest.h>

#include <random>
#include <utility>

#include "tests/bitmap/pixel_fixture.h"

using Points = std::vector<std::pair<int, int>>;

// POINT has no operator==, so the vertices become pairs that GoogleTest can compare and print. The
// result goes out through ok, apart from the points.
static Points Trace(const PixelFixture& f, int trans, bool* ok) {
  std::vector<POINT> v;
  *ok = dib::TraceOutline(f.px(), trans, v);
  Points out;
  for (const POINT& p : v) out.emplace_back(p.x, p.y);
  return out;
}

// In both pictures the diagonal from the top-left first meets an opaque pixel at (2,2). The plus
// has one to its north, so its list opens with (2,1); the diamond has only the north-east one,
// (3,1). Equal steps merge: (3,1) to (5,3) passes (4,2) without a vertex.
TEST(OutlineTrace, ReproducesTheKnownVertexLists) {
  struct Case {
    const char* name;
    std::vector<std::vector<int>> rows;
    Points expected;
  } cases[] = {
      {"plus",
       {{9, 9, 9, 9, 9}, {9, 9, 1, 9, 9}, {9, 1, 1, 1, 9}, {9, 9, 1, 9, 9}, {9, 9, 9, 9, 9}},
       {{2, 1}, {3, 2}, {2, 3}, {1, 2}, {2, 1}}},
      // The south-west steps (5,3)->(4,4)->(3,5) carry direction numbers 11 and 3: not merged.
      {"diamond",
       {{9, 9, 9, 9, 9, 9, 9},
        {9, 9, 9, 1, 9, 9, 9},
        {9, 9, 1, 1, 1, 9, 9},
        {9, 1, 1, 1, 1, 1, 9},
        {9, 9, 1, 1, 1, 9, 9},
        {9, 9, 9, 1, 9, 9, 9},
        {9, 9, 9, 9, 9, 9, 9}},
       {{3, 1}, {5, 3}, {4, 4}, {3, 5}, {1, 3}, {3, 1}}},
  };
  for (const Case& c : cases) {
    PixelFixture f(c.rows);
    bool ok = false;
    EXPECT_EQ(Trace(f, 9, &ok), c.expected) << c.name;
    EXPECT_TRUE(ok) << c.name;
  }
}

TEST(OutlineTrace, FailsWithoutAStartAndLeavesTheOutputAlone) {
  struct Case {
    const char* name;
    std::vector<std::vector<int>> rows;
  } cases[] = {
      {"axis-aligned rectangle: no opaque NW, N or NE of the start",
       {{9, 9, 9, 9}, {9, 1, 1, 9}, {9, 1, 1, 9}, {9, 9, 9, 9}}},
      {"no transparent pixel, top-left not index 0", {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}}},
      {"all transparent: the diagonal walk leaves the bitmap", {{9, 9, 9}, {9, 9, 9}}},
      {"only the top-left pixel, which is index 0", {{0}}},
  };
  for (const Case& c : cases) {
    PixelFixture f(c.rows);
    // The point put in beforehand shows whether a failed trace cleared or extended the caller's
    // list.
    std::vector<POINT> v = {{42, 42}};
    EXPECT_FALSE(dib::TraceOutline(f.px(), 9, v)) << c.name;
    ASSERT_EQ(v.size(), 1u) << c.name;
    EXPECT_EQ(v[0].x, 42) << c.name;
  }
  std::vector<POINT> v;
  EXPECT_FALSE(dib::TraceOutline(dib::PixelBuffer{}, 9, v));
}

TEST(OutlineTrace, TopLeftIndexZeroIsSkippedEvenWhenOpaque) {
  // With index 0 at the top-left the walk starts at (1, 1); (0, 0) is its NW neighbour.
  PixelFixture f({{0, 1, 9}, {1, 1, 9}, {9, 9, 9}});
  bool ok = false;
  Points pts = Trace(f, 9, &ok);
  ASSERT_TRUE(ok);
  // The list opens with the neighbour found, not with (1,1) itself.
  EXPECT_EQ(pts.front(), (std::pair<int, int>(0, 0)));
  EXPECT_EQ(pts.back(), pts.front());
}

// Every walk ends, whatever the picture: random blobs and noise, read only inside the
// buffer (checked by the sanitizers), with every vertex on an opaque pixel.
TEST(OutlineTrace, RandomPicturesAlwaysEnd) {
  // The fixed seed gives the same pictures on every run, so a failing round can be repeated.
  std::mt19937 rng(7);
  for (int round = 0; round < 2000; ++round) {
    const int w = 1 + int(rng() % 12), h = 1 + int(rng() % 12);
    PixelFixture f(w, h);
    const unsigned density = 1 + rng() % 9;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) *f.px().At(x, y) = (rng() % 10 < density) ? 1 : 9;
    if (rng() % 4 == 0) *f.px().At(0, 0) = 0;
    std::vector<POINT> v;
    // Finding no outline is a valid result here; only successful traces are checked further.
    if (dib::TraceOutline(f.px(), 9, v)) {
      ASSERT_GE(v.size(), 2u);
      for (const POINT& p : v) ASSERT_TRUE(f.px().Inside(p.x, p.y) && f.at(p.x, p.y) != 9);
    }
  }
}
