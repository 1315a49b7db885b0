// Sprite frame drawing beside SDL2's run-length color-key blit of the same pixels between
// 8-bit surfaces, and memcpy of the opaque bytes (the physical limit). Also the mirrored and
// mapped paths, encoding, and loading a film of 1000 frames beside reading its bytes.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "anim/film.h"
#include "platform/framework/palette.h"
#include "support/u_buffer.h"
#include "support/u_file.h"

namespace {

constexpr int kTargetW = 640, kTargetH = 480;
constexpr unsigned char kTransparent = 254;

// One sprite, 30 to 60 percent transparent: an irregular star-shaped blob with textured
// pixels (set 0), or a rounder blob with a ring gap and round holes (set 1), as characters
// with gaps and outlines have; the second gives rows of several runs.
struct Sprite {
  int w, h;
  std::vector<unsigned char> pixels;  // top-down, w bytes a row
  long long opaque = 0;
};

constexpr int kBlobs = 0, kHoled = 1;

std::vector<Sprite> MakeSprites(int set) {
  std::vector<Sprite> sprites;
  std::mt19937 rng(7);
  const int sizes[] = {64, 96, 128, 160, 192, 256};
  for (int s : sizes) {
    Sprite sp{s, s, std::vector<unsigned char>(size_t(s) * s, kTransparent)};
    double lobes = 3 + rng() % 4, phase = (rng() % 628) / 100.0;
    for (int y = 0; y < s; ++y)
      for (int x = 0; x < s; ++x) {
        double dx = x - s / 2.0, dy = y - s / 2.0;
        double r = std::sqrt(dx * dx + dy * dy), a = std::atan2(dy, dx);
        bool inside = r < s * (0.36 + 0.12 * std::sin(lobes * a + phase));
        if (set == kHoled) {
          double hx = std::fmod(x + s, s / 5.0) - s / 10.0, hy = std::fmod(y + s, s / 5.0) - s / 10.0;
          bool hole = hx * hx + hy * hy < (s / 18.0) * (s / 18.0) || std::fabs(r - 0.22 * s) < s / 48.0;
          inside = r < s * (0.45 + 0.05 * std::sin(lobes * a + phase)) && !hole;
        }
        if (inside) {
          sp.pixels[size_t(y) * s + x] = static_cast<unsigned char>(16 + (x * 7 + y * 3 + rng() % 5) % 200);
          ++sp.opaque;
        }
      }
    sprites.push_back(std::move(sp));
  }
  return sprites;
}

const std::vector<Sprite>& Sprites(int set) {
  static const std::vector<Sprite> sets[2] = {MakeSprites(kBlobs), MakeSprites(kHoled)};
  return sets[set];
}

long long OpaquePixels(int set) {
  long long n = 0;
  for (const Sprite& s : Sprites(set)) n += s.opaque;
  return n;
}

// Share of transparent pixels in a set, as a counter beside the timings.
double TransparentShare(int set) {
  long long all = 0;
  for (const Sprite& s : Sprites(set)) all += 1LL * s.w * s.h;
  return 1.0 - double(OpaquePixels(set)) / double(all);
}

CPalette& GrayPalette() {
  static CPalette palette;
  if (!palette.GetSafeHandle()) {
    std::vector<BYTE> block(sizeof(LOGPALETTE) + 255 * sizeof(PALETTEENTRY));
    auto* pLog = reinterpret_cast<LOGPALETTE*>(block.data());
    pLog->palVersion = 0x300;
    pLog->palNumEntries = 256;
    for (int i = 0; i < 256; ++i) pLog->palPalEntry[i] = PALETTEENTRY{BYTE(i), BYTE(i), BYTE(255 - i), 0};
    palette.CreatePalette(pLog);
  }
  return palette;
}

// The sprites as frames, encoded from CDibs, and a 640 x 480 target.
struct FrameSet {
  std::vector<std::unique_ptr<CFrame>> frames;
  CDib target;
  FrameSet(bool bMapped, int set) {
    for (const Sprite& sp : Sprites(set)) {
      CDib dib;
      dib.Create(&GrayPalette(), sp.w, sp.h);
      for (int y = 0; y < sp.h; ++y) std::memcpy(dib.GetPixelAddress(0, y), &sp.pixels[size_t(y) * sp.w], sp.w);
      auto f = std::make_unique<CFrame>();
      if (bMapped)
        f->Create(&dib);
      else
        f->CreateUnmapped(&dib);
      frames.push_back(std::move(f));
    }
    target.Create(&GrayPalette(), kTargetW, kTargetH);
  }
};

void DrawAll(benchmark::State& state, bool bMapped, bool bFlip) {
  const int sprites = int(state.range(0));
  FrameSet set(bMapped, sprites);
  unsigned char map[256];
  for (int i = 0; i < 256; ++i) map[i] = static_cast<unsigned char>(255 - i == 254 ? 0 : 255 - i);
  for (auto _ : state) {
    int x = 0;
    for (auto& f : set.frames) {
      f->Draw(&set.target, CPoint(x, 200 - f->Height() / 2), bFlip, bMapped ? map : nullptr);
      x += 60;
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * OpaquePixels(sprites));
  state.counters["transparent"] = TransparentShare(sprites);
}

void BM_FrameDraw(benchmark::State& state) { DrawAll(state, false, false); }
void BM_FrameDrawMirrored(benchmark::State& state) { DrawAll(state, false, true); }
void BM_FrameDrawMapped(benchmark::State& state) { DrawAll(state, true, false); }

void BM_SdlRleBlit(benchmark::State& state) {
  const int set = int(state.range(0));
  SDL_Palette* palette = SDL_AllocPalette(256);
  SDL_Color colors[256];
  for (int i = 0; i < 256; ++i) colors[i] = SDL_Color{Uint8(i), Uint8(i), Uint8(255 - i), 255};
  SDL_SetPaletteColors(palette, colors, 0, 256);
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kTargetW, kTargetH, 8, SDL_PIXELFORMAT_INDEX8);
  SDL_SetSurfacePalette(target, palette);
  std::vector<SDL_Surface*> sprites;
  for (const Sprite& sp : Sprites(set)) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, sp.w, sp.h, 8, SDL_PIXELFORMAT_INDEX8);
    SDL_SetSurfacePalette(s, palette);
    for (int y = 0; y < sp.h; ++y)
      std::memcpy(static_cast<Uint8*>(s->pixels) + y * s->pitch, &sp.pixels[size_t(y) * sp.w], sp.w);
    SDL_SetColorKey(s, SDL_TRUE, kTransparent);
    SDL_SetSurfaceRLE(s, 1);
    sprites.push_back(s);
  }
  auto blitAll = [&] {
    int x = 0;
    for (SDL_Surface* s : sprites) {
      SDL_Rect dst{x, 200 - s->h / 2, s->w, s->h};
      SDL_BlitSurface(s, nullptr, target, &dst);
      x += 60;
    }
  };
  blitAll();  // the first blit builds SDL's run-length form
  for (auto _ : state) {
    blitAll();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * OpaquePixels(set));
  state.counters["transparent"] = TransparentShare(set);
  for (SDL_Surface* s : sprites) SDL_FreeSurface(s);
  SDL_FreeSurface(target);
  SDL_FreePalette(palette);
}

void BM_MemcpyOpaque(benchmark::State& state) {
  const int set = int(state.range(0));
  long long n = OpaquePixels(set);
  std::vector<unsigned char> src(size_t(n), 1), dst(size_t(kTargetW) * kTargetH, 0);
  for (auto _ : state) {
    // The opaque bytes, copied as if into the target, one sprite at a time.
    size_t at = 0;
    for (const Sprite& sp : Sprites(set)) {
      std::memcpy(dst.data(), src.data() + at, size_t(sp.opaque));
      at += size_t(sp.opaque);
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_FrameEncode(benchmark::State& state) {
  const Sprite& sp = Sprites(kBlobs).back();
  CDib dib;
  dib.Create(&GrayPalette(), sp.w, sp.h);
  for (int y = 0; y < sp.h; ++y) std::memcpy(dib.GetPixelAddress(0, y), &sp.pixels[size_t(y) * sp.w], sp.w);
  CFrame f;
  for (auto _ : state) {
    f.CreateUnmapped(&dib);
    benchmark::DoNotOptimize(f.m_pData);
  }
  state.SetItemsProcessed(state.iterations() * sp.w * sp.h);
}

// A film of 1000 frames written to a temporary file.
const std::string& FilmFile() {
  static std::string path;
  if (path.empty()) {
    char tmpl[] = "/tmp/bench_film_XXXXXX";
    int fd = mkstemp(tmpl);
    if (fd >= 0) close(fd);
    path = std::string(tmpl) + ".flm";
    std::remove(tmpl);
    FrameSet set(false, kBlobs);
    CFilm film(0);
    for (int i = 0; i < 1000; ++i) film.AddFrame(set.frames[size_t(i) % set.frames.size()].get());
    film.Save(path.c_str());
  }
  return path;
}

void BM_FilmLoad1000(benchmark::State& state) {
  const std::string& path = FilmFile();
  for (auto _ : state) {
    CFilm film;
    film.Load(path.c_str());
    benchmark::DoNotOptimize(film.CountFrames());
  }
}

void BM_FileBytesRead(benchmark::State& state) {
  const std::string& path = FilmFile();
  for (auto _ : state) {
    FILE* f = std::fopen(path.c_str(), "rb");
    std::vector<unsigned char> bytes;
    unsigned char chunk[65536];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes.insert(bytes.end(), chunk, chunk + n);
    std::fclose(f);
    benchmark::DoNotOptimize(bytes.data());
  }
}

// The fastest of a benchmark's repetitions, beside Google Benchmark's mean and median.
double Fastest(const std::vector<double>& v) { return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end()); }

BENCHMARK(BM_FrameDraw)->Arg(kBlobs)->Arg(kHoled)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_SdlRleBlit)->Arg(kBlobs)->Arg(kHoled)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_MemcpyOpaque)->Arg(kBlobs)->Arg(kHoled)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_FrameDrawMirrored)->Arg(kBlobs)->Arg(kHoled)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_FrameDrawMapped)->Arg(kBlobs)->Arg(kHoled)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_FrameEncode)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_FilmLoad1000)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_FileBytesRead)->ComputeStatistics("min", Fastest);

// Prints the console table, then each comparison as "ours / peer" throughput. With
// repetitions the fastest runs are compared: a shared machine's noise only ever adds time.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      std::string name = run.run_name.str();
      bool fastest = run.run_type == Run::RT_Aggregate && run.aggregate_name == "min";
      bool single = run.run_type == Run::RT_Iteration && !m_fastest.count(name);
      if (fastest || single) m_seconds[name] = run.GetAdjustedRealTime();
      if (fastest) m_fastest[name] = true;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    auto ratio = [this](const std::string& ours, const std::string& peer, const std::string& what) {
      if (m_seconds.count(ours) && m_seconds.count(peer) && m_seconds[ours] > 0)
        std::printf("%-68s %6.2fx\n", what.c_str(), m_seconds[peer] / m_seconds[ours]);
    };
    std::printf("\nthroughput ratios (higher is faster for ours)\n");
    const char* sets[] = {"blobs", "holed"};
    for (int set = 0; set < 2; ++set) {
      auto name = [set](const char* bench) { return std::string(bench) + "/" + std::to_string(set); };
      auto line = [&](const char* what) { return std::string(what) + " (" + sets[set] + ")"; };
      ratio(name("BM_FrameDraw"), name("BM_SdlRleBlit"), line("CFrame::Draw vs SDL RLE color-key blit, goal >= 1.2"));
      ratio(name("BM_FrameDraw"), name("BM_MemcpyOpaque"), line("CFrame::Draw vs memcpy of the opaque bytes, limit 1.0"));
      ratio(name("BM_FrameDrawMirrored"), name("BM_SdlRleBlit"), line("CFrame::Draw mirrored vs SDL RLE blit"));
      ratio(name("BM_FrameDrawMapped"), name("BM_SdlRleBlit"), line("CFrame::Draw mapped vs SDL RLE blit"));
    }
    ratio("BM_FilmLoad1000", "BM_FileBytesRead", "CFilm::Load of 1000 frames vs reading the file's bytes");
  }

 private:
  std::map<std::string, double> m_seconds;
  std::map<std::string, bool> m_fastest;
};

}  // namespace

// Unless the command line says otherwise, every benchmark runs 12 times, the runs of all of
// them in random order: a shared machine's speed changes over seconds, and interleaving lets
// such a change fall on ours and on the peers alike.
int main(int argc, char** argv) {
  std::vector<char*> args(argv, argv + argc);
  std::string repetitions = "--benchmark_repetitions=12", interleave = "--benchmark_enable_random_interleaving=true",
              aggregates = "--benchmark_report_aggregates_only=true";
  bool chosen = false;
  for (int i = 1; i < argc; ++i) chosen |= std::strncmp(argv[i], "--benchmark_repetitions", 23) == 0;
  if (!chosen) args.insert(args.begin() + 1, {repetitions.data(), interleave.data(), aggregates.data()});
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::remove(FilmFile().c_str());
  return 0;
}
