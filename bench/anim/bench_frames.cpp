// Sprite frame drawing beside SDL2's run-length color-key blit of the same pixels between
// 8-bit surfaces, and memcpy of the opaque bytes (the physical limit). Also the mirrored and
// mapped paths, encoding, and loading a film of 1000 frames beside reading its bytes.
#include <SDL.h>
#include <benchmark/benchmark.h>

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

// One sprite: an irregular star-shaped blob with textured pixels, 30 to 60 percent transparent.
struct Sprite {
  int w, h;
  std::vector<unsigned char> pixels;  // top-down, w bytes a row
  long long opaque = 0;
};

std::vector<Sprite> MakeSprites() {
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
        if (r < s * (0.36 + 0.12 * std::sin(lobes * a + phase))) {
          sp.pixels[size_t(y) * s + x] = static_cast<unsigned char>(16 + (x * 7 + y * 3 + rng() % 5) % 200);
          ++sp.opaque;
        }
      }
    sprites.push_back(std::move(sp));
  }
  return sprites;
}

const std::vector<Sprite>& Sprites() {
  static const std::vector<Sprite> sprites = MakeSprites();
  return sprites;
}

long long OpaquePixels() {
  long long n = 0;
  for (const Sprite& s : Sprites()) n += s.opaque;
  return n;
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
  explicit FrameSet(bool bMapped) {
    for (const Sprite& sp : Sprites()) {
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
  FrameSet set(bMapped);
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
  state.SetItemsProcessed(state.iterations() * OpaquePixels());
}

void BM_FrameDraw(benchmark::State& state) { DrawAll(state, false, false); }
void BM_FrameDrawMirrored(benchmark::State& state) { DrawAll(state, false, true); }
void BM_FrameDrawMapped(benchmark::State& state) { DrawAll(state, true, false); }

void BM_SdlRleBlit(benchmark::State& state) {
  SDL_Palette* palette = SDL_AllocPalette(256);
  SDL_Color colors[256];
  for (int i = 0; i < 256; ++i) colors[i] = SDL_Color{Uint8(i), Uint8(i), Uint8(255 - i), 255};
  SDL_SetPaletteColors(palette, colors, 0, 256);
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kTargetW, kTargetH, 8, SDL_PIXELFORMAT_INDEX8);
  SDL_SetSurfacePalette(target, palette);
  std::vector<SDL_Surface*> sprites;
  for (const Sprite& sp : Sprites()) {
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
  state.SetItemsProcessed(state.iterations() * OpaquePixels());
  for (SDL_Surface* s : sprites) SDL_FreeSurface(s);
  SDL_FreeSurface(target);
  SDL_FreePalette(palette);
}

void BM_MemcpyOpaque(benchmark::State& state) {
  long long n = OpaquePixels();
  std::vector<unsigned char> src(size_t(n), 1), dst(size_t(kTargetW) * kTargetH, 0);
  for (auto _ : state) {
    // The opaque bytes, copied as if into the target, one sprite at a time.
    size_t at = 0;
    for (const Sprite& sp : Sprites()) {
      std::memcpy(dst.data(), src.data() + at, size_t(sp.opaque));
      at += size_t(sp.opaque);
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_FrameEncode(benchmark::State& state) {
  const Sprite& sp = Sprites().back();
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
    FrameSet set(false);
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

BENCHMARK(BM_FrameDraw);
BENCHMARK(BM_SdlRleBlit);
BENCHMARK(BM_MemcpyOpaque);
BENCHMARK(BM_FrameDrawMirrored);
BENCHMARK(BM_FrameDrawMapped);
BENCHMARK(BM_FrameEncode);
BENCHMARK(BM_FilmLoad1000);
BENCHMARK(BM_FileBytesRead);

// Prints the console table, then each comparison as "ours / peer" throughput. With
// repetitions the medians are compared.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      std::string name = run.run_name.str();
      bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      bool single = run.run_type == Run::RT_Iteration && !m_median.count(name);
      if (median || single) m_seconds[name] = run.GetAdjustedRealTime();
      if (median) m_median[name] = true;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    auto ratio = [this](const char* ours, const char* peer, const char* what) {
      if (m_seconds.count(ours) && m_seconds.count(peer) && m_seconds[ours] > 0)
        std::printf("%-58s %6.2fx\n", what, m_seconds[peer] / m_seconds[ours]);
    };
    std::printf("\nthroughput ratios (higher is faster for ours)\n");
    ratio("BM_FrameDraw", "BM_SdlRleBlit", "CFrame::Draw vs SDL RLE color-key blit (goal >= 1.2)");
    ratio("BM_FrameDraw", "BM_MemcpyOpaque", "CFrame::Draw vs memcpy of the opaque bytes (limit 1.0)");
    ratio("BM_FrameDrawMirrored", "BM_SdlRleBlit", "CFrame::Draw mirrored vs SDL RLE blit");
    ratio("BM_FrameDrawMapped", "BM_SdlRleBlit", "CFrame::Draw mapped vs SDL RLE blit");
    ratio("BM_FilmLoad1000", "BM_FileBytesRead", "CFilm::Load of 1000 frames vs reading the file's bytes");
  }

 private:
  std::map<std::string, double> m_seconds;
  std::map<std::string, bool> m_median;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::remove(FilmFile().c_str());
  return 0;
}
