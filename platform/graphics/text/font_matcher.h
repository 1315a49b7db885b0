// Finds the installed font file for a requested face through fontconfig. Face names of the
// original platform ("MS Sans Serif", "Arial", "Courier New", ...) map to DejaVu families.
#pragma once

#include <string>

#include "platform/base/wintypes.h"

namespace px {

struct FontFile {
  std::string path;
  int index = 0;          // face index inside the file
  std::string family;     // the installed family found
  BYTE familyKind = 0;    // FF_SWISS, FF_ROMAN or FF_MODERN
  bool bold = false;      // the file's face is bold
  bool italic = false;    // the file's face is italic or oblique
};

// The installed family a requested face name stands for ("DejaVu Sans" for "MS Sans Serif");
// the name itself when it is not one of the platform's names; by pitch and family when empty.
std::string MappedFamily(const char* faceName, BYTE pitchAndFamily);

// Fills *file for the face, weight (FW_*) and slant; false when fontconfig finds no font.
bool MatchFontFile(const char* faceName, BYTE pitchAndFamily, LONG weight, bool italic, FontFile* file);

}  // namespace px
