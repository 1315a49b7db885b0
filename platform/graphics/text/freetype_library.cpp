#include "platform/graphics/text/freetype_library.h"

namespace px {

std::mutex& FreeTypeMutex() {
  static std::mutex mutex;
  return mutex;
}

FT_Library FreeTypeLibrary() {
  // Lives as long as the process: fonts may be destroyed during static destruction.
  static FT_Library library = [] {
    FT_Library created = nullptr;
    return FT_Init_FreeType(&created) == 0 ? created : nullptr;
  }();
  return library;
}

}  // namespace px
