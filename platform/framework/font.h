// CFont: a font made from a LOGFONT, directly in pixels or from a point size.
#pragma once

#include "platform/framework/gdi_object.h"

class CDC;

class CFont : public CGdiObject {
  DECLARE_DYNAMIC(CFont)
 public:
  CFont() = default;

  static CFont* FromHandle(HFONT hFont);  // null when the handle is not a font's

  BOOL CreateFontIndirect(const LOGFONT* lpLogFont);
  BOOL CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                  BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                  BYTE nQuality, BYTE nPitchAndFamily, LPCTSTR lpszFacename);
  // nPointSize in tenths of a point; a default LOGFONT with that face (at most 31
  // characters) and DEFAULT_CHARSET.
  BOOL CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, CDC* pDC = nullptr);
  // lfHeight holds tenths of a point; it becomes the negative character height in pixels at
  // the resolution of pDC (96 dots per inch without a DC).
  BOOL CreatePointFontIndirect(const LOGFONT* lpLogFont, CDC* pDC = nullptr);

  operator HFONT() const { return static_cast<HFONT>(m_hObject); }
  int GetLogFont(LOGFONT* pLogFont) const;
};
