// The directory at the start of an icon or cursor: of an .ico/.cur file (each entry gives
// where its image lies in the file) or of an RT_GROUP_ICON / RT_GROUP_CURSOR resource (each
// entry names its RT_ICON / RT_CURSOR image by id). Shared by the resource compiler and the
// loader, so it depends on nothing else.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace px {

enum class IconDirectoryForm { kFile, kGroup };

struct IconDirectoryEntry {
  int width = 0;        // 1 .. 256 (a 0 byte means 256)
  int height = 0;
  int colorCount = 0;   // 0 for 256 colors or more
  int planes = 0;       // a cursor's hot spot x in a file
  int bitCount = 0;     // a cursor's hot spot y in a file
  uint32_t bytes = 0;   // the image's size
  uint32_t location = 0;  // kFile: the image's offset in the file; kGroup: its resource id
};

inline constexpr size_t kIconDirHeaderBytes = 6;
inline constexpr size_t kIconFileEntryBytes = 16;
inline constexpr size_t kIconGroupEntryBytes = 14;

// Reads the directory. bIcon: type 1 (icons), else 2 (cursors). A kFile directory's images
// must lie inside the cbData bytes. Returns an empty string, or what is wrong.
std::string ReadIconDirectory(const uint8_t* pData, size_t cbData, IconDirectoryForm form, bool bIcon,
                              std::vector<IconDirectoryEntry>* pEntries);

// The index of the entry that suits a cx by cy image best: the nearest size (an image to
// shrink before one to enlarge), then the most colors up to nBitsLimit bits. -1 for none.
int PickIconEntry(const std::vector<IconDirectoryEntry>& entries, int cx, int cy, int nBitsLimit);

}  // namespace px
