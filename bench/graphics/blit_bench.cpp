// Blits over a 1024 x 768 area next to their physical limit (memcpy of the destination bytes)
// and, for true color to 8 bits, next to a plain 256-entry search per pixel. Prints the ratios.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/graphics/gdi.h"
#include "platform/graphics/internal/color_table.h"
#include "platform/graphics/screen.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

struct Dib {
  HBITMAP bitmap = nullptr;
  HDC dc = nullptr;
  BYTE* bits = nullptr;
  int stride = 0;
};

Dib MakeDib(int bpp, const std::vector<RGBQUAD>& colors) {
  std::vector<BYTE> info(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
  auto* bmi = reinterpret_cast<BITMAPINFO*>(info.data());
  bmi->bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), kWidth, -kHeight, 1, WORD(bpp), BI_RGB, 0, 0, 0,
                                    DWORD(colors.size()), 0};
  if (!colors.empty()) std::memcpy(bmi->bmiColors, colors.data(), colors.size() * sizeof(RGBQUAD));
  Dib d;
  void* bits = nullptr;
  d.bitmap = CreateDIBSection(nullptr, bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
  d.bits = static_cast<BYTE*>(bits);
  d.dc = CreateCompatibleDC(nullptr);
  SelectObject(d.dc, d.bitmap);
  d.stride = (kWidth * bpp + 31) / 32 * 4;
  return d;
}

std::vector<RGBQUAD> RandomColors(unsigned seed) {
  std::mt19937 random(seed);
  std::vector<RGBQUAD> colors(256);
  for (RGBQUAD& q : colors) q = RGBQUAD{BYTE(random()), BYTE(random()), BYTE(random()), 0};
  return colors;
}

// Smooth gradients with a little noise, like a photograph.
void PaintPhoto(Dib& dib) {
  std::mt19937 random(7);
  for (int y = 0; y < kHeight; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(dib.bits + size_t(y) * size_t(dib.stride));
    for (int x = 0; x < kWidth; ++x) {
      auto channel = [&](double v) { return uint32_t(std::min(255.0, std::max(0.0, v + int(random() % 17) - 8))); };
      uint32_t r = channel(128 + 110 * std::sin(x / 97.0) * std::cos(y / 131.0));
      uint32_t g = channel(128 + 100 * std::sin((x + y) / 173.0));
      uint32_t b = channel(90 + 80 * std::cos(x / 59.0 - y / 83.0));
      row[x] = (r << 16) | (g << 8) | b;
    }
  }
}

// A palette picked from the photo itself (as a palette generator would), so colors are dense.
std::vector<RGBQUAD> PaletteFromPhoto(const Dib& photo) {
  std::mt19937 random(11);
  std::vector<RGBQUAD> colors;
  for (int i = 0; i < 256; ++i) {
    int x = int(random() % kWidth), y = int(random() % kHeight);
    uint32_t v;
    std::memcpy(&v, photo.bits + size_t(y) * size_t(photo.stride) + size_t(x) * 4, 4);
    colors.push_back(px::RgbToQuad(v));
  }
  return colors;
}

struct Fixture {
  Fixture() {
    PxInitScreen(kWidth, kHeight, 32);
    screen = PxCreateScreenDC();
    auto colors = RandomColors(3);
    source8 = MakeDib(8, colors);
    dest8 = MakeDib(8, colors);
    std::mt19937 random(5);
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) source8.bits[size_t(y) * size_t(source8.stride) + size_t(x)] = BYTE(random());
    photo = MakeDib(32, {});
    PaintPhoto(photo);
    palette = PaletteFromPhoto(photo);
    photo8 = MakeDib(8, palette);
    for (const RGBQUAD& q : palette) paletteRgb.push_back(px::QuadToRgb(q));
    memcpySource.resize(size_t(kWidth) * kHeight * 4);
    memcpyDest.resize(memcpySource.size());
    searchOut.resize(size_t(kWidth) * kHeight);
    verified = VerifyNearest();
  }

  void SearchAll() {
    for (int y = 0; y < kHeight; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(photo.bits + size_t(y) * size_t(photo.stride));
      BYTE* out = searchOut.data() + size_t(y) * kWidth;
      for (int x = 0; x < kWidth; ++x) out[x] = px::NearestColorMap::Search(paletteRgb.data(), 256, row[x] & 0xFFFFFF);
    }
  }

  // The converted DIB must hold exactly the indices of the full search.
  bool VerifyNearest() {
    BitBlt(photo8.dc, 0, 0, kWidth, kHeight, photo.dc, 0, 0, SRCCOPY);
    SearchAll();
    for (int y = 0; y < kHeight; ++y) {
      if (std::memcmp(photo8.bits + size_t(y) * size_t(photo8.stride), searchOut.data() + size_t(y) * kWidth, kWidth))
        return false;
    }
    return true;
  }

  HDC screen = nullptr;
  Dib source8, dest8, photo, photo8;
  std::vector<RGBQUAD> palette;
  std::vector<uint32_t> paletteRgb;
  std::vector<BYTE> memcpySource, memcpyDest, searchOut;
  bool verified = false;
};

Fixture& Get() {
  static Fixture s_fixture;
  return s_fixture;
}

void Memcpy(benchmark::State& state, size_t bytes) {
  Fixture& f = Get();
  for (auto _ : state) {
    std::memcpy(f.memcpyDest.data(), f.memcpySource.data(), bytes);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}

void BM_Memcpy32BitArea(benchmark::State& state) { Memcpy(state, size_t(kWidth) * kHeight * 4); }
void BM_Memcpy8BitArea(benchmark::State& state) { Memcpy(state, size_t(kWidth) * kHeight); }

void BlitToScreen(benchmark::State& state, HDC source) {
  Fixture& f = Get();
  for (auto _ : state) {
    BitBlt(f.screen, 0, 0, kWidth, kHeight, source, 0, 0, SRCCOPY);
    benchmark::ClobberMemory();
  }
}

// An 8-bit picture: the photo converted to its palette (neighbouring pixels share colors).
void BM_Blit8BitDibToScreen32(benchmark::State& state) { BlitToScreen(state, Get().photo8.dc); }
// Random indices, the worst case for the caches.
void BM_Blit8BitNoiseToScreen32(benchmark::State& state) { BlitToScreen(state, Get().source8.dc); }
// The picture with one color edited before every blit: what was built per color table is
// rebuilt each time.
void BM_Blit8BitDibToScreen32NewColors(benchmark::State& state) {
  Fixture& f = Get();
  RGBQUAD first = f.palette[0];
  for (auto _ : state) {
    first.rgbReserved ^= 1;
    first.rgbBlue ^= 1;
    SetDIBColorTable(f.photo8.dc, 0, 1, &first);
    BitBlt(f.screen, 0, 0, kWidth, kHeight, f.photo8.dc, 0, 0, SRCCOPY);
    benchmark::ClobberMemory();
  }
  SetDIBColorTable(f.photo8.dc, 0, 1, &f.palette[0]);
}

void BM_Blit8To8SameTable(benchmark::State& state) {
  Fixture& f = Get();
  for (auto _ : state) {
    BitBlt(f.dest8.dc, 0, 0, kWidth, kHeight, f.source8.dc, 0, 0, SRCCOPY);
    benchmark::ClobberMemory();
  }
}

void BM_Blit32To8Nearest(benchmark::State& state) {
  Fixture& f = Get();
  if (!f.verified) {
    state.SkipWithError("converted indices differ from the full search");
    return;
  }
  for (auto _ : state) {
    BitBlt(f.photo8.dc, 0, 0, kWidth, kHeight, f.photo.dc, 0, 0, SRCCOPY);
    benchmark::ClobberMemory();
  }
}

void BM_Search256PerPixel(benchmark::State& state) {
  Fixture& f = Get();
  for (auto _ : state) {
    f.SearchAll();
    benchmark::ClobberMemory();
  }
}

BENCHMARK(BM_Memcpy32BitArea)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Blit8BitDibToScreen32)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Blit8BitNoiseToScreen32)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Blit8BitDibToScreen32NewColors)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Memcpy8BitArea)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Blit8To8SameTable)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Blit32To8Nearest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Search256PerPixel)->Unit(benchmark::kMillisecond);

// Keeps each benchmark's time per iteration for the ratio table.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      // With repetitions the median stands for the benchmark.
      bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (run.iterations > 0 && (run.run_type == Run::RT_Iteration || median))
        m_seconds[run.run_name.function_name] = run.real_accumulated_time / double(run.iterations);
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void PrintRatios() const {
    struct Row {
      const char* what;
      const char* ours;
      const char* peer;
      double goal;
    } rows[] = {
        {"8-bit DIB -> 32-bit screen vs memcpy", "BM_Blit8BitDibToScreen32", "BM_Memcpy32BitArea", 0.5},
        {"8 -> 8 same color table vs memcpy", "BM_Blit8To8SameTable", "BM_Memcpy8BitArea", 0.8},
        {"32-bit photo -> 8-bit vs 256-entry search", "BM_Blit32To8Nearest", "BM_Search256PerPixel", 20.0},
    };
    std::printf("\n%-44s %10s %8s\n", "speed ratio (peer time / our time)", "ratio", "goal");
    for (const Row& row : rows) {
      auto ours = m_seconds.find(row.ours), peer = m_seconds.find(row.peer);
      if (ours == m_seconds.end() || peer == m_seconds.end() || ours->second <= 0) continue;
      double ratio = peer->second / ours->second;
      std::printf("%-44s %9.2fx %7.1fx %s\n", row.what, ratio, row.goal, ratio >= row.goal ? "met" : "MISSED");
    }
  }

 private:
  std::map<std::string, double> m_seconds;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  std::printf("nearest-color indices identical to the full search: %s\n", Get().verified ? "yes" : "NO");
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  return Get().verified ? 0 : 1;
}
