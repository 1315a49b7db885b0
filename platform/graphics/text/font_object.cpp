/*
 * Builds font objects and hands out their handles. Constructing a FontObject finds a font file,
 * opens it as a FreeType face and then derives pixel size, text metrics and line positions; glyphs
 * are rendered later, on first request, and stay cached. A null m_face marks a font that could not
 * be opened, and such a font still gets a handle. Opening and closing faces takes the process-wide
 * FreeType lock, while glyph loading takes the font's own mutex. Stock fonts are created on demand
 * and their handles reused.
 */
#include "platform/graphics/text/font_object.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <iterator>
#include <memory>

#include "platform/graphics/gdi.h"
#include "platform/graphics/text/font_matcher.h"
#include "platform/graphics/text/freetype_library.h"

namespace px {

namespace {

constexpr int kDefaultEmHeight = 13;  // lfHeight 0
constexpr int kMaxPixelHeight = 2048;  // keeps a glyph's mask within a few megabytes

// tmPitchAndFamily bits; the pitch bit is set for variable-pitch fonts.
constexpr BYTE kVariablePitchBit = 0x01;
constexpr BYTE kVectorBit = 0x02;
constexpr BYTE kTrueTypeBit = 0x04;

int RoundToInt(double v) { return static_cast<int>(std::lround(v)); }

bool EqualNoCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

// The caller's face name may fill the whole array, so the copy is terminated before anything reads
// it as a string. ComputeMetrics needs an open face; without one the metrics stay zero.
FontObject::FontObject(const LOGFONT& logfont) : m_logfont(logfont) {
  m_logfont.lfFaceName[LF_FACESIZE - 1] = 0;
  if (OpenFace()) ComputeMetrics();
}

FontObject::~FontObject() {
  if (m_face != nullptr) {
    std::lock_guard<std::mutex> lock(FreeTypeMutex());
    FT_Done_Face(m_face);
  }
}

// A null buffer asks for the size needed. A buffer smaller than LOGFONT receives only the leading
// bytes, and the return value is the count copied.
int FontObject::GetObjectData(int cb, void* pv) const {
  if (pv == nullptr) return sizeof(LOGFONT);
  if (cb <= 0) return 0;
  int n = std::min<int>(cb, sizeof(LOGFONT));
  std::memcpy(pv, &m_logfont, static_cast<size_t>(n));
  return n;
}

// Leaves m_face either open and scalable or null, since IsUsable and the destructor rely on that.
// Style flags, face name and the family part of the metrics are set only on success.
bool FontObject::OpenFace() {
  bool bWantBold = m_logfont.lfWeight >= FW_SEMIBOLD;
  bool bWantItalic = m_logfont.lfItalic != 0;
  FontFile file;
  if (!MatchFontFile(m_logfont.lfFaceName, m_logfont.lfPitchAndFamily, m_logfont.lfWeight, bWantItalic, &file)) {
    return false;
  }
  FT_Library library = FreeTypeLibrary();
  if (library == nullptr) return false;
  {
    std::lock_guard<std::mutex> lock(FreeTypeMutex());
    if (FT_New_Face(library, file.path.c_str(), file.index, &m_face) != 0) {
      m_face = nullptr;
      return false;
    }
  }
  // ComputeMetrics divides by units_per_EM and sets arbitrary sizes, so a bitmap-only face or one
  // without an em size is closed again.
  if (!FT_IS_SCALABLE(m_face) || m_face->units_per_EM == 0) {
    std::lock_guard<std::mutex> lock(FreeTypeMutex());
    FT_Done_Face(m_face);
    m_face = nullptr;
    return false;
  }
  // A style is synthesized only when it was requested and the matched file lacks it; a file that
  // is already bold is not thickened twice.
  m_bSynthBold = bWantBold && !file.bold;
  m_bSynthItalic = bWantItalic && !file.italic;

  std::string requested = m_logfont.lfFaceName;
  // "Arial" maps to "Liberation Sans": if that family was found the font reports "Arial", but if
  // the match fell back to "DejaVu Sans" it reports that name. The pitch argument can be 0 because
  // MappedFamily reads it only for an empty name.
  bool bRequestedFound = !requested.empty() && (EqualNoCase(requested, file.family) ||
                                                EqualNoCase(MappedFamily(requested.c_str(), 0), file.family));
  m_faceName = bRequestedFound ? requested : file.family;
  m_metrics.tmPitchAndFamily = file.familyKind;
  return true;
}

// Works in font units and converts to pixels by ppem / upem. OpenFace must have stored the family
// in tmPitchAndFamily already, because the pitch and technology bits are added to it here.
void FontObject::ComputeMetrics() {
  const double upem = m_face->units_per_EM;
  auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(m_face, FT_SFNT_OS2));
  double winAscent = m_face->ascender;
  double winDescent = -m_face->descender;
  // The OS/2 Windows ascent and descent replace the face's own when the table is present and they
  // are not both zero. Version 0xFFFF is FreeType's mark for a missing table.
  if (os2 != nullptr && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
    winAscent = os2->usWinAscent;
    winDescent = os2->usWinDescent;
  }
  // The sum is a divisor below, so it must be positive.
  if (winAscent + winDescent <= 0) winAscent = upem, winDescent = 0;

  // Negative heights ask for the em height, positive ones for the cell (ascent + descent).
  int64_t requested = m_logfont.lfHeight == 0 ? -kDefaultEmHeight : m_logfont.lfHeight;
  double ppem;
  int ascent, descent;
  // With 1000 units per em, ascent 900 and descent 300, height -20 gives ppem 20, ascent 18 and
  // descent 6, a cell of 24. The 64-bit value lets the lowest 32-bit height be negated without
  // overflow.
  if (requested < 0) {
    ppem = static_cast<double>(std::min<int64_t>(-requested, kMaxPixelHeight));
    ascent = RoundToInt(winAscent * ppem / upem);
    descent = RoundToInt(winDescent * ppem / upem);
  } else {
    int cell = static_cast<int>(std::min<int64_t>(requested, kMaxPixelHeight));
    // The same font with height 24 gives 24 * 1000 / 1200, again ppem 20. The descent is the
    // remainder after the rounded ascent, so the two add up to exactly the requested cell.
    ppem = cell * upem / (winAscent + winDescent);
    ascent = RoundToInt(winAscent * cell / (winAscent + winDescent));
    descent = cell - ascent;
  }
  ppem = std::max(ppem, 1.0);
  double scale = ppem / upem;

  double xppem = ppem;
  if (m_logfont.lfWidth > 0 && os2 != nullptr && os2->version != 0xFFFF && os2->xAvgCharWidth > 0) {
    // A requested width scales the horizontal size alone: width 10 with an average of 500 units in
    // an em of 1000 gives 20 pixels per em across, whatever the height.
    xppem = std::clamp<double>(m_logfont.lfWidth * upem / os2->xAvgCharWidth, 1.0, kMaxPixelHeight);
  }
  // Sizes are in 1/64 point, and at 72 dpi a point is one pixel. This must come before any glyph
  // is loaded, as cached glyphs are not rendered again at another size.
  FT_Set_Char_Size(m_face, static_cast<FT_F26Dot6>(std::lround(xppem * 64)),
                   static_cast<FT_F26Dot6>(std::lround(ppem * 64)), 72, 72);

  TEXTMETRIC& tm = m_metrics;
  tm.tmAscent = ascent;
  tm.tmDescent = descent;
  tm.tmHeight = ascent + descent;
  tm.tmInternalLeading = std::max(0, tm.tmHeight - RoundToInt(ppem));
  double lineGap = m_face->height - (m_face->ascender - m_face->descender);
  // The line gap is reduced by whatever the Windows cell already covers beyond the face's own
  // ascent and descent. A gap of 100 units with a cell 50 units taller leaves 50; a cell 200 units
  // taller would give -100, which becomes 0.
  double externalLeading = lineGap - ((winAscent + winDescent) - (m_face->ascender - m_face->descender));
  tm.tmExternalLeading = std::max(0, RoundToInt(externalLeading * scale));
  double xScale = xppem / upem;
  int average = os2 != nullptr && os2->version != 0xFFFF ? RoundToInt(os2->xAvgCharWidth * xScale) : 0;
  tm.tmMaxCharWidth = RoundToInt(m_face->max_advance_width * xScale);
  // Weight, slant and the line flags report what was requested, not what the matched file has.
  tm.tmWeight = m_logfont.lfWeight != 0 ? m_logfont.lfWeight : FW_NORMAL;
  tm.tmOverhang = 0;
  tm.tmDigitizedAspectX = 96;
  tm.tmDigitizedAspectY = 96;
  tm.tmFirstChar = 0x20;
  tm.tmLastChar = 0xFF;
  tm.tmDefaultChar = 0x1F;
  tm.tmBreakChar = 0x20;
  tm.tmItalic = m_logfont.lfItalic ? 1 : 0;
  tm.tmUnderlined = m_logfont.lfUnderline ? 1 : 0;
  tm.tmStruckOut = m_logfont.lfStrikeOut ? 1 : 0;
  tm.tmCharSet = m_logfont.lfCharSet;
  BYTE pitch = FT_IS_FIXED_WIDTH(m_face) ? 0 : kVariablePitchBit;
  tm.tmPitchAndFamily = static_cast<BYTE>(tm.tmPitchAndFamily | pitch | kVectorBit | kTrueTypeBit);

  m_nUnderlineThickness = std::max(1, RoundToInt(m_face->underline_thickness * scale));
  // FreeType gives the underline's centre, negative below the baseline, so half the thickness is
  // taken off to reach its top. Position -130 at scale 0.02 with thickness 1 gives 2.6 - 0.5,
  // rounded to 2.
  int underline = RoundToInt(-m_face->underline_position * scale - m_nUnderlineThickness / 2.0);
  // Keeps the bar off the baseline and, where the descent has room, inside the cell.
  m_nUnderlineOffset = std::clamp(underline, 1, std::max(1, descent - m_nUnderlineThickness));
  double strikeout = ascent * 0.3;
  double strikeoutSize = m_nUnderlineThickness;
  // Without a position in the OS/2 table the strikeout sits at 0.3 of the ascent, so an ascent of
  // 18 puts it 5 rows up.
  if (os2 != nullptr && os2->version != 0xFFFF && os2->yStrikeoutPosition > 0) {
    strikeout = os2->yStrikeoutPosition * scale;
    strikeoutSize = os2->yStrikeoutSize * scale;
  }
  m_nStrikeoutThickness = std::max(1, RoundToInt(strikeoutSize));
  m_nStrikeoutOffset = std::clamp(RoundToInt(strikeout), m_nStrikeoutThickness, std::max(1, ascent));

  // GetGlyph takes m_mutex, so it must not be held here. The call also needs the size set above.
  if (average <= 0) average = GetGlyph('x').advance;
  tm.tmAveCharWidth = average;
}

// The lock is held through rendering because each load overwrites the face's single glyph slot.
// References handed out survive later insertions, since unordered_map does not move its elements.
const Glyph& FontObject::GetGlyph(uint32_t codepoint) {
  std::lock_guard<std::mutex> lock(m_mutex);
  auto found = m_glyphs.find(codepoint);
  if (found != m_glyphs.end()) return found->second;
  // The entry is inserted before rendering, so a glyph that fails stays cached as an empty one and
  // is not tried again.
  Glyph& glyph = m_glyphs[codepoint];
  if (m_face == nullptr) return glyph;

  FT_UInt index = FT_Get_Char_Index(m_face, codepoint);
  // Embedded bitmaps are skipped because the slant and emboldening below work on outlines.
  const FT_Int32 loadFlags = FT_LOAD_TARGET_MONO | FT_LOAD_NO_BITMAP;
  // A glyph that fails to load is replaced by glyph 0, the font's missing-glyph shape, unless that
  // was the one that failed.
  if (FT_Load_Glyph(m_face, index, loadFlags) != 0 && (index == 0 || FT_Load_Glyph(m_face, 0, loadFlags) != 0)) {
    return glyph;
  }
  FT_GlyphSlot slot = m_face->glyph;
  if (m_bSynthItalic) FT_GlyphSlot_Oblique(slot);
  if (m_bSynthBold) FT_GlyphSlot_Embolden(slot);
  // Read after emboldening, which widens the advance, and before rendering, so a space keeps its
  // advance though it has no mask. The value is in 1/64 pixel and rounded: 500 becomes 532 >> 6,
  // which is 8.
  glyph.advance = static_cast<int>((slot->advance.x + 32) >> 6);
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0) return glyph;

  const FT_Bitmap& bitmap = slot->bitmap;
  if (bitmap.pixel_mode != FT_PIXEL_MODE_MONO || bitmap.width == 0 || bitmap.rows == 0) return glyph;
  glyph.left = slot->bitmap_left;
  glyph.top = slot->bitmap_top;
  glyph.width = static_cast<int>(bitmap.width);
  glyph.height = static_cast<int>(bitmap.rows);
  glyph.mask.assign(static_cast<size_t>(glyph.width) * glyph.height, 0);
  int pitch = bitmap.pitch;
  for (int y = 0; y < glyph.height; ++y) {
    // With a negative pitch the rows are stored bottom up: for 10 rows and pitch -2, the top row
    // starts at byte 18.
    const unsigned char* row = pitch >= 0 ? bitmap.buffer + static_cast<ptrdiff_t>(y) * pitch
                                          : bitmap.buffer + static_cast<ptrdiff_t>(glyph.height - 1 - y) * -pitch;
    for (int x = 0; x < glyph.width; ++x) {
      // The leftmost pixel is the highest bit, so column 10 is bit 0x20 of byte 1.
      if (row[x >> 3] & (0x80 >> (x & 7))) glyph.mask[static_cast<size_t>(y) * glyph.width + x] = 0xFF;
    }
  }
  return glyph;
}

HFONT CreateStockFont(int nStockId) {
  struct StockFont {
    int id;
    const char* face;
    LONG height;
    LONG weight;
    BYTE charSet;
    BYTE pitchAndFamily;
  };
  static const StockFont kStockFonts[] = {
      {SYSTEM_FONT, "System", 16, FW_BOLD, ANSI_CHARSET, VARIABLE_PITCH | FF_SWISS},
      {DEVICE_DEFAULT_FONT, "System", 16, FW_BOLD, ANSI_CHARSET, VARIABLE_PITCH | FF_SWISS},
      {DEFAULT_GUI_FONT, "MS Shell Dlg", -11, FW_NORMAL, DEFAULT_CHARSET, VARIABLE_PITCH | FF_SWISS},
      {ANSI_VAR_FONT, "MS Sans Serif", 12, FW_NORMAL, ANSI_CHARSET, VARIABLE_PITCH | FF_SWISS},
      {ANSI_FIXED_FONT, "Courier", 12, FW_NORMAL, ANSI_CHARSET, FIXED_PITCH | FF_MODERN},
      {OEM_FIXED_FONT, "Terminal", 12, FW_NORMAL, 255, FIXED_PITCH | FF_MODERN},
      {SYSTEM_FIXED_FONT, "Fixedsys", 15, FW_NORMAL, ANSI_CHARSET, FIXED_PITCH | FF_MODERN},
  };
  static std::mutex mutex;
  static HFONT handles[std::size(kStockFonts)] = {};
  std::lock_guard<std::mutex> lock(mutex);
  for (size_t i = 0; i < std::size(kStockFonts); ++i) {
    const StockFont& stock = kStockFonts[i];
    if (stock.id != nStockId) continue;
    // A remembered handle is reused only while it still resolves to a font; otherwise the font is
    // created anew.
    if (handles[i] != nullptr && LookupFont(handles[i]) != nullptr) return handles[i];
    LOGFONT lf{};
    lf.lfHeight = stock.height;
    lf.lfWeight = stock.weight;
    lf.lfCharSet = stock.charSet;
    lf.lfPitchAndFamily = stock.pitchAndFamily;
    std::strncpy(lf.lfFaceName, stock.face, LF_FACESIZE - 1);
    auto font = std::make_unique<FontObject>(lf);
    font->m_bStock = true;
    uintptr_t handle = RegisterGdiObject(HandleType::Font, font.get());
    if (handle == 0) return nullptr;
    // The object is given up only once registration has succeeded; on failure the unique_ptr
    // deletes it.
    font.release();
    handles[i] = ToHandle<HFONT>(handle);
    return handles[i];
  }
  return nullptr;
}

FontObject* FontOfDC(HDC hdc) {
  DWORD type = GetObjectType(hdc);
  if (type != OBJ_DC && type != OBJ_MEMDC) return nullptr;
  FontObject* font = LookupFont(static_cast<HFONT>(GetCurrentObject(hdc, OBJ_FONT)));
  // A selected font that no longer resolves is replaced by the system font, so text output can go
  // on.
  return font != nullptr ? font : LookupFont(CreateStockFont(SYSTEM_FONT));
}

}  // namespace px

// Succeeds even when no font file was found; the handle then refers to a font whose IsUsable is
// false.
HFONT CreateFontIndirect(const LOGFONT* lplf) {
  if (lplf == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto font = std::make_unique<px::FontObject>(*lplf);
  uintptr_t handle = px::RegisterGdiObject(px::HandleType::Font, font.get());
  if (handle == 0) return nullptr;
  font.release();
  return px::ToHandle<HFONT>(handle);
}

HFONT CreateFont(int cHeight, int cWidth, int cEscapement, int cOrientation, int cWeight, DWORD bItalic,
                 DWORD bUnderline, DWORD bStrikeOut, DWORD iCharSet, DWORD iOutPrecision, DWORD iClipPrecision,
                 DWORD iQuality, DWORD iPitchAndFamily, LPCSTR pszFaceName) {
  LOGFONT lf{};
  lf.lfHeight = cHeight;
  lf.lfWidth = cWidth;
  lf.lfEscapement = cEscapement;
  lf.lfOrientation = cOrientation;
  lf.lfWeight = cWeight;
  // Compared with 0 before narrowing, since a plain cast would turn 256 into 0.
  lf.lfItalic = static_cast<BYTE>(bItalic != 0);
  lf.lfUnderline = static_cast<BYTE>(bUnderline != 0);
  lf.lfStrikeOut = static_cast<BYTE>(bStrikeOut != 0);
  lf.lfCharSet = static_cast<BYTE>(iCharSet);
  lf.lfOutPrecision = static_cast<BYTE>(iOutPrecision);
  lf.lfClipPrecision = static_cast<BYTE>(iClipPrecision);
  lf.lfQuality = static_cast<BYTE>(iQuality);
  lf.lfPitchAndFamily = static_cast<BYTE>(iPitchAndFamily);
  // Copies at most LF_FACESIZE - 1 characters into the zeroed struct, so a long name is cut and
  // still terminated.
  if (pszFaceName != nullptr) std::strncpy(lf.lfFaceName, pszFaceName, LF_FACESIZE - 1);
  return CreateFontIndirect(&lf);
}
