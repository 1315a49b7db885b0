/*
 * Implements CString on a std::string, m_str, adding handling for null text and odd positions.
 * Positions and counts out of range are usually clamped, while GetAt and SetAt throw. The Find
 * methods return -1 for no match, and Left, Right and the Span methods end in Mid, so its clamping
 * serves them too. Formatting and resource loading build their text apart and change m_str at the
 * end, so a failed load keeps the old string. Case and space handling cover ASCII alone, whatever
 * the locale.
 */
#include "platform/framework/afx_string.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/framework/exception.h"
#include "platform/framework/module/extension_module.h"
#include "platform/resources/resources.h"

namespace {

// The range '\t' to '\r' is codes 9 to 13: tab, line feed, vertical tab, form feed and carriage
// return. Unlike isspace, this also accepts negative char values.
bool IsAsciiSpace(char ch) { return ch == ' ' || (ch >= '\t' && ch <= '\r'); }
char AsciiUpper(char ch) { return (ch >= 'a' && ch <= 'z') ? char(ch - 'a' + 'A') : ch; }
char AsciiLower(char ch) { return (ch >= 'A' && ch <= 'Z') ? char(ch - 'A' + 'a') : ch; }
LPCTSTR OrEmpty(LPCTSTR lpsz) { return lpsz ? lpsz : ""; }

}  // namespace

CString::CString(LPCTSTR lpsz) {
  // A pointer that is really a small number, as MAKEINTRESOURCE makes, names a string resource; if
  // it cannot be loaded the string stays empty.
  if (lpsz && IS_INTRESOURCE(lpsz)) {
    LoadString(LOWORD(lpsz));
  } else if (lpsz) {
    m_str = lpsz;
  }
}

CString::CString(LPCTSTR lpch, int nLength) {
  if (lpch && nLength > 0) m_str.assign(lpch, static_cast<size_t>(nLength));
}

CString::CString(TCHAR ch, int nRepeat) {
  if (nRepeat > 0) m_str.assign(static_cast<size_t>(nRepeat), ch);
}

CString& CString::operator=(LPCTSTR lpsz) {
  m_str = OrEmpty(lpsz);  // a pointer into this string itself is safe: assign copies first
  return *this;
}

CString& CString::operator=(TCHAR ch) {
  m_str.assign(1, ch);
  return *this;
}

TCHAR CString::GetAt(int nIndex) const {
  // An index equal to the length is allowed and reads the terminating zero; SetAt refuses it,
  // since that position is not part of the text.
  if (nIndex < 0 || nIndex > GetLength()) AfxThrowInvalidArgException();
  return m_str.c_str()[nIndex];
}

void CString::SetAt(int nIndex, TCHAR ch) {
  if (nIndex < 0 || nIndex >= GetLength()) AfxThrowInvalidArgException();
  m_str[static_cast<size_t>(nIndex)] = ch;
}

CString& CString::operator+=(LPCTSTR lpsz) {
  m_str += OrEmpty(lpsz);
  return *this;
}

CString operator+(const CString& string1, const CString& string2) {
  CString s(string1);
  s.m_str += string2.m_str;
  return s;
}

CString operator+(const CString& string, LPCTSTR lpsz) {
  CString s(string);
  s += lpsz;
  return s;
}

CString operator+(LPCTSTR lpsz, const CString& string) {
  CString s(lpsz);
  s.m_str += string.m_str;
  return s;
}

CString operator+(const CString& string, TCHAR ch) {
  CString s(string);
  s.m_str += ch;
  return s;
}

CString operator+(TCHAR ch, const CString& string) {
  CString s(ch);
  s.m_str += string.m_str;
  return s;
}

int CString::Compare(LPCTSTR lpsz) const { return std::strcmp(m_str.c_str(), OrEmpty(lpsz)); }

// Compares as unsigned bytes, like strcmp, so characters above 127 sort after ASCII. The
// difference of the first unequal pair decides: "abc" against "ABD" gives 'c' - 'd', which is -1.
int CString::CompareNoCase(LPCTSTR lpsz) const {
  const unsigned char* a = reinterpret_cast<const unsigned char*>(m_str.c_str());
  const unsigned char* b = reinterpret_cast<const unsigned char*>(OrEmpty(lpsz));
  for (;; ++a, ++b) {
    int ca = static_cast<unsigned char>(AsciiLower(static_cast<char>(*a)));
    int cb = static_cast<unsigned char>(AsciiLower(static_cast<char>(*b)));
    if (ca != cb || ca == 0) return ca - cb;
  }
}

CString CString::Mid(int nFirst) const { return Mid(nFirst, GetLength()); }

CString CString::Mid(int nFirst, int nCount) const {
  int nLength = GetLength();
  // The start is clamped first, so the count's upper limit is never negative: on "hello", Mid(3,
  // 10) becomes start 3, count 2 and gives "lo".
  nFirst = std::clamp(nFirst, 0, nLength);
  nCount = std::clamp(nCount, 0, nLength - nFirst);
  return CString(m_str.data() + nFirst, nCount);
}

CString CString::Left(int nCount) const { return Mid(0, nCount); }

CString CString::Right(int nCount) const {
  nCount = std::clamp(nCount, 0, GetLength());
  return Mid(GetLength() - nCount, nCount);
}

CString CString::SpanIncluding(LPCTSTR lpszCharSet) const {
  return Left(static_cast<int>(std::strspn(m_str.c_str(), OrEmpty(lpszCharSet))));
}

CString CString::SpanExcluding(LPCTSTR lpszCharSet) const {
  return Left(static_cast<int>(std::strcspn(m_str.c_str(), OrEmpty(lpszCharSet))));
}

int CString::Find(TCHAR ch, int nStart) const {
  // A start at the very end can find no character; the substring search below allows it, because
  // an empty substring matches there.
  if (nStart < 0 || nStart >= GetLength()) return -1;
  size_t pos = m_str.find(ch, static_cast<size_t>(nStart));
  return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::Find(LPCTSTR lpszSub, int nStart) const {
  if (!lpszSub || nStart < 0 || nStart > GetLength()) return -1;
  size_t pos = m_str.find(lpszSub, static_cast<size_t>(nStart));
  return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::ReverseFind(TCHAR ch) const {
  size_t pos = m_str.rfind(ch);
  return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::FindOneOf(LPCTSTR lpszCharSet) const {
  if (!lpszCharSet || !*lpszCharSet) return -1;
  size_t pos = m_str.find_first_of(lpszCharSet);
  return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::Replace(TCHAR chOld, TCHAR chNew) {
  int nCount = 0;
  for (char& ch : m_str) {
    if (ch == chOld) {
      ch = chNew;
      ++nCount;
    }
  }
  return nCount;
}

int CString::Replace(LPCTSTR lpszOld, LPCTSTR lpszNew) {
  if (!lpszOld || !*lpszOld) return 0;
  const std::string strOld(lpszOld), strNew(OrEmpty(lpszNew));  // either may point into m_str
  std::string result;
  int nCount = 0;
  size_t from = 0;
  // Searches on behind each match, never inside the inserted text, so replacing "a" with "aa"
  // comes to an end. In "aaa", replacing "aa" with "b" gives "ba" and a count of 1.
  for (size_t pos; (pos = m_str.find(strOld, from)) != std::string::npos; from = pos + strOld.size()) {
    result.append(m_str, from, pos - from).append(strNew);
    ++nCount;
  }
  if (nCount == 0) return 0;
  result.append(m_str, from, std::string::npos);
  m_str.swap(result);
  return nCount;
}

int CString::Remove(TCHAR ch) {
  size_t before = m_str.size();
  m_str.erase(std::remove(m_str.begin(), m_str.end(), ch), m_str.end());
  return static_cast<int>(before - m_str.size());
}

int CString::Insert(int nIndex, TCHAR ch) {
  nIndex = std::clamp(nIndex, 0, GetLength());
  m_str.insert(static_cast<size_t>(nIndex), 1, ch);
  return GetLength();
}

int CString::Insert(int nIndex, LPCTSTR lpsz) {
  nIndex = std::clamp(nIndex, 0, GetLength());
  const std::string inserted(OrEmpty(lpsz));
  m_str.insert(static_cast<size_t>(nIndex), inserted);
  return GetLength();
}

int CString::Delete(int nIndex, int nCount) {
  int nLength = GetLength();
  // A negative start becomes 0 without shortening the count: Delete(-2, 3) on "abcdef" removes
  // "abc".
  nIndex = std::max(nIndex, 0);
  if (nIndex < nLength && nCount > 0) {
    m_str.erase(static_cast<size_t>(nIndex), static_cast<size_t>(std::min(nCount, nLength - nIndex)));
  }
  return GetLength();
}

CString& CString::MakeUpper() {
  for (char& ch : m_str) ch = AsciiUpper(ch);
  return *this;
}

CString& CString::MakeLower() {
  for (char& ch : m_str) ch = AsciiLower(ch);
  return *this;
}

CString& CString::MakeReverse() {
  std::reverse(m_str.begin(), m_str.end());
  return *this;
}

CString& CString::Trim() { return TrimRight().TrimLeft(); }
CString& CString::Trim(TCHAR chTarget) { return TrimRight(chTarget).TrimLeft(chTarget); }
CString& CString::Trim(LPCTSTR lpszTargets) { return TrimRight(lpszTargets).TrimLeft(lpszTargets); }

CString& CString::TrimLeft() {
  auto it = std::find_if_not(m_str.begin(), m_str.end(), IsAsciiSpace);
  m_str.erase(m_str.begin(), it);
  return *this;
}

CString& CString::TrimLeft(TCHAR chTarget) {
  // When the string holds nothing but chTarget the search gives npos, and erase then removes the
  // whole string.
  m_str.erase(0, m_str.find_first_not_of(chTarget));
  return *this;
}

CString& CString::TrimLeft(LPCTSTR lpszTargets) {
  if (lpszTargets && *lpszTargets) m_str.erase(0, m_str.find_first_not_of(lpszTargets));
  return *this;
}

CString& CString::TrimRight() {
  while (!m_str.empty() && IsAsciiSpace(m_str.back())) m_str.pop_back();
  return *this;
}

CString& CString::TrimRight(TCHAR chTarget) {
  while (!m_str.empty() && m_str.back() == chTarget) m_str.pop_back();
  return *this;
}

CString& CString::TrimRight(LPCTSTR lpszTargets) {
  if (!lpszTargets || !*lpszTargets) return *this;
  size_t last = m_str.find_last_not_of(lpszTargets);
  m_str.erase(last == std::string::npos ? 0 : last + 1);
  return *this;
}

// iStart carries the position between calls and becomes -1 when no token is left. For "a,,b" with
// ",", start 0 gives "a" and moves to 2, start 2 gives "b" and moves to 4, and start 4 gives an
// empty string and -1. Runs of delimiters count as one, so an empty result means the end.
CString CString::Tokenize(LPCTSTR lpszTokens, int& iStart) const {
  if (iStart >= 0 && iStart <= GetLength()) {
    if (!lpszTokens || !*lpszTokens) {
      // No delimiters: the rest is one token, and the next call ends the loop.
      if (iStart < GetLength()) {
        CString rest = Mid(iStart);
        iStart = GetLength();
        return rest;
      }
    } else {
      size_t first = m_str.find_first_not_of(lpszTokens, static_cast<size_t>(iStart));
      if (first != std::string::npos) {
        size_t last = m_str.find_first_of(lpszTokens, first);
        if (last == std::string::npos) last = m_str.size();
        iStart = static_cast<int>(std::min(last + 1, m_str.size()));
        return CString(m_str.data() + first, static_cast<int>(last - first));
      }
    }
  }
  iStart = -1;
  return CString();
}

void CString::FormatArgs(LPCTSTR lpszFormat, ...) {
  va_list args;
  va_start(args, lpszFormat);
  FormatV(lpszFormat, args);
  va_end(args);
}

// A null format empties the string here, whereas AppendFormatV alone leaves it as it was.
void CString::FormatV(LPCTSTR lpszFormat, va_list argList) {
  // The arguments may point into this string: it changes only after formatting.
  CString formatted;
  formatted.AppendFormatV(lpszFormat, argList);
  m_str.swap(formatted.m_str);
}

void CString::AppendFormatArgs(LPCTSTR lpszFormat, ...) {
  va_list args;
  va_start(args, lpszFormat);
  AppendFormatV(lpszFormat, args);
  va_end(args);
}

void CString::AppendFormatV(LPCTSTR lpszFormat, va_list argList) {
  if (!lpszFormat) return;
  va_list measure;
  // The first vsnprintf uses up its list, so it measures with a copy and argList stays fresh for
  // the second.
  va_copy(measure, argList);
  int nLength = std::vsnprintf(nullptr, 0, lpszFormat, measure);
  va_end(measure);
  if (nLength <= 0) return;  // nothing to add, or a format the C library rejects
  // The arguments may point into this string: format into a separate buffer.
  std::string formatted(static_cast<size_t>(nLength), '\0');
  // The extra byte is for the terminator, which lands on the one std::string already keeps behind
  // its text.
  std::vsnprintf(formatted.data(), formatted.size() + 1, lpszFormat, argList);
  m_str += formatted;
}

// The length grows with the buffer, padded with zeros, until ReleaseBuffer cuts it back: after
// GetBuffer(10) on "abc" the length is 10. A later change of the string may invalidate the
// pointer.
LPTSTR CString::GetBuffer(int nMinBufLength) {
  if (nMinBufLength > GetLength()) m_str.resize(static_cast<size_t>(nMinBufLength));
  return m_str.data();
}

LPTSTR CString::GetBufferSetLength(int nNewLength) {
  m_str.resize(static_cast<size_t>(std::max(nNewLength, 0)));
  return m_str.data();
}

void CString::ReleaseBuffer(int nNewLength) {
  size_t size = m_str.size();
  // A negative length means up to the first zero byte, searched no further than the buffer; a
  // given length can shorten the string but not lengthen it.
  size_t length = nNewLength < 0 ? strnlen(m_str.c_str(), size) : std::min(static_cast<size_t>(nNewLength), size);
  m_str.resize(length);
}

namespace {

// The whole string nID of one module, or false when it has none (or an empty one).
bool LoadWholeString(HINSTANCE hInstance, UINT nID, std::string* pText) {
  // LoadStringA cuts what does not fit without splitting a character, so a result shorter
  // than the room by more than one character's bytes is the whole string.
  constexpr int kMaxCharBytes = 4;
  // The room doubles from 256 bytes up to 1 MiB. With 256, a result of 251 is taken as whole,
  // while 252 could be a cut one and is read again with 512.
  for (int nSize = 256; nSize <= (1 << 20); nSize *= 2) {
    std::string buffer(static_cast<size_t>(nSize), '\0');
    int nLength = ::LoadStringA(hInstance, nID, buffer.data(), nSize);
    if (nLength <= 0) return false;
    if (nLength < nSize - kMaxCharBytes) {
      pText->assign(buffer.data(), static_cast<size_t>(nLength));
      return true;
    }
  }
  return false;
}

}  // namespace

BOOL CString::LoadString(UINT nID) {
  struct Search {
    UINT nID;
    std::string text;
  } search{nID, {}};
  // The lambda captures nothing, so it can serve as a plain callback; the search struct carries
  // the number in and the text out.
  HINSTANCE hFound = AfxSearchResourceChain(
      [](HINSTANCE hInstance, void* pContext) -> BOOL {
        auto* pSearch = static_cast<Search*>(pContext);
        return LoadWholeString(hInstance, pSearch->nID, &pSearch->text);
      },
      &search);
  if (!hFound) return FALSE;
  m_str = std::move(search.text);
  return TRUE;
}
