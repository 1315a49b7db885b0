// A serialized frame from anywhere: reading must fail cleanly, and drawing what was read must
// stay inside the code and the bitmap, wherever it lands, mirrored or mapped.
#include <cstddef>
#include <cstdint>

#include "anim/frame.h"
#include "bitmap/dib.h"
#include "platform/framework/palette.h"
#include "support/u_buffer.h"
#include "tests/common/test_palette.h"

namespace {

CPalette& GrayPalette() {
  static CPalette palette;
  if (!palette.GetSafeHandle()) {
    palette.CreatePalette(test_support::TestPalette(256, [](int i) { return RGB(i, i, i); }).Log());
  }
  return palette;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1 << 20)) return 0;
  CUBuffer buffer(data, static_cast<int>(size));
  CFrame frame;
  frame.Read(buffer);
  if (frame.m_nSize > 0 && static_cast<size_t>(frame.m_nSize) > size) __builtin_trap();
  CDib target;
  if (!target.Create(&GrayPalette(), 37, 19)) return 0;
  unsigned char map[256];
  for (int i = 0; i < 256; ++i) map[i] = static_cast<unsigned char>(255 - i);
  const CPoint points[] = {{0, 0}, {-5, -3}, {30, 15}, {-70000, 2}, {36, 18}};
  for (const CPoint& pt : points)
    for (int bFlip = 0; bFlip < 2; ++bFlip) {
      frame.Draw(&target, pt, bFlip, nullptr);
      frame.Draw(&target, pt, bFlip, map);
    }
  // What was read writes back and reads again as the same frame.
  CUBuffer copy;
  frame.Write(copy);
  copy.SeekToBegin();
  CFrame again;
  again.Read(copy);
  if (copy.IsFailed() || again.m_nSize != frame.m_nSize || again.Width() != frame.Width() ||
      again.Height() != frame.Height()) {
    __builtin_trap();
  }
  return 0;
}
