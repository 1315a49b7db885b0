// CDib beside plain peers doing the same work: palette mapping of a 256 x 256 bitmap against a
// bare table-lookup loop; transparent drawing of 640 x 480 sprites with the masks skins have
// (a blob with holes, one pixel in three at random, row stripes) over a desktop-like picture
// of off-palette colors, restored before every draw, against an opaque Draw, and over
// full-color noise against its own capture plus a Draw; region tracing at several sizes.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "bench/common/goal_table.h"
#include "bitmap/dib.h"
#include "bitmap/outline_trace.h"
#include "platform/framework/dc.h"
#include "platform/framework/palette.h"
#include "platform/framework/region.h"
#include "platform/graphics/screen.h"

namespace {

COLORREF ColorA(int i) { return RGB(i, (i * 37) & 0xFF, 255 - i); }
COLORREF ColorB(int i) { return RGB((i * 73) & 0xFF, i, (i * 11) & 0xFF); }
// A typical skin palette: the 6 x 6 x 6 color cube and 40 grays.
COLORREF ColorCube(int i) {
  if (i < 216) return RGB(51 * (i % 6), 51 * (i / 6 % 6), 51 * (i / 36));
  const int g = 6 + (i - 216) * 6;
  return RGB(g, g, g);
}

void MakePalette(CPalette& palette, COLORREF (*color)(int)) {
  std::vector<unsigned char> block(sizeof(LOGPALETTE) + 256 * sizeof(PALETTEENTRY));
  LOGPALETTE* lp = reinterpret_cast<LOGPALETTE*>(block.data());
  lp->palVersion = 0x300;
  lp->palNumEntries = 256;
  for (int i = 0; i < 256; ++i)
    lp->palPalEntry[i] = PALETTEENTRY{GetRValue(color(i)), GetGValue(color(i)), GetBValue(color(i)), 0};
  palette.CreatePalette(lp);
}

struct Palettes {
  CPalette a, b, cube;
  Palettes() { MakePalette(a, ColorA), MakePalette(b, ColorB), MakePalette(cube, ColorCube); }
};
Palettes& P() {
  static Palettes palettes;
  return palettes;
}

void FillNoise(CDib& dib) {
  unsigned seed = 12345;
  const size_t n = size_t(dib.StorageWidth()) * dib.Height();
  for (size_t i = 0; i < n; ++i) {
    seed = seed * 1103515245u + 12345u;
    dib.GetBits()[i] = (unsigned char)(seed >> 16);
  }
}

constexpr int kMapSide = 256;

void BM_MapColorsToPalette(benchmark::State& state) {
  CDib dib;
  dib.Create(&P().a, kMapSide, kMapSide);
  FillNoise(dib);
  bool toB = true;
  for (auto _ : state) {
    dib.MapColorsToPalette(toB ? &P().b : &P().a);
    toB = !toB;
    benchmark::ClobberMemory();
  }
}

// The peer: one table lookup per byte over the same buffer, map already computed.
void BM_PlainTableLookup(benchmark::State& state) {
  CDib dib;
  dib.Create(&P().a, kMapSide, kMapSide);
  FillNoise(dib);
  unsigned char map[256];
  for (int i = 0; i < 256; ++i) map[i] = (unsigned char)(255 - i);
  unsigned char* bits = dib.GetBits();
  const size_t n = size_t(dib.StorageWidth()) * size_t(dib.Height());
  for (auto _ : state) {
    for (size_t i = 0; i < n; ++i) bits[i] = map[bits[i]];
    benchmark::ClobberMemory();
  }
}

constexpr int kSpriteW = 640, kSpriteH = 480;
const CPoint kAt(100, 80);
constexpr unsigned char kClear = 7;

// The 32-bit screen with a background under the sprite that every draw starts from.
struct Screen {
  CDC dc;
  PxScreenInfo info{};
  std::vector<uint32_t> desktop, noise;
  Screen() {
    PxInitScreen(1024, 768, 32);
    dc.Attach(PxCreateScreenDC());
    PxGetScreenInfo(&info);
    desktop = Desktop();
    std::mt19937 random(777);
    for (int i = 0; i < kSpriteW * kSpriteH; ++i) noise.push_back(random() & 0xFFFFFF);
  }
  // A desktop as people have one: a flat background, windows with gray faces and title bars
  // shaded in 100 steps, dark text on white, an icon of many small colors. All of it, at most
  // 256 colors, off the skin palette (odd values; the palette's are multiples of 3).
  static std::vector<uint32_t> Desktop() {
    std::vector<uint32_t> px(size_t(kSpriteW) * kSpriteH, 0x00817F);
    std::mt19937 random(3);
    auto rect = [&](int x0, int y0, int x1, int y1, auto color) {
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) px[size_t(y) * kSpriteW + size_t(x)] = color(x, y) | 0x010101;
    };
    for (int w = 0; w < 3; ++w) {
      const int x0 = 20 + 150 * w, y0 = 20 + 110 * w;
      rect(x0, y0, x0 + 300, y0 + 220, [](int, int) { return 0xC0C0C0u; });
      rect(x0 + 3, y0 + 3, x0 + 297, y0 + 21, [&](int x, int) { return uint32_t((x - x0) * 100 / 294 * 2) | 0x000080u; });
      rect(x0 + 6, y0 + 26, x0 + 294, y0 + 214,
           [&](int, int) { return random() % 9 == 0 ? 0x202020u : 0xFEFEFEu; });
    }
    rect(560, 400, 592, 432, [&](int, int) { return uint32_t(random() % 120) * 0x020202u; });
    return px;
  }
  void Restore(const std::vector<uint32_t>& under) {
    for (int y = 0; y < kSpriteH; ++y)
      std::memcpy(info.bits + size_t(y + kAt.y) * size_t(info.stride) + size_t(kAt.x) * 4, &under[size_t(y) * kSpriteW],
                  size_t(kSpriteW) * 4);
  }
};
Screen& S() {
  static Screen screen;
  return screen;
}

enum Mask { kBlobWithHoles, kRandomThird, kRowStripes, kMasks };
const char* const kMaskNames[kMasks] = {"blob with holes", "random third", "row stripes"};

// A sprite of textured indices with a mask of kClear.
void MakeSprite(CDib& dib, int mask) {
  dib.Create(&P().cube, kSpriteW, kSpriteH);
  FillNoise(dib);
  dib.RemapColor(kClear, kClear + 1);
  std::mt19937 random(5);
  for (int y = 0; y < kSpriteH; ++y)
    for (int x = 0; x < kSpriteW; ++x) {
      const double dx = x - kSpriteW / 2.0, dy = (y - kSpriteH / 2.0) * 4 / 3;
      const double r = std::sqrt(dx * dx + dy * dy), a = std::atan2(dy, dx);
      const bool hole = std::hypot(std::fmod(x + 1000.0, 80) - 40, std::fmod(y + 1000.0, 80) - 40) < 17;
      bool clear = false;
      if (mask == kBlobWithHoles) clear = r > 250 * (1 + 0.08 * std::sin(5 * a)) || hole;
      if (mask == kRandomThird) clear = random() % 3 == 0;
      if (mask == kRowStripes) clear = y % 3 == 0;
      if (clear) dib.SetBit(x, y, kClear);
    }
}

double ClearShare(CDib& dib) {
  long long n = 0;
  for (int y = 0; y < dib.Height(); ++y)
    for (int x = 0; x < dib.Width(); ++x) n += *dib.GetPixelAddress(x, y) == kClear;
  return double(n) / double(dib.Width() * dib.Height());
}

// Each run starts from the background; restoring it is not timed.
template <class DrawOnce>
void OverBackground(benchmark::State& state, const std::vector<uint32_t>& under, DrawOnce draw) {
  for (auto _ : state) {
    state.PauseTiming();
    S().Restore(under);
    state.ResumeTiming();
    draw();
  }
}

void BM_DrawTransparent(benchmark::State& state) {
  CDib dib;
  MakeSprite(dib, int(state.range(0)));
  OverBackground(state, S().desktop, [&] { dib.DrawTransparent(&S().dc, kAt, kClear); });
  state.counters["transparent"] = ClearShare(dib);
}

void BM_Draw(benchmark::State& state) {
  CDib dib;
  MakeSprite(dib, kBlobWithHoles);
  OverBackground(state, S().desktop, [&] { dib.Draw(&S().dc, kAt); });
}

void BM_DrawTransparentOnNoise(benchmark::State& state) {
  CDib dib;
  MakeSprite(dib, kBlobWithHoles);
  OverBackground(state, S().noise, [&] { dib.DrawTransparent(&S().dc, kAt, kClear); });
}

// The peer on noise: the capture alone (the Draw is BM_Draw).
void BM_SaveBackgroundOnNoise(benchmark::State& state) {
  CDib captured;
  OverBackground(state, S().noise,
                 [&] { CDib::SaveBackground(&S().dc, &captured, &P().cube, kAt.x, kAt.y, kSpriteW, kSpriteH); });
}

// A 1024 x 1024 skin whose opaque part is one blob with a wavy edge; the argument is its
// mean radius, so the perimeter grows linearly with it. The blob sits so that the diagonal
// enters it on its left side below the middle, where the outline walk can start.
void MakeSkin(CDib& dib, int radius) {
  const double cx = 512 + 0.6 * radius, cy = 512 - 0.6 * radius;
  dib.Create(&P().a, 1024, 1024);
  dib.DrawRect(0, 0, 1024, 1024, 9);
  for (int y = 0; y < 1024; ++y)
    for (int x = 0; x < 1024; ++x) {
      const double dx = x - cx, dy = y - cy, angle = std::atan2(dy, dx);
      const double r = radius * (1 + 0.15 * std::sin(7 * angle) + 0.05 * std::sin(23 * angle));
      if (dx * dx + dy * dy < r * r) dib.SetBit(x, y, 1);
    }
}

void BM_CreateRegion(benchmark::State& state) {
  CDib dib;
  MakeSkin(dib, int(state.range(0)));
  CRgn rgn;
  if (!dib.CreateRegion(rgn, 9)) {
    state.SkipWithError("the blob has no traceable outline");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(dib.CreateRegion(rgn, 9));
  state.counters["perimeter_px"] = 2 * M_PI * double(state.range(0));
}

// The outline walk alone, without making the platform region from its vertices.
void BM_TraceOutline(benchmark::State& state) {
  CDib dib;
  MakeSkin(dib, int(state.range(0)));
  const dib::PixelBuffer px{dib.GetBits(), dib.Width(), dib.Height(), dib.StorageWidth()};
  std::vector<POINT> vertices;
  for (auto _ : state) benchmark::DoNotOptimize(dib::TraceOutline(px, 9, vertices));
  state.counters["vertices"] = double(vertices.size());
}

PELLIX_BENCHMARK(BM_MapColorsToPalette)->Unit(benchmark::kMicrosecond);
PELLIX_BENCHMARK(BM_PlainTableLookup)->Unit(benchmark::kMicrosecond);
PELLIX_BENCHMARK(BM_DrawTransparent)->ArgName("mask")->DenseRange(0, kMasks - 1)->Unit(benchmark::kMicrosecond);
PELLIX_BENCHMARK(BM_Draw)->Unit(benchmark::kMicrosecond);
PELLIX_BENCHMARK(BM_DrawTransparentOnNoise)->Unit(benchmark::kMicrosecond);
PELLIX_BENCHMARK(BM_SaveBackgroundOnNoise)->Unit(benchmark::kMicrosecond);
PELLIX_BENCHMARK(BM_CreateRegion)->Arg(35)->Arg(70)->Arg(140)->Arg(280)->Unit(benchmark::kMicrosecond);
PELLIX_BENCHMARK(BM_TraceOutline)->Arg(35)->Arg(70)->Arg(140)->Arg(280)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  using bench::Goal;
  std::vector<Goal> goals = {
      {"MapColorsToPalette 256x256 vs a plain lookup loop", Goal::kCheaper, 2.0, "BM_MapColorsToPalette",
       {"BM_PlainTableLookup"}},
  };
  for (int mask = 0; mask < kMasks; ++mask)
    goals.push_back({std::string("DrawTransparent 640x480, ") + kMaskNames[mask] + ", desktop vs Draw", Goal::kCheaper, 3.0,
                     "BM_DrawTransparent/mask:" + std::to_string(mask), {"BM_Draw"}});
  goals.push_back({"DrawTransparent on noise vs SaveBackground + Draw", Goal::kCheaper, 1.5, "BM_DrawTransparentOnNoise",
                   {"BM_SaveBackgroundOnNoise", "BM_Draw"}});
  bench::GoalReporter reporter;
  const int status = bench::RunWithGoals(argc, argv, goals, reporter);
  for (const char* name : {"BM_CreateRegion", "BM_TraceOutline"}) {
    const double base = reporter.Fastest(std::string(name) + "/35");
    for (int radius : {70, 140, 280}) {
      const double t = reporter.Fastest(std::string(name) + "/" + std::to_string(radius));
      if (base > 0 && t > 0)
        std::printf("%-16s radius %3d vs 35: time %5.2fx for perimeter %4.2fx\n", name, radius, t / base, radius / 35.0);
    }
  }
  return status;
}
