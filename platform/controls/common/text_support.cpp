/*
 * Measures text with a control's font on a borrowed DC, whose old font goes back before release,
 * copies strings into bounded buffers, and builds a search prefix that starts over after a pause.
 */
#include "platform/controls/common/text_support.h"

#include <algorithm>
#include <cstring>

#include "platform/controls/internal/control_support.h"

namespace px::controls {
namespace {

constexpr DWORD kTypeAheadMs = 1000;

}  // namespace

int TextWidthOf(HWND hwnd, HFONT hFont, const std::string& text) {
  HDC hdc = GetDC(hwnd);
  HGDIOBJ hOld = SelectObject(hdc, FontOrDefault(hFont));
  SIZE size = {};
  GetTextExtentPoint32(hdc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(hdc, hOld);
  ReleaseDC(hwnd, hdc);
  return size.cx;
}

int LineHeightOf(HWND hwnd, HFONT hFont) {
  HDC hdc = GetDC(hwnd);
  HGDIOBJ hOld = SelectObject(hdc, FontOrDefault(hFont));
  int cy = FontLineHeight(hdc);
  SelectObject(hdc, hOld);
  ReleaseDC(hwnd, hdc);
  return cy;
}

void CopyTextTo(const char* pszFrom, LPSTR pszTo, int cchMax) {
  if (!pszTo || cchMax <= 0) return;
  size_t n = pszFrom ? std::min(std::strlen(pszFrom), static_cast<size_t>(cchMax - 1)) : 0;
  // memmove allows the source to overlap the destination.
  if (n) std::memmove(pszTo, pszFrom, n);
  pszTo[n] = '\0';
}

const std::string& TypeAhead::Add(char ch) {
  DWORD now = GetTickCount();
  // The unsigned subtraction stays right when the tick count wraps: from 0xFFFFFF00 to 0x100 the
  // gap is 0x200, 512 ms, so the prefix is kept.
  if (now - m_lastTick > kTypeAheadMs) m_prefix.clear();
  m_lastTick = now;
  m_prefix.push_back(ch);
  return m_prefix;
}

}  // namespace px::controls
