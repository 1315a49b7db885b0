// Film streams from anywhere: reading must fail cleanly, and drawing whatever frames were
// read must stay inside the code and the target.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "anim/film.h"
#include "support/u_buffer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1 << 20)) return 0;
  CUBuffer buffer(data, static_cast<int>(size));
  CFilm film;
  film.Read(buffer);
  std::vector<unsigned char> target(32 * 16, 0);
  dib::PixelBuffer px{target.data(), 30, 16, 32};
  unsigned char identity[256];
  for (int i = 0; i < 256; ++i) identity[i] = static_cast<unsigned char>(i);
  for (int i = 0; i < film.CountFrames(); ++i) {
    CFrame* f = film.GetFrame(i);
    for (int x : {-3, 0, 5})
      for (int mapped = 0; mapped < 2; ++mapped)
        anim::DecodeFrame(f->GetBits(), static_cast<size_t>(f->m_nSize), f->Width(), f->Height(), px, x, x, i & 1,
                          mapped ? identity : nullptr);
  }
  return 0;
}
