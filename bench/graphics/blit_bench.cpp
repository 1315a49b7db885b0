// Blits next to their physical limit (memcpy of the destination bytes or rows) and, for true
// color to 8 bits, next to a plain 256-entry search per pixel, at 640 x 480 and 1024 x 768:
// 8 -> 32 from a photo-like picture and from random indices, 8 -> 8 with the same table for
// whole bitmaps and sub-rectangles, 32 -> 8 on noise with a warm color map and the first blit
// after a palette change.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/common/goal_table.h"
#include "platform/graphics/gdi.h"
#include "platform/graphics/internal/color_table.h"
#include "platform/graphics/screen.h"

namespace {

// Times bitmap and screen blits beside a memcpy or a brute-force palette search over the same
// pixels. Each benchmark asks Get for the Fixture of its size index, which is built on first use
// and then shared, so a benchmark that alters a shared bitmap's color table has to put it back.
// The fixture is built in dependency order: the photo, a palette sampled from it, then the 8-bit
// bitmaps that use that palette. main pairs the benchmarks by name into goals and runs them
// through the reporter.
constexpr int kSizes[2][2] = {{640, 480}, {1024, 768}};

struct Dib {
  HBITMAP bitmap = nullptr;
  HDC dc = nullptr;
  BYTE* bits = nullptr;
  int stride = 0;
};

Dib MakeDib(int kWidth, int kHeight, int bpp, const std::vector<RGBQUAD>& colors) {
  // Space for 256 colors is reserved at any depth; biClrUsed carries the real count, which is 0
  // for the 32-bit bitmaps.
  std::vector<BYTE> info(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
  auto* bmi = reinterpret_cast<BITMAPINFO*>(info.data());
  // The negative height makes the section top-down, so image row y starts at bits + y * stride, as
  // the painting and reading loops assume.
  bmi->bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), kWidth, -kHeight, 1, WORD(bpp), BI_RGB, 0, 0, 0,
                                    DWORD(colors.size()), 0};
  if (!colors.empty()) std::memcpy(bmi->bmiColors, colors.data(), colors.size() * sizeof(RGBQUAD));
  Dib d;
  void* bits = nullptr;
  d.bitmap = CreateDIBSection(nullptr, bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
  d.bits = static_cast<BYTE*>(bits);
  d.dc = CreateCompatibleDC(nullptr);
  SelectObject(d.dc, d.bitmap);
  // Rows are padded to 4 bytes: 640 pixels take 2560 bytes at 32 bits and 640 bytes at 8 bits.
  d.stride = (kWidth * bpp + 31) / 32 * 4;
  return d;
}

// Smooth gradients with a little noise, like a photograph.
void PaintPhoto(Dib& dib, int kWidth, int kHeight) {
  // The fixed seed paints the same picture on every run, which keeps timings comparable.
  std::mt19937 random(7);
  for (int y = 0; y < kHeight; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(dib.bits + size_t(y) * size_t(dib.stride));
    for (int x = 0; x < kWidth; ++x) {
      // The noise runs from -8 to 8. The clamp keeps a channel within one byte, since a larger
      // value would spill into its neighbour when shifted; red, for example, spans 10 to 246.
      auto channel = [&](double v) { return uint32_t(std::min(255.0, std::max(0.0, v + int(random() % 17) - 8))); };
      uint32_t r = channel(128 + 110 * std::sin(x / 97.0) * std::cos(y / 131.0));
      uint32_t g = channel(128 + 100 * std::sin((x + y) / 173.0));
      uint32_t b = channel(90 + 80 * std::cos(x / 59.0 - y / 83.0));
      row[x] = (r << 16) | (g << 8) | b;
    }
  }
}

// A palette picked from the photo itself (as a palette generator would), so colors are dense.
std::vector<RGBQUAD> PaletteFromPhoto(const Dib& photo, int kWidth, int kHeight) {
  std::mt19937 random(11);
  std::vector<RGBQUAD> colors;
  for (int i = 0; i < 256; ++i) {
    int x = int(random() % kWidth), y = int(random() % kHeight);
    uint32_t v;
    // Steps 4 bytes per pixel, so the photo has to be a 32-bit bitmap. The same color can be
    // picked more than once, which leaves duplicate palette entries.
    std::memcpy(&v, photo.bits + size_t(y) * size_t(photo.stride) + size_t(x) * 4, 4);
    colors.push_back(px::RgbToQuad(v));
  }
  return colors;
}

void PaintNoise(Dib& dib, int width, int height) {
  std::mt19937 random(9);
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(dib.bits + size_t(y) * size_t(dib.stride));
    // Each pixel gets 24 random bits with the top byte cleared, so few pixels share a color.
    for (int x = 0; x < width; ++x) row[x] = random() & 0xFFFFFF;
  }
}

// Everything one screen size needs. The palette of the 8-bit pictures is picked from the photo.
struct Fixture {
  explicit Fixture(int size) : width(kSizes[size][0]), height(kSizes[size][1]) {
    // The screen is as large as the bigger of the two sizes, so a whole-bitmap blit fits on it at
    // either size.
    PxInitScreen(1024, 768, 32);
    screen = PxCreateScreenDC();
    std::mt19937 random(5);
    photo = MakeDib(width, height, 32, {});
    PaintPhoto(photo, width, height);
    noise = MakeDib(width, height, 32, {});
    PaintNoise(noise, width, height);
    palette = PaletteFromPhoto(photo, width, height);
    for (const RGBQUAD& q : palette) paletteRgb.push_back(px::QuadToRgb(q));
    photo8 = MakeDib(width, height, 8, palette);
    // Converts the photo to palette indices through the blit itself, so the palette must already
    // be in photo8's color table.
    BitBlt(photo8.dc, 0, 0, width, height, photo.dc, 0, 0, SRCCOPY);
    random8 = MakeDib(width, height, 8, palette);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) random8.bits[size_t(y) * size_t(random8.stride) + size_t(x)] = BYTE(random());
    dest8 = MakeDib(width, height, 8, palette);
    // Four bytes per pixel cover the 32-bit copy; the 8-bit copies use only the front of the same
    // buffers.
    memcpySource.resize(size_t(width) * height * 4);
    memcpyDest.resize(memcpySource.size());
    searchOut.resize(size_t(width) * height);
    // Checked once while the fixture is built. A mismatch in the photo skips the noise check, and
    // either failure leaves verified false.
    verified = Verify(photo) && Verify(noise);
  }

  void SearchAll(const Dib& from) {
    for (int y = 0; y < height; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(from.bits + size_t(y) * size_t(from.stride));
      BYTE* out = searchOut.data() + size_t(y) * size_t(width);
      // The search reads paletteRgb rather than a bitmap's color table, so changing dest8's colors
      // does not affect it.
      for (int x = 0; x < width; ++x) out[x] = px::NearestColorMap::Search(paletteRgb.data(), 256, row[x] & 0xFFFFFF);
    }
  }

  // The converted DIB must hold exactly the indices of the full search.
  bool Verify(const Dib& from) {
    BitBlt(dest8.dc, 0, 0, width, height, from.dc, 0, 0, SRCCOPY);
    SearchAll(from);
    for (int y = 0; y < height; ++y) {
      // Compares row by row over width bytes only, because bitmap rows follow the DIB stride while
      // searchOut is packed without padding.
      if (std::memcmp(dest8.bits + size_t(y) * size_t(dest8.stride), searchOut.data() + size_t(y) * size_t(width),
                      size_t(width)))
        return false;
    }
    return true;
  }

  int width, height;
  HDC screen = nullptr;
  Dib photo, noise, photo8, random8, dest8;
  std::vector<RGBQUAD> palette;
  std::vector<uint32_t> paletteRgb;
  std::vector<BYTE> memcpySource, memcpyDest, searchOut;
  bool verified = false;
};

Fixture& Get(benchmark::State& state) {
  static std::unique_ptr<Fixture> s_fixtures[2];
  const int size = int(state.range(0));
  // The argument must be 0 or 1, an index into kSizes. The benchmarks call this before their timed
  // loop, so building is not measured, and a run limited to one size builds only that fixture.
  if (!s_fixtures[size]) s_fixtures[size] = std::make_unique<Fixture>(size);
  return *s_fixtures[size];
}

// A sub-rectangle off every edge and unaligned.
RECT SubRect(const Fixture& f) { return RECT{13, 7, f.width - 19, f.height - 11}; }

void BM_Memcpy32(benchmark::State& state) {
  Fixture& f = Get(state);
  const size_t bytes = size_t(f.width) * size_t(f.height) * 4;
  for (auto _ : state) {
    std::memcpy(f.memcpyDest.data(), f.memcpySource.data(), bytes);
    // Makes the compiler assume the written memory is read, so it cannot drop the copy as unused.
    benchmark::ClobberMemory();
  }
}

void BM_Memcpy8(benchmark::State& state) {
  Fixture& f = Get(state);
  const size_t bytes = size_t(f.width) * size_t(f.height);
  for (auto _ : state) {
    std::memcpy(f.memcpyDest.data(), f.memcpySource.data(), bytes);
    benchmark::ClobberMemory();
  }
}

// The rows of the sub-rectangle, one memcpy each, between buffers of the bitmaps' stride.
void BM_Memcpy8Rows(benchmark::State& state) {
  Fixture& f = Get(state);
  const RECT rc = SubRect(f);
  // At 640 x 480 the rectangle is 13, 7, 621, 469, which gives 462 rows of 608 bytes.
  const size_t stride = size_t(f.dest8.stride), n = size_t(rc.right - rc.left);
  for (auto _ : state) {
    for (LONG y = rc.top; y < rc.bottom; ++y)
      std::memcpy(f.memcpyDest.data() + size_t(y) * stride + size_t(rc.left),
                  f.memcpySource.data() + size_t(y) * stride + size_t(rc.left), n);
    benchmark::ClobberMemory();
  }
}

void Blit(benchmark::State& state, HDC to, HDC from, const RECT& rc) {
  for (auto _ : state) {
    // Source and destination use the same origin, so a sub-rectangle has the same offset in both
    // bitmaps.
    BitBlt(to, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, from, rc.left, rc.top, SRCCOPY);
    benchmark::ClobberMemory();
  }
}

RECT Whole(const Fixture& f) { return RECT{0, 0, f.width, f.height}; }

void BM_Blit8To32Photo(benchmark::State& state) { Blit(state, Get(state).screen, Get(state).photo8.dc, Whole(Get(state))); }
void BM_Blit8To32Random(benchmark::State& state) { Blit(state, Get(state).screen, Get(state).random8.dc, Whole(Get(state))); }
void BM_Blit8To8Whole(benchmark::State& state) { Blit(state, Get(state).dest8.dc, Get(state).random8.dc, Whole(Get(state))); }
void BM_Blit8To8Sub(benchmark::State& state) { Blit(state, Get(state).dest8.dc, Get(state).random8.dc, SubRect(Get(state))); }

void BM_Blit32To8WarmNoise(benchmark::State& state) {
  Fixture& f = Get(state);
  // A time for wrong indices would mean nothing, so the benchmark reports an error before its loop
  // starts.
  if (!f.verified) return state.SkipWithError("converted indices differ from the full search");
  Blit(state, f.dest8.dc, f.noise.dc, Whole(f));
}

// Before every blit one color of the destination changes, so its color map starts empty; the
// values cycle through more tables than any cache keeps.
void BM_Blit32To8Cold(benchmark::State& state) {
  Fixture& f = Get(state);
  RGBQUAD first = f.palette[0];
  int turn = 0;
  for (auto _ : state) {
    // The remainder plus one runs from 1 to 61, so the XOR never yields the original blue and 61
    // different values pass before one returns. With a blue of 100 the first turns give 101, 102
    // and 103, and turn 61 gives 101 again.
    first.rgbBlue = BYTE(f.palette[0].rgbBlue ^ (1 + turn++ % 61));
    // Stays inside the timed loop, so the cost of changing the table counts toward the result.
    SetDIBColorTable(f.dest8.dc, 0, 1, &first);
    BitBlt(f.dest8.dc, 0, 0, f.width, f.height, f.photo.dc, 0, 0, SRCCOPY);
    benchmark::ClobberMemory();
  }
  // dest8 is shared, and the 8 to 8 and warm benchmarks need its table equal to the fixture's
  // palette again.
  SetDIBColorTable(f.dest8.dc, 0, 1, &f.palette[0]);
}

void BM_SearchNoise(benchmark::State& state) {
  Fixture& f = Get(state);
  for (auto _ : state) {
    f.SearchAll(f.noise);
    benchmark::ClobberMemory();
  }
}

void BM_SearchPhoto(benchmark::State& state) {
  Fixture& f = Get(state);
  for (auto _ : state) {
    f.SearchAll(f.photo);
    benchmark::ClobberMemory();
  }
}

// The argument is the index into kSizes, and ArgName puts "size:" into the benchmark's name.
#define SIZES(b) PELLIX_BENCHMARK(b)->ArgName("size")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)
SIZES(BM_Memcpy32);
SIZES(BM_Blit8To32Photo);
SIZES(BM_Blit8To32Random);
SIZES(BM_Memcpy8);
SIZES(BM_Blit8To8Whole);
SIZES(BM_Memcpy8Rows);
SIZES(BM_Blit8To8Sub);
SIZES(BM_Blit32To8WarmNoise);
SIZES(BM_Blit32To8Cold);
SIZES(BM_SearchNoise);
SIZES(BM_SearchPhoto);

}  // namespace

int main(int argc, char** argv) {
  using bench::Goal;
  std::vector<Goal> goals;
  for (int size = 0; size < 2; ++size) {
    char at[32];
    std::snprintf(at, sizeof at, " %dx%d", kSizes[size][0], kSizes[size][1]);
    // Rebuilds the registered name, such as BM_Memcpy32/size:1 for 1024 x 768. It must change
    // together with ArgName in SIZES, or the goals would refer to names that do not exist.
    auto name = [size](const char* b) {
      char text[96];
      std::snprintf(text, sizeof text, "%s/size:%d", b, size);
      return std::string(text);
    };
    // The blit and its peer get the same size index, so both sides of a goal handle the same
    // number of pixels.
    goals.push_back({"8->32 blit, random indices vs memcpy" + std::string(at), Goal::kFaster, 0.45, name("BM_Blit8To32Random"), {name("BM_Memcpy32")}});
    goals.push_back({"8->32 blit, photo-like vs memcpy" + std::string(at), Goal::kFaster, 0.6, name("BM_Blit8To32Photo"), {name("BM_Memcpy32")}});
    goals.push_back({"8->8 blit, whole bitmap vs memcpy" + std::string(at), Goal::kFaster, 0.85, name("BM_Blit8To8Whole"), {name("BM_Memcpy8")}});
    goals.push_back({"8->8 blit, sub-rectangle vs memcpy of its rows" + std::string(at), Goal::kFaster, 0.85, name("BM_Blit8To8Sub"), {name("BM_Memcpy8Rows")}});
    goals.push_back({"32->8 nearest, warm, noise vs naive search" + std::string(at), Goal::kFaster, 25, name("BM_Blit32To8WarmNoise"), {name("BM_SearchNoise")}});
    // The cold blit converts the photo, so its peer is the search over the photo and not over the
    // noise.
    goals.push_back({"32->8 nearest, after a palette change vs naive" + std::string(at), Goal::kFaster, 5, name("BM_Blit32To8Cold"), {name("BM_SearchPhoto")}});
  }
  bench::GoalReporter reporter;
  return bench::RunWithGoals(argc, argv, goals, reporter);
}
