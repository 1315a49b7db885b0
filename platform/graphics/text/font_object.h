// A font: the LOGFONT it was made from, the FreeType face that renders it at its pixel size,
// its text metrics and a cache of rendered glyphs.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/graphics/gdi_types.h"
#include "platform/graphics/internal/gdi_object.h"

typedef struct FT_FaceRec_* FT_Face;  // FreeType's face handle; its header stays private

namespace px {

// One rendered glyph: a mask of 0 / 255 bytes placed relative to the pen on the baseline.
struct Glyph {
  int left = 0;     // mask column 0 relative to the pen
  int top = 0;      // mask row 0 above the baseline (positive: up)
  int width = 0;
  int height = 0;
  int advance = 0;  // pixels to the next pen position
  std::vector<BYTE> mask;
};

class FontObject : public GdiObject {
 public:
  explicit FontObject(const LOGFONT& logfont);
  ~FontObject() override;
  FontObject(const FontObject&) = delete;
  FontObject& operator=(const FontObject&) = delete;
  int GetObjectData(int cb, void* pv) const override;  // the LOGFONT

  // False when no installed font could be opened; such a font draws and measures nothing.
  bool IsUsable() const { return m_face != nullptr; }
  const LOGFONT& LogFont() const { return m_logfont; }
  const TEXTMETRIC& Metrics() const { return m_metrics; }
  // The face name GetTextFace reports: the requested name when it maps to the installed
  // family, otherwise the installed family.
  const std::string& FaceName() const { return m_faceName; }
  // Rows below the baseline of the underline's top and its thickness; strikeout rows above.
  int UnderlineOffset() const { return m_nUnderlineOffset; }
  int UnderlineThickness() const { return m_nUnderlineThickness; }
  int StrikeoutOffset() const { return m_nStrikeoutOffset; }
  int StrikeoutThickness() const { return m_nStrikeoutThickness; }

  // The glyph for a code point (rendered once, then cached). The reference stays valid for
  // the font's lifetime.
  const Glyph& GetGlyph(uint32_t codepoint);

 private:
  bool OpenFace();
  void ComputeMetrics();

  LOGFONT m_logfont;
  TEXTMETRIC m_metrics{};
  std::string m_faceName;
  FT_Face m_face = nullptr;
  bool m_bSynthBold = false;
  bool m_bSynthItalic = false;
  int m_nUnderlineOffset = 1;
  int m_nUnderlineThickness = 1;
  int m_nStrikeoutOffset = 3;
  int m_nStrikeoutThickness = 1;
  std::mutex m_mutex;  // guards the face and the cache
  std::unordered_map<uint32_t, Glyph> m_glyphs;
};

inline FontObject* LookupFont(HFONT hfont) { return LookupGdi<FontObject>(hfont, HandleType::Font); }

// The stock fonts (SYSTEM_FONT, DEFAULT_GUI_FONT, ANSI_VAR_FONT, ANSI_FIXED_FONT,
// OEM_FIXED_FONT, SYSTEM_FIXED_FONT, DEVICE_DEFAULT_FONT), made once and marked stock; null
// for other ids.
HFONT CreateStockFont(int nStockId);

// The font text output uses on a DC: the selected one, or the system font.
FontObject* FontOfDC(HDC hdc);

}  // namespace px
