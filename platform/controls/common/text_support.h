// Text helpers the common controls share: measuring in a control's font (FontOrDefault of the
// one given) on its own DC, copying into a caller's buffer of cchMax characters, and the
// type-ahead prefix of lists and trees.
#pragma once

#include <string>

#include "platform/base/wintypes.h"

namespace px::controls {

int TextWidthOf(HWND hwnd, HFONT hFont, const std::string& text);
int LineHeightOf(HWND hwnd, HFONT hFont);

// Copies at most cchMax - 1 characters and a terminator; nothing for a null or empty buffer.
void CopyTextTo(const char* pszFrom, LPSTR pszTo, int cchMax);

// Characters typed within a second of each other make one prefix to search for.
class TypeAhead {
 public:
  // Adds a character; the prefix so far.
  const std::string& Add(char ch);
  bool IsNewSearch() const { return m_prefix.size() == 1; }

 private:
  std::string m_prefix;
  DWORD m_lastTick = 0;
};

}  // namespace px::controls
