// CString: a growable string of 8-bit characters (UTF-8 when rendered) that converts to
// LPCTSTR. Positions are 0-based character indices; out-of-range counts and positions are
// clamped, except GetAt / SetAt / operator[] which throw CInvalidArgException.
#pragma once

#include <cstdarg>
#include <string>

#include "platform/base/wintypes.h"

class CString {
 public:
  CString() = default;
  CString(const CString& stringSrc) = default;
  CString(CString&& stringSrc) noexcept = default;
  // A null pointer gives an empty string; a resource id made with MAKEINTRESOURCE loads that
  // string from the resources (LoadString).
  CString(LPCTSTR lpsz);
  // Exactly nLength characters from lpch (embedded terminators included).
  CString(LPCTSTR lpch, int nLength);
  CString(TCHAR ch, int nRepeat = 1);
  ~CString() = default;

  CString& operator=(const CString& stringSrc) = default;
  CString& operator=(CString&& stringSrc) noexcept = default;
  CString& operator=(LPCTSTR lpsz);
  CString& operator=(TCHAR ch);

  int GetLength() const noexcept { return static_cast<int>(m_str.size()); }
  BOOL IsEmpty() const noexcept { return m_str.empty(); }
  void Empty() noexcept { m_str.clear(); }

  // GetAt(GetLength()) gives the terminating 0.
  TCHAR GetAt(int nIndex) const;
  void SetAt(int nIndex, TCHAR ch);
  TCHAR operator[](int nIndex) const { return GetAt(nIndex); }
  operator LPCTSTR() const noexcept { return m_str.c_str(); }
  LPCTSTR GetString() const noexcept { return m_str.c_str(); }

  CString& operator+=(const CString& string) { m_str += string.m_str; return *this; }
  CString& operator+=(LPCTSTR lpsz);
  CString& operator+=(TCHAR ch) { m_str += ch; return *this; }
  CString& Append(LPCTSTR lpsz) { return *this += lpsz; }
  CString& AppendChar(TCHAR ch) { return *this += ch; }

  friend CString operator+(const CString& string1, const CString& string2);
  friend CString operator+(const CString& string, LPCTSTR lpsz);
  friend CString operator+(LPCTSTR lpsz, const CString& string);
  friend CString operator+(const CString& string, TCHAR ch);
  friend CString operator+(TCHAR ch, const CString& string);

  // Byte-wise comparison (strcmp order); CompareNoCase folds ASCII letters.
  int Compare(LPCTSTR lpsz) const;
  int CompareNoCase(LPCTSTR lpsz) const;

  friend bool operator==(const CString& s1, const CString& s2) { return s1.Compare(s2) == 0; }
  friend bool operator==(const CString& s1, LPCTSTR s2) { return s1.Compare(s2) == 0; }
  friend bool operator==(LPCTSTR s1, const CString& s2) { return s2.Compare(s1) == 0; }
  friend bool operator!=(const CString& s1, const CString& s2) { return s1.Compare(s2) != 0; }
  friend bool operator!=(const CString& s1, LPCTSTR s2) { return s1.Compare(s2) != 0; }
  friend bool operator!=(LPCTSTR s1, const CString& s2) { return s2.Compare(s1) != 0; }
  friend bool operator<(const CString& s1, const CString& s2) { return s1.Compare(s2) < 0; }
  friend bool operator<(const CString& s1, LPCTSTR s2) { return s1.Compare(s2) < 0; }
  friend bool operator<(LPCTSTR s1, const CString& s2) { return s2.Compare(s1) > 0; }
  friend bool operator>(const CString& s1, const CString& s2) { return s1.Compare(s2) > 0; }
  friend bool operator>(const CString& s1, LPCTSTR s2) { return s1.Compare(s2) > 0; }
  friend bool operator>(LPCTSTR s1, const CString& s2) { return s2.Compare(s1) < 0; }
  friend bool operator<=(const CString& s1, const CString& s2) { return s1.Compare(s2) <= 0; }
  friend bool operator<=(const CString& s1, LPCTSTR s2) { return s1.Compare(s2) <= 0; }
  friend bool operator<=(LPCTSTR s1, const CString& s2) { return s2.Compare(s1) >= 0; }
  friend bool operator>=(const CString& s1, const CString& s2) { return s1.Compare(s2) >= 0; }
  friend bool operator>=(const CString& s1, LPCTSTR s2) { return s1.Compare(s2) >= 0; }
  friend bool operator>=(LPCTSTR s1, const CString& s2) { return s2.Compare(s1) <= 0; }

  // Substrings; counts and positions outside the string are clamped to it.
  CString Mid(int nFirst) const;
  CString Mid(int nFirst, int nCount) const;
  CString Left(int nCount) const;
  CString Right(int nCount) const;
  CString SpanIncluding(LPCTSTR lpszCharSet) const;
  CString SpanExcluding(LPCTSTR lpszCharSet) const;

  // Searches return the 0-based index of the match, or -1.
  int Find(TCHAR ch, int nStart = 0) const;
  int Find(LPCTSTR lpszSub, int nStart = 0) const;
  int ReverseFind(TCHAR ch) const;
  int FindOneOf(LPCTSTR lpszCharSet) const;

  // Editing; each returns the number of replacements / removals or the new length.
  int Replace(TCHAR chOld, TCHAR chNew);
  int Replace(LPCTSTR lpszOld, LPCTSTR lpszNew);
  int Remove(TCHAR ch);
  int Insert(int nIndex, TCHAR ch);
  int Insert(int nIndex, LPCTSTR lpsz);
  int Delete(int nIndex, int nCount = 1);

  // Case changes affect ASCII letters only, so UTF-8 sequences stay intact.
  CString& MakeUpper();
  CString& MakeLower();
  CString& MakeReverse();

  // Trimming removes white space, one character, or any character of a set.
  CString& Trim();
  CString& Trim(TCHAR chTarget);
  CString& Trim(LPCTSTR lpszTargets);
  CString& TrimLeft();
  CString& TrimLeft(TCHAR chTarget);
  CString& TrimLeft(LPCTSTR lpszTargets);
  CString& TrimRight();
  CString& TrimRight(TCHAR chTarget);
  CString& TrimRight(LPCTSTR lpszTargets);

  // The next token after position iStart, delimited by any of lpszTokens (leading delimiters
  // skipped); iStart moves past it, or becomes -1 with an empty result when none is left.
  CString Tokenize(LPCTSTR lpszTokens, int& iStart) const;

  // printf-style formatting. A CString argument is passed as its text, so "%s" takes a
  // CString as well as a character pointer.
  template <typename... Args>
  void Format(LPCTSTR lpszFormat, const Args&... args) {
    FormatArgs(lpszFormat, FormatArg(args)...);
  }
  template <typename... Args>
  void AppendFormat(LPCTSTR lpszFormat, const Args&... args) {
    AppendFormatArgs(lpszFormat, FormatArg(args)...);
  }
  void FormatV(LPCTSTR lpszFormat, va_list argList) __attribute__((format(printf, 2, 0)));
  void AppendFormatV(LPCTSTR lpszFormat, va_list argList) __attribute__((format(printf, 2, 0)));

  // Direct access: GetBuffer gives room for at least nMinBufLength characters plus the
  // terminator; ReleaseBuffer(-1) takes the length up to the first 0 inside that room.
  LPTSTR GetBuffer(int nMinBufLength = 0);
  LPTSTR GetBufferSetLength(int nNewLength);
  void ReleaseBuffer(int nNewLength = -1);

  // The string resource nID from the first module of the resource chain that has it (the
  // program's resource module, then the extension modules); FALSE, with the string unchanged,
  // when none has it or it is empty.
  BOOL LoadString(UINT nID);

 private:
  static LPCTSTR FormatArg(const CString& str) { return str.GetString(); }
  template <typename T>
  static const T& FormatArg(const T& value) {
    return value;
  }
  void FormatArgs(LPCTSTR lpszFormat, ...);
  void AppendFormatArgs(LPCTSTR lpszFormat, ...);

  std::string m_str;
};
