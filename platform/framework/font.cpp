#include "platform/framework/font.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <cstring>

#include "platform/framework/dc.h"

IMPLEMENT_DYNAMIC(CFont, CGdiObject)

namespace {

constexpr int kScreenDotsPerInch = 96;

// The character height in pixels, as a negative value, of a size in tenths of a point
// (720 tenths make an inch), rounded to the nearest pixel.
LONG TenthsToNegativePixels(LONG lTenths, int nDotsPerInch) {
  long long product = std::llabs(static_cast<long long>(lTenths)) * nDotsPerInch;
  long long pixels = (product + 360) / 720;
  return static_cast<LONG>(-std::min<long long>(pixels, std::numeric_limits<LONG>::max()));
}

}  // namespace

CFont* CFont::FromHandle(HFONT hFont) { return dynamic_cast<CFont*>(CGdiObject::FromHandle(hFont)); }

BOOL CFont::CreateFontIndirect(const LOGFONT* lpLogFont) {
  return lpLogFont && Attach(::CreateFontIndirect(lpLogFont));
}

BOOL CFont::CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                       BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                       BYTE nQuality, BYTE nPitchAndFamily, LPCTSTR lpszFacename) {
  return Attach(::CreateFont(nHeight, nWidth, nEscapement, nOrientation, nWeight, bItalic, bUnderline, cStrikeOut,
                             nCharSet, nOutPrecision, nClipPrecision, nQuality, nPitchAndFamily, lpszFacename));
}

BOOL CFont::CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, CDC* pDC) {
  LOGFONT logFont;
  std::memset(&logFont, 0, sizeof(logFont));
  logFont.lfCharSet = DEFAULT_CHARSET;
  logFont.lfHeight = nPointSize;
  if (lpszFaceName) {
    size_t n = strnlen(lpszFaceName, LF_FACESIZE - 1);
    std::memcpy(logFont.lfFaceName, lpszFaceName, n);
  }
  return CreatePointFontIndirect(&logFont, pDC);
}

BOOL CFont::CreatePointFontIndirect(const LOGFONT* lpLogFont, CDC* pDC) {
  if (!lpLogFont) return FALSE;
  int nDotsPerInch = kScreenDotsPerInch;
  if (pDC && pDC->m_hAttribDC) {
    int nDeviceDots = pDC->GetDeviceCaps(LOGPIXELSY);
    if (nDeviceDots > 0) nDotsPerInch = nDeviceDots;
  }
  LOGFONT logFont = *lpLogFont;
  // Logical and device units differ only by an origin, so the height needs no further
  // mapping. Negative: the height of the characters, not of the cell.
  logFont.lfHeight = TenthsToNegativePixels(lpLogFont->lfHeight, nDotsPerInch);
  return CreateFontIndirect(&logFont);
}

int CFont::GetLogFont(LOGFONT* pLogFont) const { return GetObject(sizeof(LOGFONT), pLogFont); }
