// The pixel buffer behind a CDib, as the frame code and the transforms see it.
#pragma once

#include "bitmap/dib.h"
#include "bitmap/pixel_buffer.h"

namespace anim {

inline dib::PixelBuffer PixelsOf(const CDib& bitmap) {
  return dib::PixelBuffer{bitmap.GetBits(), bitmap.Width(), bitmap.Height(), bitmap.StorageWidth()};
}

}  // namespace anim
