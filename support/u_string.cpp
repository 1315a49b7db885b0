/*
 * Implements the text class on top of std::string, turning null pointers and out-of-range indices
 * into empty or unchanged results. Format passes its arguments to FormatWithArgList, which builds
 * the new text apart from the old and moves it in last.
 */
#include "support/u_string.h"

#include <cstdio>

CUString::CUString(const char* pszText) : m_text(pszText ? pszText : "") {}

CUString::CUString(const char* pch, int nLength) {
  if (pch && nLength > 0) m_text.assign(pch, static_cast<size_t>(nLength));
}

CUString& CUString::operator=(const char* pszText) {
  // Assigning from our own text (or part of it) must read it before it changes.
  m_text = std::string(pszText ? pszText : "");
  return *this;
}

char CUString::GetAt(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetLength()) return 0;
  return m_text[static_cast<size_t>(nIndex)];
}

void CUString::SetAt(int nIndex, char ch) {
  if (nIndex < 0 || nIndex >= GetLength()) return;
  m_text[static_cast<size_t>(nIndex)] = ch;
}

CUString CUString::Left(int nCount) const {
  CUString result;
  if (nCount > 0) result.m_text = m_text.substr(0, static_cast<size_t>(nCount));
  return result;
}

int CUString::Format(const char* pszFormat, ...) {
  va_list args;
  va_start(args, pszFormat);
  int nLength = FormatWithArgList(pszFormat, args);
  va_end(args);
  return nLength;
}

int CUString::FormatWithArgList(const char* pszFormat, va_list args) {
  if (!pszFormat) {
    m_text.clear();
    return 0;
  }
  // Measure first, then format into a fresh string: the arguments may point into m_text.
  va_list measure;
  // A vsnprintf call uses up the list it is given, so the measuring and filling passes each need a
  // copy.
  va_copy(measure, args);
  int nLength = std::vsnprintf(nullptr, 0, pszFormat, measure);
  va_end(measure);
  if (nLength < 0) {
    m_text.clear();
    return 0;
  }
  std::string text(static_cast<size_t>(nLength), '\0');
  va_list fill;
  va_copy(fill, args);
  // The limit counts the terminating zero, which lands on the string's own terminator: for "abc"
  // the length is 3 and the limit 4.
  std::vsnprintf(text.data(), text.size() + 1, pszFormat, fill);
  va_end(fill);
  m_text = std::move(text);
  return nLength;
}
