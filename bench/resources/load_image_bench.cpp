// LoadImage of a 24-bit 1024 x 768 BMP file as a bitmap compatible with the 32-bit screen,
// beside stb_image decoding the same file.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_BMP
#include <stb/stb_image.h>

#include "bench/common/goal_table.h"
#include "platform/graphics/gdi.h"
#include "platform/graphics/screen.h"
#include "platform/resources/resources.h"

namespace {

// Compares two decoders on one generated file. The first PhotoFile call writes the picture under a
// temporary name and later calls return the same path, so both benchmarks read identical bytes.
// main deletes the file once the run is over.
constexpr int kWidth = 1024, kHeight = 768;

// A photo-like 24-bit BMP file, bottom-up, written once.
const std::string& PhotoFile() {
  // The static initializer runs once per process, and the process id in the name keeps parallel
  // runs apart.
  static const std::string path = [] {
    std::string p = "/tmp/pellix-load-image-" + std::to_string(::getpid()) + ".bmp";
    const int stride = (kWidth * 3 + 3) & ~3;
    // 54 bytes of headers, then the rows: 54 + 3072 * 768 = 2359350 bytes. Header fields not set
    // below stay zero.
    std::vector<unsigned char> bytes(54 + size_t(stride) * kHeight, 0);
    // Stores the low n bytes of v, lowest first, as BMP fields require.
    auto put = [&](size_t at, uint32_t v, int n) {
      for (int i = 0; i < n; ++i) bytes[at + size_t(i)] = (unsigned char)(v >> (8 * i));
    };
    bytes[0] = 'B', bytes[1] = 'M';
    put(2, uint32_t(bytes.size()), 4), put(10, 54, 4), put(14, 40, 4), put(18, kWidth, 4), put(22, kHeight, 4);
    put(26, 1, 2), put(28, 24, 2), put(34, uint32_t(stride) * kHeight, 4);
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        // Bytes go blue, green, red. The formulas stay between 10 and 238, so the casts need no
        // clamp.
        unsigned char* px = &bytes[54 + size_t(y) * size_t(stride) + size_t(x) * 3];
        px[0] = (unsigned char)(90 + 80 * std::cos(x / 59.0 - y / 83.0));
        px[1] = (unsigned char)(128 + 100 * std::sin((x + y) / 173.0));
        px[2] = (unsigned char)(128 + 110 * std::sin(x / 97.0) * std::cos(y / 131.0));
      }
    FILE* f = std::fopen(p.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    return p;
  }();
  return path;
}

void BM_LoadImage24(benchmark::State& state) {
  PxInitScreen(1024, 768, 32);
  for (auto _ : state) {
    // Without LR_CREATEDIBSECTION the result matches the screen's format, so the conversion to 32
    // bits is part of the time.
    HANDLE h = LoadImageA(nullptr, PhotoFile().c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
    if (!h) return state.SkipWithError("the file did not load");
    // Freed on each pass, as the peer frees its pixels.
    DeleteObject(h);
  }
}

void BM_StbImage24(benchmark::State& state) {
  for (auto _ : state) {
    int w = 0, h = 0, n = 0;
    // Zero requested channels keeps the file's own three, with no expansion.
    unsigned char* pixels = stbi_load(PhotoFile().c_str(), &w, &h, &n, 0);
    benchmark::DoNotOptimize(pixels);
    stbi_image_free(pixels);
  }
}

PELLIX_BENCHMARK(BM_LoadImage24)->Unit(benchmark::kMicrosecond);
PELLIX_BENCHMARK(BM_StbImage24)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  using bench::Goal;
  const std::vector<Goal> goals = {
      {"LoadImage 24-bit 1024x768, screen-compatible, vs stb_image", Goal::kFaster, 1.0, "BM_LoadImage24", {"BM_StbImage24"}}};
  bench::GoalReporter reporter;
  // The status is kept so that the file can be removed before returning.
  const int status = bench::RunWithGoals(argc, argv, goals, reporter);
  std::remove(PhotoFile().c_str());
  return status;
}
