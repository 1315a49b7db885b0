// Sprite frame drawing beside SDL2's run-length color-key blit of the same pixels between
// 8-bit surfaces, one comparison per sprite size and shape; memcpy of the opaque bytes as the
// physical limit; the mirrored and mapped paths; encoding; and loading a film of 1000 frames
// beside a plain read() of its file into a buffer that is kept.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "anim/film.h"
#include "bench/common/goal_table.h"
#include "platform/framework/palette.h"

namespace {

constexpr int kTargetW = 640, kTargetH = 480;
// Never collides with a drawn pixel: MakeSprite gives those indices from 16 to 215.
constexpr unsigned char kTransparent = 254;

// One sprite, 30 to 60 percent transparent, with textured pixels: an irregular star-shaped
// blob, a round body with lobes, or a ring with round holes and a gap (rows of several runs),
// as characters with gaps and outlines have.
struct Sprite {
  int w, h;
  std::vector<unsigned char> pixels;  // top-down, w bytes a row
  // Pixels that are not kTransparent; the unit of the throughput figures and the length of the
  // memcpy peer's copy.
  long long opaque = 0;
};

// The order fixes both the entries of kShapeNames and the index computed in SpriteOf; kShapes is
// the count and stays last.
enum Shape { kBlob, kLobes, kRings, kShapes };
const char* const kShapeNames[kShapes] = {"blob", "lobes", "rings"};
constexpr int kSizes[] = {64, 128, 256};
// Must equal the number of entries in kSizes: SpriteOf builds from the array, while the benchmarks
// and goals count up to this.
constexpr int kSizeCount = 3;

// Tests each pixel's distance r and angle a from the center against an outline that varies with
// the angle. The seed depends on size and shape alone, so a given sprite has the same pixels in
// every run.
Sprite MakeSprite(int s, int shape) {
  Sprite sp{s, s, std::vector<unsigned char>(size_t(s) * s, kTransparent)};
  std::mt19937 rng(unsigned(7 + s + shape));
  const double lobes = 3 + rng() % 4, phase = (rng() % 628) / 100.0;
  for (int y = 0; y < s; ++y)
    for (int x = 0; x < s; ++x) {
      const double dx = x - s / 2.0, dy = y - s / 2.0;
      const double r = std::sqrt(dx * dx + dy * dy), a = std::atan2(dy, dx);
      bool inside = false;
      // The radius swings between 0.24 s and 0.48 s, so the blob stays inside the square: for s =
      // 64, from about 15 to 31 pixels around the center.
      if (shape == kBlob) inside = r < s * (0.36 + 0.12 * std::sin(lobes * a + phase));
      if (shape == kLobes) {
        // The absolute value of the half-frequency sine peaks exactly `lobes` times around the
        // circle and joins up where atan2 jumps from pi to -pi, also for an odd count.
        const double lobe = std::fabs(std::sin(0.5 * lobes * a + phase));
        inside = r < s * (0.30 + 0.17 * lobe);
      }
      if (shape == kRings) {
        // Distance from the center of the pixel's cell in a 5 x 5 grid; for s = 128 the cells are
        // 25.6 wide.
        const double hx = std::fmod(x + s, s / 5.0) - s / 10.0, hy = std::fmod(y + s, s / 5.0) - s / 10.0;
        // A pixel is cut out inside its cell's round hole of radius s / 18, or in the circular gap
        // around radius 0.22 s, which is s / 24 wide.
        const bool hole = hx * hx + hy * hy < (s / 18.0) * (s / 18.0) || std::fabs(r - 0.22 * s) < s / 48.0;
        inside = r < s * (0.45 + 0.05 * std::sin(lobes * a + phase)) && !hole;
      }
      if (inside) {
        sp.pixels[size_t(y) * s + x] = static_cast<unsigned char>(16 + (x * 7 + y * 3 + rng() % 5) % 200);
        ++sp.opaque;
      }
    }
  return sp;
}

// Both arguments are indices, not pixels: size 2 and shape 1 pick entry 7, the 256-pixel lobes.
// All nine sprites are made on the first call and live until exit, so the reference stays valid.
const Sprite& SpriteOf(int size, int shape) {
  static const std::vector<Sprite> s_sprites = [] {
    std::vector<Sprite> all;
    for (int side : kSizes)
      for (int kind = 0; kind < kShapes; ++kind) all.push_back(MakeSprite(side, kind));
    return all;
  }();
  return s_sprites[size_t(size * kShapes + shape)];
}

// Every drawing benchmark draws its sprite at these places of a 640 x 480 target, all inside.
std::vector<CPoint> Places(const Sprite& sp) {
  std::vector<CPoint> places;
  // The modulus keeps the whole sprite inside the target. A 256-pixel sprite at i = 4 lands at
  // (388 % 384, 244 % 224) = (4, 20).
  for (int i = 0; i < 12; ++i)
    places.emplace_back((i * 97) % (kTargetW - sp.w), (i * 61) % (kTargetH - sp.h));
  return places;
}

double TransparentShare(const Sprite& sp) { return 1.0 - double(sp.opaque) / double(sp.w * sp.h); }

void Describe(benchmark::State& state, const Sprite& sp) {
  // Counts opaque pixels, so the drawing benchmarks and the memcpy peer report comparable rates.
  // The 12 must match the number of places drawn in one iteration.
  state.SetItemsProcessed(state.iterations() * sp.opaque * 12);
  state.counters["transparent"] = TransparentShare(sp);
}

CPalette& GrayPalette() {
  static CPalette palette;
  if (!palette.GetSafeHandle()) {
    // LOGPALETTE already holds one entry, so 255 more make room for 256.
    std::vector<BYTE> block(sizeof(LOGPALETTE) + 255 * sizeof(PALETTEENTRY));
    auto* pLog = reinterpret_cast<LOGPALETTE*>(block.data());
    pLog->palVersion = 0x300;
    pLog->palNumEntries = 256;
    for (int i = 0; i < 256; ++i) pLog->palPalEntry[i] = PALETTEENTRY{BYTE(i), BYTE(i), BYTE(255 - i), 0};
    palette.CreatePalette(pLog);
  }
  return palette;
}

CDib DibOf(const Sprite& sp) {
  CDib dib;
  dib.Create(&GrayPalette(), sp.w, sp.h);
  // Going through GetPixelAddress for each row makes the copy independent of the DIB's row order
  // and padding.
  for (int y = 0; y < sp.h; ++y) std::memcpy(dib.GetPixelAddress(0, y), &sp.pixels[size_t(y) * sp.w], sp.w);
  return dib;
}

// bMapped picks the way of encoding; DrawFrames passes a color map just to frames made with
// Create, and null to the others.
std::unique_ptr<CFrame> FrameOf(const Sprite& sp, bool bMapped) {
  CDib dib = DibOf(sp);
  auto f = std::make_unique<CFrame>();
  if (bMapped)
    f->Create(&dib);
  else
    f->CreateUnmapped(&dib);
  return f;
}

void DrawFrames(benchmark::State& state, bool bMapped, bool bFlip) {
  const Sprite& sp = SpriteOf(int(state.range(0)), int(state.range(1)));
  std::unique_ptr<CFrame> frame = FrameOf(sp, bMapped);
  CDib target;
  target.Create(&GrayPalette(), kTargetW, kTargetH);
  unsigned char map[256];
  // Reverses the indices, except that i = 1, which would give 254, gets 0, so no mapped pixel
  // takes the value of kTransparent.
  for (int i = 0; i < 256; ++i) map[i] = static_cast<unsigned char>(255 - i == 254 ? 0 : 255 - i);
  const std::vector<CPoint> places = Places(sp);
  for (auto _ : state) {
    for (const CPoint& pt : places) frame->Draw(&target, pt, bFlip, bMapped ? map : nullptr);
    // Makes the compiler treat the target's bytes as read, so that the drawing can't be dropped as
    // unused work.
    benchmark::ClobberMemory();
  }
  Describe(state, sp);
}

void BM_FrameDraw(benchmark::State& state) { DrawFrames(state, false, false); }
void BM_FrameDrawMirrored(benchmark::State& state) { DrawFrames(state, false, true); }
void BM_FrameDrawMapped(benchmark::State& state) { DrawFrames(state, true, false); }

void BM_SdlRleBlit(benchmark::State& state) {
  const Sprite& sp = SpriteOf(int(state.range(0)), int(state.range(1)));
  SDL_Palette* palette = SDL_AllocPalette(256);
  SDL_Color colors[256];
  // The same colors as GrayPalette. Sprite and target share this one palette, so the blit needs no
  // index translation.
  for (int i = 0; i < 256; ++i) colors[i] = SDL_Color{Uint8(i), Uint8(i), Uint8(255 - i), 255};
  SDL_SetPaletteColors(palette, colors, 0, 256);
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kTargetW, kTargetH, 8, SDL_PIXELFORMAT_INDEX8);
  SDL_SetSurfacePalette(target, palette);
  SDL_Surface* sprite = SDL_CreateRGBSurfaceWithFormat(0, sp.w, sp.h, 8, SDL_PIXELFORMAT_INDEX8);
  SDL_SetSurfacePalette(sprite, palette);
  // SDL may pad its rows, so the destination advances by pitch and the source by the sprite's
  // width.
  for (int y = 0; y < sp.h; ++y)
    std::memcpy(static_cast<Uint8*>(sprite->pixels) + y * sprite->pitch, &sp.pixels[size_t(y) * sp.w], sp.w);
  SDL_SetColorKey(sprite, SDL_TRUE, kTransparent);
  SDL_SetSurfaceRLE(sprite, 1);
  const std::vector<CPoint> places = Places(sp);
  auto blitAll = [&] {
    for (const CPoint& pt : places) {
      // Made anew for every blit, because SDL_BlitSurface writes the clipped rectangle back into
      // it.
      SDL_Rect dst{pt.x, pt.y, sp.w, sp.h};
      SDL_BlitSurface(sprite, nullptr, target, &dst);
    }
  };
  blitAll();  // the first blit builds SDL's run-length form
  for (auto _ : state) {
    blitAll();
    benchmark::ClobberMemory();
  }
  Describe(state, sp);
  SDL_FreeSurface(sprite);
  SDL_FreeSurface(target);
  SDL_FreePalette(palette);
}

void BM_MemcpyOpaque(benchmark::State& state) {
  const Sprite& sp = SpriteOf(int(state.range(0)), int(state.range(1)));
  // The copies start 4096 bytes apart, the last at 45056; with at most 65536 opaque bytes they end
  // well within the 307200 of dst.
  std::vector<unsigned char> src(size_t(sp.opaque), 1), dst(size_t(kTargetW) * kTargetH, 0);
  for (auto _ : state) {
    // The opaque bytes, copied as if into the target, once per place.
    for (int i = 0; i < 12; ++i) std::memcpy(dst.data() + size_t(i) * 4096, src.data(), src.size());
    benchmark::ClobberMemory();
  }
  Describe(state, sp);
}

// Encodes the largest blob again and again into the same frame. Items are all pixels here, the
// transparent ones included, since the encoder is given the whole bitmap.
void BM_FrameEncode(benchmark::State& state) {
  const Sprite& sp = SpriteOf(kSizeCount - 1, kBlob);
  CDib dib = DibOf(sp);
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
  // The first caller writes the film; later calls return the same path, which main uses to delete
  // it.
  if (path.empty()) {
    char tmpl[] = "/tmp/bench_film_XXXXXX";
    int fd = mkstemp(tmpl);
    if (fd >= 0) close(fd);
    path = std::string(tmpl) + ".flm";
    // mkstemp's empty file served to obtain a unique name; the film itself goes under that name
    // plus ".flm".
    std::remove(tmpl);
    // Declared before film, so the frames are destroyed after it.
    std::vector<std::unique_ptr<CFrame>> frames;
    for (int size = 0; size < kSizeCount; ++size)
      for (int shape = 0; shape < kShapes; ++shape) frames.push_back(FrameOf(SpriteOf(size, shape), false));
    CFilm film(0);
    // Cycles through the nine sprites: film frames 0, 9, 18 and so on up to 999 come from the
    // first one.
    for (int i = 0; i < 1000; ++i) film.AddFrame(frames[size_t(i) % frames.size()].get());
    film.Save(path.c_str());
  }
  return path;
}

void BM_FilmLoad1000(benchmark::State& state) {
  // Fetched before the loop, so that writing the film is not timed. The film object is built and
  // destroyed inside it, so both count.
  const std::string& path = FilmFile();
  for (auto _ : state) {
    CFilm film;
    film.Load(path.c_str());
    benchmark::DoNotOptimize(film.CountFrames());
  }
}

// The limit: one read() of the whole file into a buffer that is kept from run to run.
void BM_FileRead(benchmark::State& state) {
  const std::string& path = FilmFile();
  std::vector<unsigned char> bytes;
  for (auto _ : state) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    ::fstat(fd, &st);
    // Allocates in the first iteration alone; afterwards the size is unchanged and the time is
    // that of the file calls.
    bytes.resize(size_t(st.st_size));
    benchmark::DoNotOptimize(::read(fd, bytes.data(), bytes.size()));
    ::close(fd);
    benchmark::ClobberMemory();
  }
}

// The arguments are indices into kSizes and Shape. The names given here become part of each
// benchmark's name, and DrawName has to spell them the same way.
void SizesAndShapes(benchmark::internal::Benchmark* b) {
  b->ArgNames({"size", "shape"});
  for (int size = 0; size < kSizeCount; ++size)
    for (int shape = 0; shape < kShapes; ++shape) b->Args({size, shape});
}

// Size 2 and shape 1 of BM_FrameDraw give "BM_FrameDraw/size:2/shape:1", the key by which a goal
// refers to that run.
std::string DrawName(const char* bench, int size, int shape) {
  return std::string(bench) + "/size:" + std::to_string(size) + "/shape:" + std::to_string(shape);
}

PELLIX_BENCHMARK(BM_FrameDraw)->Apply(SizesAndShapes);
PELLIX_BENCHMARK(BM_SdlRleBlit)->Apply(SizesAndShapes);
PELLIX_BENCHMARK(BM_MemcpyOpaque)->Apply(SizesAndShapes);
PELLIX_BENCHMARK(BM_FrameDrawMirrored)->Apply(SizesAndShapes);
PELLIX_BENCHMARK(BM_FrameDrawMapped)->Apply(SizesAndShapes);
PELLIX_BENCHMARK(BM_FrameEncode);
PELLIX_BENCHMARK(BM_FilmLoad1000)->Unit(benchmark::kMicrosecond);
PELLIX_BENCHMARK(BM_FileRead)->Unit(benchmark::kMicrosecond);

}  // namespace

// Sets up one goal for each of the nine size and shape pairs and one for film loading, then runs
// the benchmarks against them.
int main(int argc, char** argv) {
  using bench::Goal;
  std::vector<Goal> goals;
  for (int size = 0; size < kSizeCount; ++size)
    for (int shape = 0; shape < kShapes; ++shape) {
      const std::string what = std::to_string(kSizes[size]) + " " + kShapeNames[shape];
      goals.push_back({"CFrame::Draw vs SDL RLE blit, " + what, Goal::kFaster, 1.25, DrawName("BM_FrameDraw", size, shape),
                       {DrawName("BM_SdlRleBlit", size, shape)}});
    }
  goals.push_back({"CFilm::Load 1000 frames vs read() of the file", Goal::kCheaper, 2.0, "BM_FilmLoad1000", {"BM_FileRead"}});
  bench::GoalReporter reporter;
  const int status = bench::RunWithGoals(argc, argv, goals, reporter);
  // Comes after the run, which still needs the file. If a filter left out both film benchmarks,
  // FilmFile writes the film here first and it is then removed.
  std::remove(FilmFile().c_str());
  return status;
}
