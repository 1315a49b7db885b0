#include "anim/frame_codec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

namespace {

using anim::DecodeFrame;
using anim::EncodeFrame;
using anim::FrameCode;
using Bytes = std::vector<unsigned char>;

constexpr unsigned char T = 254;

// A bottom-up 8-bit image held in a vector, addressed top-down through PixelBuffer.
struct Image {
  Image(int w, int h, unsigned char fill) : width(w), height(h), stride((w + 3) & ~3), bytes(size_t(stride) * h, fill) {}
  dib::PixelBuffer Buffer() { return dib::PixelBuffer{bytes.data(), width, height, stride}; }
  unsigned char& At(int x, int y) { return bytes[size_t(height - 1 - y) * stride + x]; }
  int width, height, stride;
  Bytes bytes;
};

Image RowImage(const Bytes& row) {
  Image img(int(row.size()), 1, 0);
  for (size_t i = 0; i < row.size(); ++i) img.At(int(i), 0) = row[i];
  return img;
}

Bytes Encode(Image& img, FrameCode code) { return EncodeFrame(img.Buffer(), 0, 0, img.width, img.height, code); }

TEST(FrameCodec, SixPixelRowInBothCodes) {
  Image img = RowImage({10, T, T, 11, T, T});
  EXPECT_EQ(Encode(img, FrameCode::Mapped), (Bytes{10, 254, 2, 11, 254, 2}));
  EXPECT_EQ(Encode(img, FrameCode::Unmapped), (Bytes{1, 10, 2, 254, 1, 11, 2, 254}));
}

TEST(FrameCodec, LongRunsSplitAt255) {
  struct Case {
    int n;
    Bytes mapped;     // transparent run
    Bytes unmapped;   // transparent run
    Bytes opaqueRuns; // count bytes of an opaque run of n in the unmapped code
  };
  const Case cases[] = {
      {255, {254, 255}, {255, 254}, {255}},
      {256, {254, 255, 254, 1}, {255, 254, 1, 254}, {255, 1}},
      {300, {254, 255, 254, 45}, {255, 254, 45, 254}, {255, 45}},
      {510, {254, 255, 254, 255}, {255, 254, 255, 254}, {255, 255}},
      {511, {254, 255, 254, 255, 254, 1}, {255, 254, 255, 254, 1, 254}, {255, 255, 1}},
  };
  for (const Case& c : cases) {
    Image clear = RowImage(Bytes(size_t(c.n), T));
    EXPECT_EQ(Encode(clear, FrameCode::Mapped), c.mapped) << c.n;
    EXPECT_EQ(Encode(clear, FrameCode::Unmapped), c.unmapped) << c.n;

    Image opaque = RowImage(Bytes(size_t(c.n), 7));
    Bytes code = Encode(opaque, FrameCode::Unmapped);
    Bytes counts;
    for (size_t i = 0; i < code.size(); i += 1 + code[i]) counts.push_back(code[i]);
    EXPECT_EQ(counts, c.opaqueRuns) << c.n;
    EXPECT_EQ(code.size(), size_t(c.n) + counts.size());
  }
}

TEST(FrameCodec, FullyTransparentFrameDrawsNothing) {
  Image img(4, 2, T);
  Bytes code = Encode(img, FrameCode::Mapped);
  EXPECT_EQ(code, (Bytes{254, 4, 254, 4}));
  Image target(8, 8, 3);
  unsigned char identity[256];
  for (int i = 0; i < 256; ++i) identity[i] = static_cast<unsigned char>(i);
  DecodeFrame(code.data(), code.size(), 4, 2, target.Buffer(), 1, 1, false, identity);
  EXPECT_EQ(target.bytes, Image(8, 8, 3).bytes);
}

// A 5 x 3 picture with transparent holes; rows differ so that order and mirroring show.
Image Picture() {
  Image img(5, 3, 0);
  const unsigned char rows[3][5] = {{1, 2, T, 4, 5}, {T, T, 8, 9, T}, {11, T, 13, 14, 15}};
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) img.At(x, y) = rows[y][x];
  return img;
}

// What drawing the picture at (x, y), mirrored or not, must leave in a target filled with c.
Image Expected(Image& pic, int tw, int th, int x, int y, bool flip, unsigned char c, const unsigned char* map) {
  Image out(tw, th, c);
  for (int py = 0; py < pic.height; ++py)
    for (int px = 0; px < pic.width; ++px) {
      unsigned char v = pic.At(px, py);
      if (v == T) continue;
      if (map) v = map[v];
      if (v == T) continue;
      int tx = flip ? x + pic.width - 1 - px : x + px, ty = y + py;
      if (tx >= 0 && tx < tw && ty >= 0 && ty < th) out.At(tx, ty) = v;
    }
  return out;
}

TEST(FrameCodec, DrawReproducesPictureEverywhereInEveryMode) {
  Image pic = Picture();
  unsigned char map[256];
  for (int i = 0; i < 256; ++i) map[i] = static_cast<unsigned char>(255 - i);
  map[13] = T;  // a map can make further pixels transparent
  const int tw = 7, th = 6;
  for (int mapped = 0; mapped < 2; ++mapped)
    for (int flip = 0; flip < 2; ++flip)
      for (int y = -4; y <= th; ++y)
        for (int x = -6; x <= tw; ++x) {
          Bytes code = Encode(pic, mapped ? FrameCode::Mapped : FrameCode::Unmapped);
          Image target(tw, th, 99);
          const unsigned char* m = mapped ? map : nullptr;
          DecodeFrame(code.data(), code.size(), 5, 3, target.Buffer(), x, y, flip, m);
          Image want = Expected(pic, tw, th, x, y, flip, 99, m);
          ASSERT_EQ(target.bytes, want.bytes) << "mapped " << mapped << " flip " << flip << " at " << x << "," << y;
        }
}

TEST(FrameCodec, FrameAtMinusWidthIsNotDrawnEvenWhenWider) {
  Image wide(12, 1, 7);
  Bytes code = Encode(wide, FrameCode::Unmapped);
  Image target(5, 2, 0);
  DecodeFrame(code.data(), code.size(), 12, 1, target.Buffer(), -5, 0, false, nullptr);
  EXPECT_EQ(target.bytes, Image(5, 2, 0).bytes);
  DecodeFrame(code.data(), code.size(), 12, 1, target.Buffer(), -4, 0, false, nullptr);
  EXPECT_EQ(target.At(0, 1), 0);
  EXPECT_EQ(target.At(4, 0), 7);
}

TEST(FrameCodec, PlacementsAtTheIntLimitsDrawNothing) {
  Image pic = Picture();
  Bytes code = Encode(pic, FrameCode::Unmapped);
  const int placements[][2] = {{INT_MIN, 0}, {0, INT_MIN}, {INT_MAX, 0}, {0, INT_MAX}, {INT_MIN, INT_MIN}};
  for (const auto& at : placements) {
    Image target(7, 6, 0);
    DecodeFrame(code.data(), code.size(), 5, 3, target.Buffer(), at[0], at[1], false, nullptr);
    EXPECT_EQ(target.bytes, Image(7, 6, 0).bytes) << at[0] << "," << at[1];
  }
}

TEST(FrameCodec, DamagedCodeNeverLeavesTheBuffers) {
  constexpr unsigned char kUntouched = 77;
  int nStrayWrites = 0;
  Image pic = Picture();
  for (int mapped = 0; mapped < 2; ++mapped) {
    Bytes good = Encode(pic, mapped ? FrameCode::Mapped : FrameCode::Unmapped);
    unsigned char identity[256];
    for (int i = 0; i < 256; ++i) identity[i] = static_cast<unsigned char>(i);
    // Every truncation and every single-byte corruption, drawn clipped and unclipped.
    for (size_t len = 0; len <= good.size(); ++len)
      for (size_t at = 0; at < good.size(); ++at)
        for (unsigned char v : {0, 1, 5, 6, 200, 254, 255}) {
          Bytes bad = good;
          bad[at] = v;
          // Exact-size heap copies let the sanitizer see any read past the code.
          std::vector<unsigned char> code(bad.begin(), bad.begin() + long(len));
          for (int x : {0, -2, 3}) {
            // Whatever the code says, only the frame's columns on the target may change: not
            // the rest of a row, nor the padding that ends each row of the buffer.
            Image target(5, 3, kUntouched);
            DecodeFrame(code.data(), code.size(), 5, 3, target.Buffer(), x, 0, at % 2, mapped ? identity : nullptr);
            for (size_t i = 0; i < target.bytes.size(); ++i) {
              const int column = int(i % size_t(target.stride));
              if ((column < x || column >= std::min(x + 5, 5)) && target.bytes[i] != kUntouched && ++nStrayWrites <= 5)
                ADD_FAILURE() << "byte " << i << " written; code length " << len << ", byte " << at << " = " << int(v)
                              << ", x " << x << (mapped ? ", mapped" : "");
            }
          }
        }
  }
  EXPECT_EQ(nStrayWrites, 0);
}

// Rows of every opaque run length, placed at every alignment: the block copies (and the mapped
// decoder's look-ahead) must write exactly the run, in order or mirrored, and nothing around
// it. Twenty rows make the decoder take both its row-at-once path and its checked path.
TEST(FrameCodec, EveryRunLengthAtEveryAlignmentIsExact) {
  unsigned char map[256];
  for (int i = 0; i < 256; ++i) map[i] = static_cast<unsigned char>(i % 7 == 0 ? T : i ^ 1);
  const unsigned char* const maps[] = {nullptr, map};
  const int rows = 20;
  for (int n = 1; n <= 255; ++n) {
    Image pic(n + 2, rows, T);  // a transparent pixel either side of each run
    for (int y = 0; y < rows; ++y)
      for (int k = 0; k < n; ++k) pic.At(k + 1, y) = static_cast<unsigned char>(1 + (k * 3 + y * 11) % 200);
    Bytes unmapped = Encode(pic, FrameCode::Unmapped), mapped = Encode(pic, FrameCode::Mapped);
    const int tw = n + 2 + 40, th = rows + 2;
    for (int x = 0; x < 32; ++x)
      for (int flip = 0; flip < 2; ++flip)
        for (const unsigned char* m : maps) {
          const Bytes& bytes = m ? mapped : unmapped;
          Bytes code(bytes);  // exact size: the sanitizer sees any read past the code
          Image target(tw, th, 99);
          DecodeFrame(code.data(), code.size(), n + 2, rows, target.Buffer(), x, 1, flip, m);
          ASSERT_EQ(target.bytes, Expected(pic, tw, th, x, 1, flip, 99, m).bytes)
              << "run " << n << " at " << x << (flip ? " mirrored" : "") << (m ? " mapped" : "");
        }
  }
}

// Long rows of every kind, in stretches of two, so that the unclipped decoder moves between its
// ways of taking rows: transparent rows, one run, several runs, rows that start or end opaque,
// and runs and gaps longer than 255 pixels.
TEST(FrameCodec, MixedLongRowsDrawExactly) {
  const int w = 300, h = 24;
  Image pic(w, h, T);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      bool opaque = false;
      switch ((y / 2) % 6) {
        case 0: break;
        case 1: opaque = x >= 10 + y && x < 200; break;
        case 2: opaque = x >= 5 && x < 290 && (x / (3 + y % 5)) % 2 == 0; break;
        case 3: opaque = x < 280; break;
        case 4: opaque = x >= 50; break;
        case 5: opaque = x < 3 || x >= 290; break;
      }
      if (opaque) pic.At(x, y) = static_cast<unsigned char>(1 + (x * 7 + y * 13) % 250);
    }
  unsigned char map[256];
  for (int i = 0; i < 256; ++i) map[i] = static_cast<unsigned char>(i % 9 == 0 ? T : 255 - i);
  const int tw = 340, th = 30;
  for (int mapped = 0; mapped < 2; ++mapped) {
    Bytes code = Encode(pic, mapped ? FrameCode::Mapped : FrameCode::Unmapped);
    const unsigned char* m = mapped ? map : nullptr;
    for (int flip = 0; flip < 2; ++flip)
      for (int x : {-7, 0, 3, 17, 40, 45})
        for (int y : {-3, 0, 2, 6, 9}) {
          Image target(tw, th, 99);
          DecodeFrame(code.data(), code.size(), w, h, target.Buffer(), x, y, flip, m);
          ASSERT_EQ(target.bytes, Expected(pic, tw, th, x, y, flip, 99, m).bytes)
              << (mapped ? "mapped" : "unmapped") << (flip ? " mirrored" : "") << " at " << x << "," << y;
        }
  }
}

// Damage in long rows and long codes, where runs are decoded without code-end tests: the
// drawing stays inside the code and inside the frame's own rectangle of the target. One
// picture has several runs a row; the other one opaque run a row, the rows the unclipped
// decoder takes in one step.
TEST(FrameCodec, DamagedLongRowsStayInsideCodeAndFrame) {
  const int w = 40, h = 12;  // long enough for runs far from the code end
  Image several(w, h, T), single(w, h, T);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      auto pixel = static_cast<unsigned char>(1 + (x + 7 * y) % 250);
      if ((x * 5 + y * 3) % 11 > 3) several.At(x, y) = pixel;
      if (x > 2 + y && x < w - 3 - y / 2) single.At(x, y) = pixel;
    }
  unsigned char identity[256];
  for (int i = 0; i < 256; ++i) identity[i] = static_cast<unsigned char>(i);
  for (Image* picture : {&several, &single}) {
    for (int mapped = 0; mapped < 2; ++mapped) {
      Image& pic = *picture;
      Bytes good = Encode(pic, mapped ? FrameCode::Mapped : FrameCode::Unmapped);
      std::vector<Bytes> damaged;
      for (size_t len = 0; len < good.size(); ++len) damaged.emplace_back(good.begin(), good.begin() + long(len));
      for (size_t at = 0; at < good.size(); ++at)
        for (unsigned char v : {0, 1, 2, 39, 40, 41, 200, 254, 255}) {
          damaged.push_back(good);
          damaged.back()[at] = v;
        }
      for (const Bytes& code : damaged)
        for (int flip = 0; flip < 2; ++flip) {
          const int margin = 3;
          Image target(w + 2 * margin, h + 2 * margin, 0);
          DecodeFrame(code.data(), code.size(), w, h, target.Buffer(), margin, margin, flip,
                      mapped ? identity : nullptr);
          for (int y = 0; y < target.height; ++y)
            for (int x = 0; x < target.width; ++x)
              if (x < margin || x >= margin + w || y < margin || y >= margin + h) {
                ASSERT_EQ(target.At(x, y), 0) << "outside the frame at " << x << "," << y;
              }
          Image clipped(w / 2, h / 2, 0);  // the clipped decoders on the same damage
          DecodeFrame(code.data(), code.size(), w, h, clipped.Buffer(), -3, -2, flip, mapped ? identity : nullptr);
        }
    }
  }
}

}  // namespace
