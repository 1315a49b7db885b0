/*
 * Turns a requested face name, pitch and family, weight and slant into an installed font file.
 * MappedFamily first replaces the platform's old face names with a substitute family, then
 * MatchFontFile asks fontconfig for the closest scalable font and records what was really found,
 * so that the caller can see where it differs from the request. Results are kept in a process-wide
 * cache, and one mutex covers that cache, fontconfig's start-up and the queries.
 */
#include "platform/graphics/text/font_matcher.h"

#include <fontconfig/fontconfig.h>

#include <cctype>
#include <cstdlib>
#include <map>
#include <mutex>
#include <tuple>

#include "platform/graphics/gdi_types.h"

namespace px {

namespace {

struct FaceAlias {
  const char* name;
  const char* family;
};

const FaceAlias kAliases[] = {
    {"MS Sans Serif", "Liberation Sans"}, {"Helv", "Liberation Sans"},
    {"MS Shell Dlg", "DejaVu Sans"},     {"MS Shell Dlg 2", "DejaVu Sans"},
    {"Arial", "Liberation Sans"},        {"Tahoma", "DejaVu Sans"},
    {"Verdana", "DejaVu Sans"},          {"System", "DejaVu Sans"},
    {"Microsoft Sans Serif", "DejaVu Sans"},
    {"Times New Roman", "DejaVu Serif"}, {"Times", "DejaVu Serif"},
    {"Tms Rmn", "DejaVu Serif"},         {"MS Serif", "DejaVu Serif"},
    {"Courier New", "DejaVu Sans Mono"}, {"Courier", "DejaVu Sans Mono"},
    {"Fixedsys", "DejaVu Sans Mono"},    {"Terminal", "DejaVu Sans Mono"},
    {"Lucida Console", "DejaVu Sans Mono"},
};

constexpr const char* kDefaultFamily = "DejaVu Sans";

// The loop ends at the first terminator, so the last comparison is true only when both strings end
// together: "Arial" against "Arial Black" compares 0 with a space and fails. The casts keep bytes
// above 0x7F from reaching tolower as negative values.
bool EqualNoCase(const char* a, const char* b) {
  for (; *a != 0 && *b != 0; ++a, ++b) {
    if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b))) return false;
  }
  return *a == *b;
}

std::string Lowered(const std::string& s) {
  std::string out = s;
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::mutex& MatcherMutex() {
  static std::mutex mutex;
  return mutex;
}

bool InitFontconfig() {
  // The initializer runs once, so a failed start is remembered as well and not tried again.
  static bool ok = [] {
    if (FcInit() == FcFalse) return false;
    // Releases fontconfig's caches at exit (matches are copied out, nothing refers to them).
    std::atexit(FcFini);
    return true;
  }();
  return ok;
}

}  // namespace

std::string MappedFamily(const char* faceName, BYTE pitchAndFamily) {
  if (faceName == nullptr || faceName[0] == 0) {
    // Fixed pitch or the modern family is tested first, so FIXED_PITCH combined with FF_ROMAN
    // still gives the monospaced family.
    if ((pitchAndFamily & 0x03) == FIXED_PITCH || (pitchAndFamily & 0xF0) == FF_MODERN) return "DejaVu Sans Mono";
    if ((pitchAndFamily & 0xF0) == FF_ROMAN) return "DejaVu Serif";
    return kDefaultFamily;
  }
  for (const FaceAlias& alias : kAliases) {
    if (EqualNoCase(faceName, alias.name)) return alias.family;
  }
  return faceName;
}

bool MatchFontFile(const char* faceName, BYTE pitchAndFamily, LONG weight, bool italic, FontFile* file) {
  std::string family = MappedFamily(faceName, pitchAndFamily);
  // Pitch and family need no place in the key, because they act only through the family chosen
  // above. The weight goes in as requested, so 0 and FW_NORMAL get separate entries for the same
  // font.
  auto key = std::make_tuple(Lowered(family), weight, italic);
  std::lock_guard<std::mutex> lock(MatcherMutex());
  static std::map<std::tuple<std::string, LONG, bool>, FontFile> cache;
  if (auto found = cache.find(key); found != cache.end()) {
    *file = found->second;
    return true;
  }
  if (!InitFontconfig()) return false;

  FcPattern* pattern = FcPatternCreate();
  if (pattern == nullptr) return false;
  // The default family follows the requested one so that an unknown name falls back to it.
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(kDefaultFamily));
  FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(weight > 0 ? weight : FW_NORMAL));
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  // The configuration's rules and then the defaults must be applied before matching, since
  // FcFontMatch expects a completed pattern.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (match == nullptr) return false;

  FontFile found;
  FcChar8* path = nullptr;
  FcChar8* matchedFamily = nullptr;
  // These values stand when the matched font lacks the property.
  int index = 0, matchedWeight = FC_WEIGHT_REGULAR, matchedSlant = FC_SLANT_ROMAN, spacing = FC_PROPORTIONAL;
  bool ok = FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch;
  if (ok) {
    // The strings belong to the match pattern, so they are copied before it is destroyed.
    found.path = reinterpret_cast<const char*>(path);
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    FcPatternGetInteger(match, FC_WEIGHT, 0, &matchedWeight);
    FcPatternGetInteger(match, FC_SLANT, 0, &matchedSlant);
    FcPatternGetInteger(match, FC_SPACING, 0, &spacing);
    if (FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily) == FcResultMatch) {
      found.family = reinterpret_cast<const char*>(matchedFamily);
    }
    found.index = index;
    // The closest match may be lighter or more upright than requested; OpenFace compares these
    // flags with the request to decide what to synthesize.
    found.bold = matchedWeight >= FC_WEIGHT_DEMIBOLD;
    found.italic = matchedSlant != FC_SLANT_ROMAN;
    std::string lowered = Lowered(found.family);
    if (spacing == FC_MONO || lowered.find("mono") != std::string::npos) {
      // "DejaVu Sans Mono" ends here by its name even if fontconfig reports no spacing.
      found.familyKind = FF_MODERN;
    } else if (lowered.find("serif") != std::string::npos && lowered.find("sans") == std::string::npos) {
      found.familyKind = FF_ROMAN;
    } else {
      found.familyKind = FF_SWISS;
    }
  }
  FcPatternDestroy(match);
  // A failure is not cached, so the next request for the same font queries again.
  if (!ok) return false;
  cache.emplace(key, found);
  *file = found;
  return true;
}

}  // namespace px
