// Feeds arbitrary bytes to the BMP decoder, as a file and as a packed DIB (a resource).
#include <cstddef>
#include <cstdint>

#include "platform/resources/bmp_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (bool hasFileHeader : {true, false}) {
    px::DecodedBitmap image;
    if (px::DecodeBmp(data, size, hasFileHeader, &image) == ERROR_SUCCESS) {
      // A decoded image always holds exactly its rows.
      if (image.bits.size() != image.stride * static_cast<size_t>(image.height)) __builtin_trap();
      if (image.bitsPerPixel <= 8 && image.colors.size() > (size_t{1} << image.bitsPerPixel)) __builtin_trap();
    }
  }
  return 0;
}
