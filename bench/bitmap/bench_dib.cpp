// CDib beside plain peers doing the same work: palette mapping against a bare table-lookup
// loop, transparent drawing against an opaque Draw, and region tracing at several sizes.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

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

void BM_MapColorsToPalette(benchmark::State& state) {
  CDib dib;
  dib.Create(&P().a, 1024, 1024);
  FillNoise(dib);
  bool toB = true;
  for (auto _ : state) {
    dib.MapColorsToPalette(toB ? &P().b : &P().a);
    toB = !toB;
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * 1024 * 1024);
}
BENCHMARK(BM_MapColorsToPalette)->Unit(benchmark::kMicrosecond);

// The peer: one table lookup per byte over the same buffer, map already computed.
void BM_PlainTableLookup(benchmark::State& state) {
  CDib dib;
  dib.Create(&P().a, 1024, 1024);
  FillNoise(dib);
  unsigned char map[256];
  for (int i = 0; i < 256; ++i) map[i] = (unsigned char)(255 - i);
  unsigned char* bits = dib.GetBits();
  const size_t n = size_t(dib.StorageWidth()) * dib.Height();
  for (auto _ : state) {
    for (size_t i = 0; i < n; ++i) bits[i] = map[bits[i]];
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * 1024 * 1024);
}
BENCHMARK(BM_PlainTableLookup)->Unit(benchmark::kMicrosecond);

struct Screen {
  CDC dc;
  Screen() {
    PxInitScreen(1024, 768, 32);
    dc.Attach(PxCreateScreenDC());
  }
};
Screen& S() {
  static Screen screen;
  return screen;
}

void MakeSprite(CDib& dib) {
  dib.Create(&P().cube, 640, 480);
  FillNoise(dib);
  dib.RemapColor(7, 8);
  for (int y = 0; y < 480; y += 3) dib.DrawRect(0, y, 640, 1, 7);  // a third transparent
}

void BM_DrawTransparent(benchmark::State& state) {
  CDib dib;
  MakeSprite(dib);
  for (auto _ : state) dib.DrawTransparent(&S().dc, CPoint(100, 80), 7);
}
BENCHMARK(BM_DrawTransparent)->Unit(benchmark::kMicrosecond);

// The same over a screen of random colors, so that the device colors under the transparent
// pixels differ from pixel to pixel (the plain run above sees a flat background there).
void BM_DrawTransparentNoisyScreen(benchmark::State& state) {
  CDib dib;
  MakeSprite(dib);
  PxScreenInfo info{};
  PxGetScreenInfo(&info);
  unsigned seed = 777;
  for (int y = 80; y < 80 + 480; ++y)
    for (int x = 100; x < 100 + 640; ++x) {
      seed = seed * 1103515245u + 12345u;
      const uint32_t noise = seed >> 8;
      std::memcpy(info.bits + size_t(y) * size_t(info.stride) + size_t(x) * 4, &noise, 4);
    }
  for (auto _ : state) dib.DrawTransparent(&S().dc, CPoint(100, 80), 7);
}
BENCHMARK(BM_DrawTransparentNoisyScreen)->Unit(benchmark::kMicrosecond);

void BM_Draw(benchmark::State& state) {
  CDib dib;
  MakeSprite(dib);
  for (auto _ : state) dib.Draw(&S().dc, CPoint(100, 80));
}
BENCHMARK(BM_Draw)->Unit(benchmark::kMicrosecond);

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
BENCHMARK(BM_CreateRegion)->Arg(35)->Arg(70)->Arg(140)->Arg(280)->Unit(benchmark::kMicrosecond);

// The outline walk alone, without making the platform region from its vertices.
void BM_TraceOutline(benchmark::State& state) {
  CDib dib;
  MakeSkin(dib, int(state.range(0)));
  const dib::PixelBuffer px{dib.GetBits(), dib.Width(), dib.Height(), dib.StorageWidth()};
  std::vector<POINT> vertices;
  for (auto _ : state) benchmark::DoNotOptimize(dib::TraceOutline(px, 9, vertices));
  state.counters["vertices"] = double(vertices.size());
}
BENCHMARK(BM_TraceOutline)->Arg(35)->Arg(70)->Arg(140)->Arg(280)->Unit(benchmark::kMicrosecond);

// Console output plus the time of each benchmark, for the ratios printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    // A single run, or the mean of repetitions.
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration || run.aggregate_name == "mean")
        m_times[run.run_name.str()] = run.GetAdjustedRealTime();
  }
  double Time(const std::string& name) const {
    auto it = m_times.find(name);
    return it == m_times.end() ? 0 : it->second;
  }

 private:
  std::map<std::string, double> m_times;
};

void PrintRatio(const RatioReporter& r, const char* what, const char* ours, const char* peer, double goal) {
  const double a = r.Time(ours), b = r.Time(peer);
  if (a > 0 && b > 0) std::printf("%-46s %6.2fx  (goal within %.0fx)\n", what, a / b, goal);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintRatio(reporter, "MapColorsToPalette / plain table lookup", "BM_MapColorsToPalette", "BM_PlainTableLookup", 2);
  PrintRatio(reporter, "DrawTransparent / Draw (640 x 480, 32-bit)", "BM_DrawTransparent", "BM_Draw", 3);
  PrintRatio(reporter, "  the same over a noisy screen", "BM_DrawTransparentNoisyScreen", "BM_Draw", 3);
  for (const char* name : {"BM_CreateRegion", "BM_TraceOutline"}) {
    const double base = reporter.Time(std::string(name) + "/35");
    for (int radius : {70, 140, 280}) {
      const double t = reporter.Time(std::string(name) + "/" + std::to_string(radius));
      if (base > 0 && t > 0)
        std::printf("%-16s radius %3d vs 35: time %5.2fx for perimeter %4.2fx\n", name, radius, t / base, radius / 35.0);
    }
  }
  benchmark::Shutdown();
  return 0;
}
