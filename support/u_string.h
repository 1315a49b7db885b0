// Growable 8-bit text with printf-style formatting; always zero-terminated, never null.
#pragma once

#include <cstdarg>
#include <string>

#include "platform/base/wintypes.h"

class CUString {
 public:
  CUString() = default;
  CUString(const char* pszText);  // null gives the empty string
  // The first nLength bytes at pch (zero bytes included); null or a negative length gives
  // the empty string.
  CUString(const char* pch, int nLength);
  CUString(const CUString& other) = default;
  CUString(CUString&& other) noexcept = default;

  CUString& operator=(const char* pszText);
  CUString& operator=(const CUString& other) = default;
  CUString& operator=(CUString&& other) noexcept = default;

  // The text, valid until the string next changes.
  operator const char*() const { return m_text.c_str(); }

  int GetLength() const { return static_cast<int>(m_text.size()); }  // in bytes
  BOOL IsEmpty() const { return m_text.empty(); }
  // The character at nIndex, or 0 outside the string.
  char GetAt(int nIndex) const;
  // Replaces the character at nIndex; outside the string nothing changes.
  void SetAt(int nIndex, char ch);
  // A new string of the first nCount characters (all of them when nCount is larger, none
  // when it is negative).
  CUString Left(int nCount) const;

  // Replaces the text by the formatted arguments (printf rules, any length); the arguments
  // may refer to this string's own text. Returns the new length.
  int Format(const char* pszFormat, ...) __attribute__((format(printf, 2, 3)));
  int FormatWithArgList(const char* pszFormat, va_list args) __attribute__((format(printf, 2, 0)));

 private:
  std::string m_text;
};
