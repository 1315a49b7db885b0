// Lines, shapes, fills and the DIB transfer calls, checked pixel by pixel on small DIBs.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "platform/graphics/gdi.h"
#include "platform/graphics/screen.h"
#include "platform/graphics/system_metrics.h"
#include "tests/graphics/dib_fixture.h"

using graphics_test::Picture;
using graphics_test::Quad;
using graphics_test::TestDib;

namespace {

// A 32-bit canvas, black, drawing in white.
struct Canvas : TestDib {
  // The pen that was selected before is kept in oldPen, because a GDI pen must be out of the DC
  // before it is deleted.
  Canvas(int w, int h) : TestDib(w, h, 32) {
    Fill(0);
    pen = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
    oldPen = SelectObject(dc(), pen);
  }
  // This body runs before the TestDib base is destroyed, so dc() is still usable. Selecting oldPen
  // also puts out whatever pen a test left selected, and after that the canvas's own pen can be
  // deleted.
  ~Canvas() {
    SelectObject(dc(), oldPen);
    DeleteObject(pen);
  }
  HPEN pen;
  HGDIOBJ oldPen;
};

// Each case starts on a fresh black canvas. In the {0,0} to {4,2} case the exact y is x / 2: x = 1
// gives 0.5 and stays on row 0, x = 3 gives 1.5 and stays on row 1, and x = 4 is the end point,
// left out. A line from a point to itself therefore paints nothing.
TEST(Lines, TheLastPixelIsNotDrawn) {
  struct Case {
    POINT from, to;
    const char* expected;
  } cases[] = {
      {{0, 0}, {4, 0}, "####.\n.....\n.....\n"},
      {{4, 2}, {0, 2}, ".....\n.....\n.####\n"},
      {{1, 0}, {1, 3}, ".#...\n.#...\n.#...\n"},
      {{0, 0}, {3, 3}, "#....\n.#...\n..#..\n"},
      {{0, 0}, {4, 2}, "##...\n..##.\n.....\n"},
      {{2, 1}, {2, 1}, ".....\n.....\n.....\n"},
  };
  for (const Case& c : cases) {
    Canvas canvas(5, 3);
    MoveToEx(canvas.dc(), c.from.x, c.from.y, nullptr);
    ASSERT_TRUE(LineTo(canvas.dc(), c.to.x, c.to.y));
    EXPECT_EQ(Picture(canvas, 5, 3), c.expected) << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y;
    POINT pos;
    // MoveToEx hands back the position it replaces, which is how the test reads where LineTo left
    // it: at the end point, although that pixel was not painted.
    MoveToEx(canvas.dc(), 0, 0, &pos);
    EXPECT_EQ(pos.x, c.to.x);
  }
}

TEST(Lines, PolylineAndRop2) {
  Canvas canvas(4, 4);
  // The first segment paints x 0 to 2 and the second starts at the corner (3, 0), so the corner is
  // painted once and (3, 3) not at all. Painting each pixel once matters for the XOR step: a
  // corner hit twice would cancel itself.
  POINT pts[] = {{0, 0}, {3, 0}, {3, 3}};
  ASSERT_TRUE(Polyline(canvas.dc(), pts, 3));
  EXPECT_EQ(Picture(canvas, 4, 4), "####\n...#\n...#\n....\n");
  // XOR twice restores; R2_NOP draws nothing.
  SetROP2(canvas.dc(), R2_XORPEN);
  Polyline(canvas.dc(), pts, 3);
  EXPECT_EQ(Picture(canvas, 4, 4), "....\n....\n....\n....\n");
  SetROP2(canvas.dc(), R2_NOP);
  Polyline(canvas.dc(), pts, 3);
  EXPECT_EQ(Picture(canvas, 4, 4), "....\n....\n....\n....\n");
  // The mode goes back to R2_COPYPEN so that the empty picture is due to the null pen and not to
  // R2_NOP.
  SelectObject(canvas.dc(), GetStockObject(NULL_PEN));
  SetROP2(canvas.dc(), R2_COPYPEN);
  Polyline(canvas.dc(), pts, 3);
  EXPECT_EQ(Picture(canvas, 4, 4), "....\n....\n....\n....\n");
}

TEST(Shapes, RectangleOutlineAndFill) {
  Canvas canvas(5, 4);
  HBRUSH brush = CreateSolidBrush(RGB(0, 0, 9));
  HGDIOBJ old = SelectObject(canvas.dc(), brush);
  // Right and bottom are exclusive: the outline of 0, 0, 5, 4 has its far corner at (4, 3). The
  // brush color differs from the white pen, so raw values tell fill from outline.
  ASSERT_TRUE(Rectangle(canvas.dc(), 0, 0, 5, 4));
  EXPECT_EQ(canvas.Get(0, 0), 0xFFFFFFu);
  EXPECT_EQ(canvas.Get(4, 3), 0xFFFFFFu);
  EXPECT_EQ(canvas.Get(2, 1), 0x000009u);
  // Without a pen the fill stops one pixel short on the right and bottom.
  canvas.Fill(0);
  SelectObject(canvas.dc(), GetStockObject(NULL_PEN));
  Rectangle(canvas.dc(), 0, 0, 3, 3);
  EXPECT_EQ(Picture(canvas, 5, 4), "##...\n##...\n.....\n.....\n");
  SelectObject(canvas.dc(), old);
  DeleteObject(brush);
}

TEST(Shapes, WidePens) {
  Canvas canvas(7, 7);
  HPEN wide = CreatePen(PS_SOLID, 3, RGB(255, 255, 255));
  HGDIOBJ old = SelectObject(canvas.dc(), wide);
  MoveToEx(canvas.dc(), 1, 3, nullptr);
  // Without its last pixel the line covers x 1 to 4 on row 3. The 3-pixel pen adds one pixel on
  // every side, giving x 0 to 5 on rows 2 to 4.
  LineTo(canvas.dc(), 5, 3);
  EXPECT_EQ(Picture(canvas, 7, 7), ".......\n.......\n######.\n######.\n######.\n.......\n.......\n");
  canvas.Fill(0);
  SelectObject(canvas.dc(), GetStockObject(NULL_BRUSH));
  // The border pixels lie at 1 and 5, so the bands cover 0 to 2 and 4 to 6 and leave just (3, 3)
  // open. The null brush keeps that pixel black.
  Rectangle(canvas.dc(), 1, 1, 6, 6);  // band centred on the border pixels
  EXPECT_EQ(Picture(canvas, 7, 7), "#######\n#######\n#######\n###.###\n#######\n#######\n#######\n");
  HPEN inside = CreatePen(PS_INSIDEFRAME, 2, RGB(255, 255, 255));
  SelectObject(canvas.dc(), inside);
  canvas.Fill(0);
  // An inside-frame pen stays within the bounds: the outer pixels are 0 and 5, the 2-pixel bands
  // cover 0 to 1 and 4 to 5, and a 2 x 2 hole remains.
  Rectangle(canvas.dc(), 0, 0, 6, 6);
  EXPECT_EQ(Picture(canvas, 7, 7), "######.\n######.\n##..##.\n##..##.\n######.\n######.\n.......\n");
  // This puts the canvas's own pen back, which frees both local pens for deletion; the Canvas
  // destructor then swaps that one out in turn.
  SelectObject(canvas.dc(), old);
  DeleteObject(wide);
  DeleteObject(inside);
}

TEST(Shapes, EllipseAndPolygon) {
  Canvas canvas(7, 7);
  SelectObject(canvas.dc(), GetStockObject(WHITE_BRUSH));
  ASSERT_TRUE(Ellipse(canvas.dc(), 0, 0, 7, 7));
  std::string circle = Picture(canvas, 7, 7);
  EXPECT_EQ(circle, "..###..\n.#####.\n#######\n#######\n#######\n.#####.\n..###..\n");
  canvas.Fill(0);
  SelectObject(canvas.dc(), GetStockObject(NULL_PEN));
  // With no pen, the pixels on the slanted edge and the bottom vertex are left out: row y holds 4
  // - y pixels, from four on row 0 to none on row 4.
  POINT triangle[] = {{0, 0}, {4, 0}, {0, 4}};
  ASSERT_TRUE(Polygon(canvas.dc(), triangle, 3));
  EXPECT_EQ(Picture(canvas, 5, 5), "####.\n###..\n##...\n#....\n.....\n");
}

// Polygon fills cover exactly the pixels of the polygon's region.
TEST(Shapes, PolygonFillMatchesThePolygonRegion) {
  const std::vector<std::vector<POINT>> shapes = {
      {{1, 1}, {6, 2}, {3, 6}},
      {{0, 3}, {3, 0}, {6, 3}, {3, 6}},
      {{0, 0}, {6, 0}, {0, 6}, {6, 6}},            // self-crossing bow tie
      {{1, 0}, {2, 6}, {4, 1}, {0, 3}, {6, 4}},    // star: even-odd leaves the middle empty
  };
  for (const auto& shape : shapes) {
    // One canvas takes the polygon, the other the region made from the same points. The null pen
    // keeps an outline from adding pixels, and ALTERNATE is the fill mode a DC starts with, so
    // both sides use the even-odd rule.
    Canvas filled(7, 7), region(7, 7);
    SelectObject(filled.dc(), GetStockObject(NULL_PEN));
    SelectObject(filled.dc(), GetStockObject(WHITE_BRUSH));
    ASSERT_TRUE(Polygon(filled.dc(), shape.data(), int(shape.size())));
    HRGN rgn = CreatePolygonRgn(shape.data(), int(shape.size()), ALTERNATE);
    FillRgn(region.dc(), rgn, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    DeleteObject(rgn);
    EXPECT_EQ(Picture(filled, 7, 7), Picture(region, 7, 7));
  }
}

TEST(Fills, FillFrameInvertAndFocus) {
  Canvas canvas(5, 4);
  RECT rc{1, 1, 4, 3};
  // A system color index plus one may stand in for a brush handle; the one keeps index 0 apart
  // from a null handle. The inversion below turns this area to 0, so the window color has to be
  // white here.
  ASSERT_TRUE(FillRect(canvas.dc(), &rc, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1)));
  EXPECT_EQ(Picture(canvas, 5, 4), ".....\n.###.\n.###.\n.....\n");
  RECT all{0, 0, 5, 4};
  ASSERT_TRUE(InvertRect(canvas.dc(), &all));
  EXPECT_EQ(Picture(canvas, 5, 4), "#####\n#...#\n#...#\n#####\n");
  canvas.Fill(0);
  ASSERT_TRUE(FrameRect(canvas.dc(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))));
  EXPECT_EQ(Picture(canvas, 5, 4), "#####\n#...#\n#...#\n#####\n");
  canvas.Fill(0);
  // The dots fall where x + y is even, for example (0, 2) and (1, 3) but not (0, 1). They are
  // XORed in, so the same call a second time erases them.
  ASSERT_TRUE(DrawFocusRect(canvas.dc(), &all));
  EXPECT_EQ(Picture(canvas, 5, 4), "#.#.#\n.....\n#...#\n.#.#.\n");
  DrawFocusRect(canvas.dc(), &all);
  EXPECT_EQ(Picture(canvas, 5, 4), ".....\n.....\n.....\n.....\n");
  EXPECT_EQ(FillRect(canvas.dc(), &rc, nullptr), 0);
}

TEST(Fills, PatternBrushTilesFromTheBrushOrigin) {
  // Rows of a monochrome bitmap are padded to 16 bits, hence a zero byte after each pattern byte.
  // The leftmost pixel is the top bit: 0x40 starts with bits 01, 0x80 with 10.
  const BYTE checker[4] = {0x40, 0, 0x80, 0};  // 2 x 2: .# / #.
  HBITMAP bits = CreateBitmap(2, 2, 1, 1, checker);
  HBRUSH brush = CreatePatternBrush(bits);
  DeleteObject(bits);  // the brush keeps its own copy
  Canvas canvas(4, 2);
  SetTextColor(canvas.dc(), RGB(0, 0, 0));  // 0 bits
  SetBkColor(canvas.dc(), RGB(255, 255, 255));  // 1 bits
  RECT rc{0, 0, 4, 2};
  FillRect(canvas.dc(), &rc, brush);
  EXPECT_EQ(Picture(canvas, 4, 2), ".#.#\n#.#.\n");
  // With the origin at x = 1, pixel x takes pattern column (x - 1) mod 2, so column 0 now shows
  // pattern column 1 and the picture shifts by one.
  SetBrushOrgEx(canvas.dc(), 1, 0, nullptr);
  FillRect(canvas.dc(), &rc, brush);
  EXPECT_EQ(Picture(canvas, 4, 2), "#.#.\n.#.#\n");
  DeleteObject(brush);
}

TEST(Fills, DrawEdgeUsesTheClassicColors) {
  TestDib dib(4, 4, 32);
  RECT rc{0, 0, 4, 4};
  // The edge is two rings, each one pixel wide. BF_ADJUST shrinks the rectangle by both on every
  // side, so 0 to 4 becomes the empty 2 to 2. On a 4 x 4 surface (1, 1) and (2, 2) are opposite
  // corners of the inner ring.
  ASSERT_TRUE(DrawEdge(dib.dc(), &rc, EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_ADJUST));
  EXPECT_EQ(rc.left, 2);
  EXPECT_EQ(rc.bottom, 2);
  EXPECT_EQ(dib.Get(0, 0), 0xC0C0C0u);  // 3-D light
  EXPECT_EQ(dib.Get(3, 3), 0x000000u);  // dark shadow
  EXPECT_EQ(dib.Get(1, 1), 0xFFFFFFu);  // highlight
  EXPECT_EQ(dib.Get(2, 2), 0x808080u);  // shadow
  RECT sunken{0, 0, 4, 4};
  DrawEdge(dib.dc(), &sunken, EDGE_SUNKEN, BF_RECT);
  EXPECT_EQ(dib.Get(0, 0), 0x808080u);
  EXPECT_EQ(dib.Get(3, 3), 0xFFFFFFu);
  EXPECT_EQ(dib.Get(1, 1), 0x000000u);
}

TEST(Fills, PaintMaskPaintsSetBytesInsideTheClip) {
  TestDib dib(4, 2, 32);
  dib.Fill(0);
  const BYTE mask[] = {1, 0, 1, 1, 0, 255, 0, 1};
  // The clip ends before x = 3, so the set mask bytes in the last column of both rows paint
  // nothing.
  IntersectClipRect(dib.dc(), 0, 0, 3, 2);
  ASSERT_TRUE(PxPaintMask(dib.dc(), 0, 0, 4, 2, mask, 4, RGB(255, 255, 255)));
  EXPECT_EQ(Picture(dib, 4, 2), "#.#.\n.#..\n");
  // A stride of 2 is smaller than the width of 4, so the rows would overlap; the call must refuse
  // it.
  EXPECT_FALSE(PxPaintMask(dib.dc(), 0, 0, 4, 2, mask, 2, RGB(255, 255, 255)));
}

// Runs of set bytes, painted as spans, give the same pixels as painting set pixels one by
// one, in every depth and at every clip edge.
TEST(Fills, PaintMaskEqualsPixelByPixelOverRandomMasks) {
  std::vector<RGBQUAD> colors;
  for (int i = 0; i < 256; ++i) colors.push_back(Quad(BYTE(i), BYTE(255 - i), BYTE(i * 3)));
  std::mt19937 random(11);
  for (int bpp : {1, 4, 8, 16, 24, 32}) {
    const int w = 37, h = 9;
    std::vector<BYTE> mask(size_t(w * h));
    for (BYTE& m : mask) m = random() % 3 == 0 ? 0 : BYTE(random());
    TestDib fast(w, h, bpp, colors), plain(w, h, bpp, colors);
    // The nonzero background makes stray writes visible. A row is rounded up to 32 bits: 37 pixels
    // at 1 bpp take 8 bytes. The fill runs through all h rows from Row(0), so it relies on rows
    // lying one after another in memory.
    std::memset(fast.Row(0), 0x5A, size_t(((w * bpp + 31) / 32) * 4 * h));
    std::memset(plain.Row(0), 0x5A, size_t(((w * bpp + 31) / 32) * 4 * h));
    IntersectClipRect(fast.dc(), 1, 1, w - 2, h);
    // The mask is placed at x = -1, so surface column x takes mask column x + 1. The loops below
    // repeat this shift and the clip, x 1 to w - 3 and y from 1, for the plain copy. Whole rows
    // are then compared, padding included.
    ASSERT_TRUE(PxPaintMask(fast.dc(), -1, 0, w, h, mask.data(), w, RGB(200, 40, 90)));
    for (int y = 1; y < h; ++y)
      for (int x = 1; x < w - 2; ++x)
        if (x + 1 < w && mask[size_t(y * w + x + 1)]) SetPixel(plain.dc(), x, y, RGB(200, 40, 90));
    for (int y = 0; y < h; ++y)
      EXPECT_EQ(std::memcmp(fast.Row(y), plain.Row(y), size_t(((w * bpp + 31) / 32) * 4)), 0) << bpp << " bpp, row " << y;
  }
}

// Pieces painted together give what painting them one by one gives, overlaps and a clip of
// several boxes included; one bad piece fails the call before anything is painted.
TEST(Fills, PaintMasksEqualsOneMaskAfterAnother) {
  std::vector<RGBQUAD> colors;
  for (int i = 0; i < 256; ++i) colors.push_back(Quad(BYTE(i), BYTE(i * 5), BYTE(255 - i)));
  std::mt19937 random(5);
  const int w = 29, h = 11, cx = 9, cy = 7;
  std::vector<BYTE> mask(size_t(cx * cy));
  for (BYTE& m : mask) m = random() % 2 ? BYTE(1 + random() % 255) : 0;
  // The first piece hangs over the left edge, the second overlaps it in columns 4 and 5, and the
  // third runs one row past the bottom. The last is a 3 x 2 window into the same mask from its
  // column 2, so it keeps the full stride cx.
  const PxMaskPiece pieces[] = {{-3, 1, cx, cy, mask.data(), cx}, {4, 2, cx, cy, mask.data(), cx},
                                {20, 5, cx, cy, mask.data(), cx}, {8, 0, 3, 2, mask.data() + 2, cx}};
  for (int bpp : {8, 32}) {
    TestDib together(w, h, bpp, colors), oneByOne(w, h, bpp, colors);
    const size_t rowBytes = size_t(((w * bpp + 31) / 32) * 4);
    std::memset(together.Row(0), 0x33, rowBytes * h);
    std::memset(oneByOne.Row(0), 0x33, rowBytes * h);
    // The hole cuts through the second piece and splits the clip into several boxes.
    for (TestDib* dib : {&together, &oneByOne}) ExcludeClipRect(dib->dc(), 10, 3, 14, 6);
    ASSERT_TRUE(PxPaintMasks(together.dc(), pieces, 4, RGB(90, 200, 10)));
    for (const PxMaskPiece& p : pieces)
      ASSERT_TRUE(PxPaintMask(oneByOne.dc(), p.x, p.y, p.cx, p.cy, p.mask, p.maskStride, RGB(90, 200, 10)));
    for (int y = 0; y < h; ++y)
      EXPECT_EQ(std::memcmp(together.Row(y), oneByOne.Row(y), rowBytes), 0) << bpp << " bpp, row " << y;
    // The first piece is valid and the second has a stride one less than its width. Checking
    // pieces while painting would already have put the first one down; it reaches column 0, whose
    // first byte is tested below.
    const PxMaskPiece bad[] = {pieces[0], {0, 0, cx, cy, mask.data(), cx - 1}};
    TestDib untouched(w, h, bpp, colors);
    std::memset(untouched.Row(0), 0x33, rowBytes * h);
    EXPECT_FALSE(PxPaintMasks(untouched.dc(), bad, 2, RGB(90, 200, 10)));
    for (int y = 0; y < h; ++y) EXPECT_EQ(untouched.Row(y)[0], 0x33) << bpp << " bpp, row " << y;
  }
}

TEST(Blits, StretchEnlargesShrinksAndMirrors) {
  TestDib src(2, 1, 8, {Quad(0, 0, 0), Quad(255, 255, 255)});
  src.Set(0, 0, 1);
  TestDib dst(4, 2, 32);
  dst.Fill(0);
  ASSERT_TRUE(StretchBlt(dst.dc(), 0, 0, 4, 2, src.dc(), 0, 0, 2, 1, SRCCOPY));
  EXPECT_EQ(Picture(dst, 4, 2), "##..\n##..\n");
  // A negative width runs leftwards from x = 3 and covers x 3 to 0, so the white source pixel 0
  // lands on x 3 and 2.
  ASSERT_TRUE(StretchBlt(dst.dc(), 3, 0, -4, 2, src.dc(), 0, 0, 2, 1, SRCCOPY));
  EXPECT_EQ(Picture(dst, 4, 2), "..##\n..##\n");
  // Both extents negative: mirrored twice, so a plain copy of the pixels x + w + 1 .. x.
  dst.Fill(0);
  ASSERT_TRUE(StretchBlt(dst.dc(), 2, 0, -2, 1, src.dc(), 1, 0, -2, 1, SRCCOPY));
  EXPECT_EQ(Picture(dst, 4, 1), ".#..\n");
  TestDib wide(4, 1, 32);
  wide.Set(1, 0, 0xFFFFFF);
  wide.Set(3, 0, 0xFFFFFF);
  TestDib narrow(2, 1, 32);
  // Each result pixel stands for a black and white pair, (0, 1) or (2, 3), and must come out
  // painted; taking the first of each pair would give black.
  ASSERT_TRUE(StretchBlt(narrow.dc(), 0, 0, 2, 1, wide.dc(), 0, 0, 4, 1, SRCCOPY));
  EXPECT_EQ(Picture(narrow, 2, 1), "##\n");
}

// A positive height means bottom-up rows, a negative one top-down. BITMAPINFO has room for a
// single color entry, so an indexed format needs a larger buffer that takes over just this header.
BITMAPINFO Info(int width, int height, int bpp) {
  BITMAPINFO bmi{};
  bmi.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), width, height, 1, WORD(bpp), BI_RGB, 0, 0, 0, 0, 0};
  return bmi;
}

TEST(DibTransfer, SetDIBitsToDeviceCountsBottomUpRowsFromTheBottom) {
  // A bottom-up 2 x 3 24-bit DIB: memory row 0 is the bottom row.
  BYTE bits[3][8] = {};
  bits[0][0] = 0x11;  // bottom-left blue
  // Two 24-bit pixels take 6 bytes, padded to 8. Byte 3 is the blue of pixel 1, and memory row 2
  // is the top row.
  bits[2][3] = 0x22;  // top-right blue
  BITMAPINFO bmi = Info(2, 3, 24);
  TestDib dst(2, 3, 32);
  dst.Fill(0);
  EXPECT_EQ(SetDIBitsToDevice(dst.dc(), 0, 0, 2, 3, 0, 0, 0, 3, bits, &bmi, DIB_RGB_COLORS), 3);
  EXPECT_EQ(dst.Get(0, 2), 0x11u);
  EXPECT_EQ(dst.Get(1, 0), 0x22u);
  // Only the bottom row, drawn at the top: ySrc 0 is the bottom-left corner.
  dst.Fill(0);
  SetDIBitsToDevice(dst.dc(), 0, 0, 2, 1, 0, 0, 0, 3, bits, &bmi, DIB_RGB_COLORS);
  EXPECT_EQ(dst.Get(0, 0), 0x11u);
  EXPECT_EQ(dst.Get(0, 1), 0u);
}

TEST(DibTransfer, SetAndGetDIBitsRoundTrip) {
  HDC screen = PxCreateScreenDC();
  HBITMAP device = CreateCompatibleBitmap(screen, 3, 2);
  // The byte buffer makes room for the color entries that follow the header, which a plain
  // BITMAPINFO could not hold.
  BYTE info[sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD)] = {};
  auto* bmi = reinterpret_cast<BITMAPINFO*>(info);
  bmi->bmiHeader = Info(3, 2, 8).bmiHeader;
  bmi->bmiColors[0] = Quad(0, 0, 0);
  bmi->bmiColors[1] = Quad(200, 10, 10);
  bmi->bmiColors[2] = Quad(10, 10, 200);
  bmi->bmiHeader.biClrUsed = 3;
  BYTE indices[2][4] = {{1, 2, 0, 0}, {2, 1, 1, 0}};  // bottom row first
  EXPECT_EQ(SetDIBits(screen, device, 0, 2, indices, bmi, DIB_RGB_COLORS), 2);
  BITMAPINFO query{};
  query.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  // With no bits pointer and a zero bit count, GetDIBits just fills in the header. biSize has to
  // be set first, since it tells the call which header it was given.
  ASSERT_NE(GetDIBits(screen, device, 0, 0, nullptr, &query, DIB_RGB_COLORS), 0);
  EXPECT_EQ(query.bmiHeader.biWidth, 3);
  EXPECT_EQ(query.bmiHeader.biHeight, 2);
  EXPECT_EQ(query.bmiHeader.biBitCount, 32);
  BITMAPINFO want = Info(3, -2, 32);  // top-down
  uint32_t pixels[2][3] = {};
  EXPECT_EQ(GetDIBits(screen, device, 0, 2, pixels, &want, DIB_RGB_COLORS), 2);
  // The top byte of a 32-bit pixel carries no color, so it is masked off. The top left pixel is
  // indices[1][0] = 2, the color (10, 10, 200), or 0x0A0AC8.
  EXPECT_EQ(pixels[0][0] & 0xFFFFFF, 0x0A0AC8u);  // top row came from the second DIB row
  EXPECT_EQ(pixels[1][0] & 0xFFFFFF, 0xC80A0Au);
  EXPECT_EQ(pixels[1][2] & 0xFFFFFF, 0u);
  DeleteObject(device);
  DeleteDC(screen);
}

}  // namespace

namespace {

// Absurd coordinates and extents draw what is visible, quickly, without overflow.
TEST(Robustness, ExtremeCoordinatesStayInsideTheSurface) {
  Canvas canvas(4, 4);
  HDC dc = canvas.dc();
  const int kBig = 0x7FFFFFFF, kSmall = -0x7FFFFFFF - 1;
  SelectObject(dc, GetStockObject(WHITE_BRUSH));
  // The area starts at the smallest int and ends at -1, so nothing is visible, yet the call must
  // succeed. The BitBlt below overflows the other way: 1 + kBig does not fit an int.
  EXPECT_TRUE(PatBlt(dc, kSmall, kSmall, kBig, kBig, PATCOPY));
  EXPECT_TRUE(BitBlt(dc, 1, 1, kBig, kBig, dc, 0, 0, SRCCOPY));
  EXPECT_TRUE(StretchBlt(dc, kSmall, 0, kBig, kBig, dc, 0, 0, 2, 2, SRCCOPY));
  EXPECT_TRUE(Rectangle(dc, kSmall, kSmall, kBig, kBig));
  EXPECT_TRUE(Ellipse(dc, kSmall, kSmall, kBig, kBig));
  // Its width, kBig - kSmall, is 2^32 - 1, so it cannot be computed in an int.
  RECT huge{kSmall, kSmall, kBig, kBig};
  EXPECT_TRUE(DrawFocusRect(dc, &huge));
  EXPECT_TRUE(InvertRect(dc, &huge));
  MoveToEx(dc, kSmall, kSmall, nullptr);
  EXPECT_TRUE(LineTo(dc, kBig, kBig));
  POINT pts[] = {{kSmall, 0}, {kBig, 1}, {0, kBig}};
  EXPECT_TRUE(Polygon(dc, pts, 3));
  // Logical 0 now maps to 0 - kSmall + kBig = 2^32 - 1, beyond the int range. Pixel (0, 0) is
  // therefore off the surface and GetPixel reports CLR_INVALID.
  SetViewportOrgEx(dc, kBig, kBig, nullptr);
  SetWindowOrgEx(dc, kSmall, kSmall, nullptr);
  EXPECT_TRUE(PatBlt(dc, 0, 0, 4, 4, PATCOPY));
  EXPECT_EQ(GetPixel(dc, 0, 0), CLR_INVALID);
}

TEST(Robustness, LongLinesOnlyWalkTheVisiblePart) {
  Canvas canvas(4, 4);
  // The line is two billion pixels long and four of them are visible; stepping through the rest
  // one by one would make the test crawl.
  MoveToEx(canvas.dc(), -1000000000, 1, nullptr);
  ASSERT_TRUE(LineTo(canvas.dc(), 1000000000, 1));
  EXPECT_EQ(Picture(canvas, 4, 4), "....\n####\n....\n....\n");
}

}  // namespace
