/*
 * Reads and checks the directory of an icon or cursor, then picks the entry for a wanted size. On
 * success ReadIconDirectory yields entries whose images have a nonzero size and either lie inside
 * the file or have a nonzero id; PickIconEntry ranks such entries without looking at the images.
 * Neither keeps any state.
 */
#include "platform/resources/icon_directory.h"

#include <cstdlib>

namespace px {
namespace {

uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

// Files often leave bitCount 0 and give the palette size instead.
int BitsOf(const IconDirectoryEntry& entry) {
  if (entry.bitCount > 0) return entry.bitCount;
  switch (entry.colorCount) {
    case 2: return 1;
    case 16: return 4;
    default: return 8;
  }
}

}  // namespace

// On an error inside the loop pEntries keeps the entries before the bad one, so go by the returned
// string.
std::string ReadIconDirectory(const uint8_t* pData, size_t cbData, IconDirectoryForm form, bool bIcon,
                              std::vector<IconDirectoryEntry>* pEntries) {
  pEntries->clear();
  if (pData == nullptr || cbData < kIconDirHeaderBytes) return "too short for an icon directory";
  if (U16(pData) != 0 || U16(pData + 2) != (bIcon ? 1 : 2)) return bIcon ? "not an icon" : "not a cursor";
  const size_t count = U16(pData + 4);
  if (count == 0) return "no images";
  const size_t entryBytes = form == IconDirectoryForm::kFile ? kIconFileEntryBytes : kIconGroupEntryBytes;
  // Guarantees that the loop reads inside cbData: 22 bytes hold (22 - 6) / 16 = 1 file entry, so a
  // count of 2 is refused.
  if ((cbData - kIconDirHeaderBytes) / entryBytes < count) return "directory cut short";
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* p = pData + kIconDirHeaderBytes + i * entryBytes;
    IconDirectoryEntry entry;
    entry.width = p[0] ? p[0] : 256;
    entry.height = p[1] ? p[1] : 256;
    entry.colorCount = p[2];
    entry.planes = U16(p + 4);
    entry.bitCount = U16(p + 6);
    entry.bytes = U32(p + 8);
    entry.location = form == IconDirectoryForm::kFile ? U32(p + 12) : U16(p + 12);
    if (entry.bytes == 0) return "image " + std::to_string(i + 1) + " is empty";
    if (form == IconDirectoryForm::kFile) {
      // location is compared with cbData before the subtraction, which would otherwise wrap
      // around.
      if (entry.location < kIconDirHeaderBytes + count * entryBytes || entry.location > cbData ||
          entry.bytes > cbData - entry.location) {
        return "image " + std::to_string(i + 1) + " lies outside the file";
      }
    } else if (entry.location == 0) {
      return "image " + std::to_string(i + 1) + " has id 0";
    }
    pEntries->push_back(entry);
  }
  return {};
}

int PickIconEntry(const std::vector<IconDirectoryEntry>& entries, int cx, int cy, int nBitsLimit) {
  int best = -1;
  long bestDistance = 0;
  bool bestSmaller = false;
  int bestBits = 0;
  for (size_t i = 0; i < entries.size(); ++i) {
    const IconDirectoryEntry& entry = entries[i];
    // For 32 by 32, images of 16 and 48 are both 32 away; the tie goes to 48, which needs no
    // enlarging.
    long distance = std::labs(static_cast<long>(entry.width) - cx) + std::labs(static_cast<long>(entry.height) - cy);
    bool smaller = entry.width < cx || entry.height < cy;
    int bits = BitsOf(entry);
    bool fits = bits <= nBitsLimit;
    bool better = best < 0;
    if (!better && distance != bestDistance) {
      better = distance < bestDistance;
    } else if (!better && smaller != bestSmaller) {
      better = !smaller;
    } else if (!better) {
      bool bestFits = bestBits <= nBitsLimit;
      // More colors that the display can show, else the fewest beyond it.
      better = fits != bestFits ? fits : fits ? bits > bestBits : bits < bestBits;
    }
    // Full ties keep the earlier entry. With equal sizes and a limit of 8, depths 4, 8 and 32 give
    // 8, while 24 and 32 alone give 24.
    if (better) {
      best = static_cast<int>(i);
      bestDistance = distance;
      bestSmaller = smaller;
      bestBits = bits;
    }
  }
  return best;
}

}  // namespace px
