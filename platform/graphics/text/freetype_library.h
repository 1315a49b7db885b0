// The process's FreeType library instance, and the lock that guards opening and closing
// faces on it (FreeType requires one library not to be used for that from two threads).
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <mutex>

namespace px {

FT_Library FreeTypeLibrary();  // null when FreeType could not start
std::mutex& FreeTypeMutex();

}  // namespace px
