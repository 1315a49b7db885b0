/*
 * Loads a file into the inherited buffer, lets reads, writes and seeks work there, and hands the
 * bytes to m_file only when Close runs. Open, Append and Create differ in the flags they pass to
 * OpenForWriting, while opening for reading bypasses m_file.Begin. Close is the only path that
 * saves; the destructor just releases. A failed state left set on a writable file therefore makes
 * Close discard the changes.
 */
#include "support/u_file.h"

#include <climits>
#include <cstring>

#include "platform/base/regular_file.h"

CUFile::~CUFile() { Release(); }

BOOL CUFile::Open(const char* pszPath, int nMode) {
  if (m_bOpen || !pszPath || !*pszPath) return FALSE;
  if (nMode == 2) return OpenForWriting(pszPath, true, true, true);
  if (nMode != 1) return FALSE;
  px::UninitializedBytes data;
  // The limit is INT_MAX because the buffer's size and position are ints.
  if (px::ReadRegularFile(pszPath, INT_MAX, &data) != px::ReadFileResult::Read) return FALSE;
  Assign(std::move(data));
  m_bOpen = true;
  m_bWritable = false;
  return TRUE;
}

BOOL CUFile::Append(const char* pszPath) {
  if (m_bOpen || !pszPath || !*pszPath) return FALSE;
  if (!OpenForWriting(pszPath, true, false, true)) return FALSE;
  // Loading has put the position at 0, so it must be moved for writes to append.
  SeekToEnd();
  return TRUE;
}

BOOL CUFile::Create(const char* pszPath, int bReplace) {
  if (m_bOpen || !pszPath || !*pszPath) return FALSE;
  return OpenForWriting(pszPath, false, false, bReplace != 0);
}

BOOL CUFile::OpenForWriting(const char* pszPath, bool bLoadExisting, bool bMustExist, bool bReplace) {
  px::UninitializedBytes data;
  if (bLoadExisting) {
    const px::ReadFileResult result = px::ReadRegularFile(pszPath, INT_MAX, &data);
    // Only a missing file may count as empty, and only if the caller allows it. Any other read
    // failure stops here, or Close would replace an existing file with one lacking its old
    // contents.
    if (result != px::ReadFileResult::Read && (result != px::ReadFileResult::Missing || bMustExist)) return FALSE;
  }
  // Begun before Assign, so a refusal leaves the buffer and the open flags unchanged.
  if (!m_file.Begin(pszPath, bReplace)) return FALSE;
  Assign(std::move(data));
  m_bOpen = true;
  m_bWritable = true;
  return TRUE;
}

BOOL CUFile::Save() {
  // Some data may be absent after a failed operation, so nothing is passed on and no commit
  // happens.
  if (IsFailed()) return FALSE;
  const BYTE* pData = GetData();
  // An empty buffer has a null data pointer; the write is skipped but the commit still runs, which
  // yields an empty file.
  if (pData && !m_file.Write(pData, static_cast<size_t>(GetSize()))) return FALSE;
  return m_file.Commit();
}

BOOL CUFile::Close() {
  if (!m_bOpen) return FALSE;
  // Saving must come before Release, which empties the buffer.
  BOOL bResult = m_bWritable ? Save() : TRUE;
  Release();
  return bResult;
}

void CUFile::Release() {
  m_file.Abandon();
  m_bOpen = false;
  m_bWritable = false;
  Empty();
}

BOOL CUFile::ReadString(CUString& strLine) {
  if (IsFailed() || IsEOF()) {
    strLine = "";
    return FALSE;
  }
  const char* pStart = reinterpret_cast<const char*>(GetData()) + GetPosition();
  int nRemaining = GetRemaining();
  const void* pFeed = std::memchr(pStart, '\n', static_cast<size_t>(nRemaining));
  int nLine = pFeed ? static_cast<int>(static_cast<const char*>(pFeed) - pStart) : nRemaining;
  // Taken before the carriage return is trimmed, so that it is still skipped: for "ab\r\ncd" the
  // line is 2 characters but 4 are consumed.
  int nConsumed = pFeed ? nLine + 1 : nLine;
  if (nLine > 0 && pStart[nLine - 1] == '\r') --nLine;
  strLine = CUString(pStart, nLine);
  Seek(nConsumed, 1);
  return TRUE;
}

// Parses with a local pointer and moves the position only on success; on failure nValue also keeps
// its old value.
BOOL CUFile::ReadInt(int& nValue) {
  if (IsFailed()) return FALSE;
  const char* p = reinterpret_cast<const char*>(GetData()) + GetPosition();
  const char* pEnd = p + GetRemaining();
  while (p < pEnd && (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n' || *p == '\v' || *p == '\f')) ++p;
  bool bNegative = false;
  if (p < pEnd && (*p == '+' || *p == '-')) bNegative = *p++ == '-';
  // Accumulate as a negative number so that INT_MIN fits.
  long long nNegative = 0;
  const char* pDigits = p;
  while (p < pEnd && *p >= '0' && *p <= '9') {
    nNegative = nNegative * 10 - (*p - '0');
    // Tested at each digit, so a long run of digits cannot overflow the accumulator either.
    if (nNegative < INT_MIN) return FALSE;
    ++p;
  }
  if (p == pDigits) return FALSE;
  long long nResult = bNegative ? nNegative : -nNegative;
  // Catches 2147483648, which passes the test above as a negative number but has no positive int.
  if (nResult > INT_MAX) return FALSE;
  nValue = static_cast<int>(nResult);
  Seek(static_cast<int>(p - (reinterpret_cast<const char*>(GetData()) + GetPosition())), 1);
  return TRUE;
}

BOOL CUFile::SeekEOL() {
  if (IsFailed()) return FALSE;
  const char* pStart = reinterpret_cast<const char*>(GetData()) + GetPosition();
  int nRemaining = GetRemaining();
  // With no bytes left the start may be null, so memchr is not called.
  const void* pFeed = nRemaining > 0 ? std::memchr(pStart, '\n', static_cast<size_t>(nRemaining)) : nullptr;
  if (!pFeed) {
    SeekToEnd();
    return FALSE;
  }
  Seek(static_cast<int>(static_cast<const char*>(pFeed) - pStart) + 1, 1);
  return TRUE;
}

BOOL CUFile::IsEOF() const { return GetRemaining() <= 0; }

int CUFile::Write(const char* pszFormat, ...) {
  CUString text;
  va_list args;
  va_start(args, pszFormat);
  text.FormatWithArgList(pszFormat, args);
  va_end(args);
  return Write(reinterpret_cast<const BYTE*>(static_cast<const char*>(text)), text.GetLength());
}

int CUFile::Write(const BYTE* pData, int nCount) {
  // The inherited operators reach this override too, so one check covers them. It also rejects
  // zero-length writes and writes before a file is open.
  if (!m_bWritable) {
    SetFailed();
    return 0;
  }
  return CUBuffer::Write(pData, nCount);
}
