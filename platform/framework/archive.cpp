/*
 * Buffers data between a CFile and its user, in one direction per archive. When loading, m_buffer
 * holds bytes already taken from the file and m_nReadPos marks the first unread one; when storing,
 * it holds bytes that Flush has yet to write. The string operations are built on Read and Write.
 * Close flushes and clears m_pFile, after which reading and writing throw; the file itself is left
 * open.
 */
#include "platform/framework/archive.h"

#include <algorithm>
#include <cstring>

namespace {

// Longer strings are read in pieces, so that a corrupt length in a short file fails at the
// end of the file instead of allocating what the length claims.
constexpr size_t kStringChunk = 64 * 1024;

}  // namespace

CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize)
    : m_pFile(pFile), m_nMode(nMode), m_nBufSize(static_cast<size_t>(std::max(nBufSize, 128))) {
  if (!pFile) AfxThrowInvalidArgException();
  m_buffer.reserve(m_nBufSize);
}

// An exception must not leave a destructor, so a failed final write is dropped here. Callers that
// need to know of it call Close themselves first.
CArchive::~CArchive() {
  if (!m_pFile) return;
  if (m_nMode & bNoFlushOnDelete) {
    Abort();
    return;
  }
  try {
    Close();
  } catch (CException* e) {
    e->Delete();
    m_pFile = nullptr;
  }
}

void CArchive::CheckMode(bool bLoading) const {
  // Tested first because the checks below take the file path from m_pFile.
  if (!m_pFile) AfxThrowArchiveException(CArchiveException::genericException);
  if (bLoading && !IsLoading()) AfxThrowArchiveException(CArchiveException::writeOnly, m_pFile->GetFilePath());
  if (!bLoading && IsLoading()) AfxThrowArchiveException(CArchiveException::readOnly, m_pFile->GetFilePath());
}

void CArchive::FillBuffer() {
  // Unread bytes move to the front and the file fills the rest: with a 4096-byte buffer and 96
  // unread, up to 4000 are read.
  m_buffer.erase(m_buffer.begin(), m_buffer.begin() + static_cast<std::ptrdiff_t>(m_nReadPos));
  m_nReadPos = 0;
  size_t nHave = m_buffer.size();
  m_buffer.resize(m_nBufSize);
  UINT nRead = m_pFile->Read(m_buffer.data() + nHave, static_cast<UINT>(m_nBufSize - nHave));
  m_buffer.resize(nHave + nRead);
}

UINT CArchive::Read(void* lpBuf, UINT nMax) {
  CheckMode(true);
  if (nMax == 0) return 0;
  if (!lpBuf) AfxThrowInvalidArgException();
  BYTE* pOut = static_cast<BYTE*>(lpBuf);
  UINT nDone = 0;
  while (nDone < nMax) {
    if (m_nReadPos == m_buffer.size()) {
      // Large reads bypass the buffer.
      if (nMax - nDone >= m_nBufSize) {
        m_buffer.clear();
        m_nReadPos = 0;
        UINT nRead = m_pFile->Read(pOut + nDone, nMax - nDone);
        nDone += nRead;
        break;
      }
      FillBuffer();
      if (m_buffer.empty()) break;
    }
    size_t n = std::min<size_t>(nMax - nDone, m_buffer.size() - m_nReadPos);
    std::memcpy(pOut + nDone, m_buffer.data() + m_nReadPos, n);
    m_nReadPos += n;
    nDone += static_cast<UINT>(n);
  }
  return nDone;
}

void CArchive::ReadExactly(void* lpBuf, UINT nCount) {
  if (Read(lpBuf, nCount) != nCount) AfxThrowArchiveException(CArchiveException::endOfFile, m_pFile->GetFilePath());
}

void CArchive::Write(const void* lpBuf, UINT nMax) {
  CheckMode(false);
  if (nMax == 0) return;
  if (!lpBuf) AfxThrowInvalidArgException();
  const BYTE* pIn = static_cast<const BYTE*>(lpBuf);
  // Pending bytes go out before the new ones, which keeps the file in order even when a large
  // block skips the buffer.
  if (m_buffer.size() + nMax > m_nBufSize) {
    Flush();
    if (nMax >= m_nBufSize) {
      m_pFile->Write(pIn, nMax);
      return;
    }
  }
  m_buffer.insert(m_buffer.end(), pIn, pIn + nMax);
}

void CArchive::Flush() {
  if (!m_pFile) return;
  if (IsLoading()) {
    size_t nUnread = m_buffer.size() - m_nReadPos;
    // The file is ahead of the reader by the unread bytes. After 4096 were buffered and 1000 used,
    // seeking back 3096 puts the file where the reader stands.
    if (nUnread > 0) m_pFile->Seek(-static_cast<LONGLONG>(nUnread), CFile::current);
    m_buffer.clear();
    m_nReadPos = 0;
    return;
  }
  if (m_buffer.empty()) return;
  // The buffer is emptied first: after a failed write its bytes are not written twice.
  std::vector<BYTE> pending;
  pending.swap(m_buffer);
  m_buffer.reserve(m_nBufSize);
  m_pFile->Write(pending.data(), static_cast<UINT>(pending.size()));
}

void CArchive::Close() {
  if (!m_pFile) return;
  Flush();
  // Not reached when Flush throws, so the archive then still counts as open.
  m_pFile = nullptr;
}

void CArchive::Abort() {
  m_buffer.clear();
  m_nReadPos = 0;
  m_pFile = nullptr;
}

// An empty line gives TRUE with an empty string; FALSE means the file ended before any byte. A
// last line without a newline is still returned.
BOOL CArchive::ReadString(CString& rString) {
  CheckMode(true);
  std::string line;
  BYTE ch;
  bool bAny = false;
  while (Read(&ch, 1) == 1) {
    bAny = true;
    if (ch == '\n') break;
    line += static_cast<char>(ch);
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  rString = CString(line.data(), static_cast<int>(line.size()));
  return bAny;
}

// Writes the characters alone, with no length, terminator or newline.
void CArchive::WriteString(LPCTSTR lpsz) {
  if (lpsz) Write(lpsz, static_cast<UINT>(std::strlen(lpsz)));
}

CArchive& CArchive::operator>>(bool& b) {
  BYTE by;
  Load(by);
  b = by != 0;
  return *this;
}

// The length prefix grows with the string: one byte up to 254, 0xFF and a WORD up to 65533, then
// 0xFF, 0xFFFF and a DWORD. Length 300 is stored as 0xFF, 0x012C. Length 65534 needs the DWORD
// form because the reader takes the WORD 0xFFFE as a marker.
CArchive& CArchive::operator<<(const CString& str) {
  ULONGLONG nLength = static_cast<ULONGLONG>(str.GetLength());
  if (nLength < 0xFF) {
    *this << static_cast<BYTE>(nLength);
  } else {
    *this << static_cast<BYTE>(0xFF);
    if (nLength < 0xFFFE) {
      *this << static_cast<WORD>(nLength);
    } else {
      *this << static_cast<WORD>(0xFFFF);
      *this << static_cast<DWORD>(nLength);  // a CString holds fewer than 0xFFFFFFFF characters
    }
  }
  Write(str.GetString(), static_cast<UINT>(nLength));
  return *this;
}

CArchive& CArchive::operator>>(CString& str) {
  BYTE byLength;
  Load(byLength);
  ULONGLONG nLength = byLength;
  if (byLength == 0xFF) {
    WORD wLength;
    Load(wLength);
    // 0xFFFE marks a string of 16-bit characters, which this archive does not hold.
    if (wLength == 0xFFFE) AfxThrowArchiveException(CArchiveException::badIndex, m_pFile->GetFilePath());
    nLength = wLength;
    if (wLength == 0xFFFF) {
      DWORD dwLength;
      Load(dwLength);
      nLength = dwLength;
      // A DWORD of all ones announces a 64-bit length, a form the writer above does not produce.
      if (dwLength == 0xFFFFFFFF) Load(nLength);
    }
  }
  // CString lengths are int, so a larger value is refused before any text is read.
  if (nLength > static_cast<ULONGLONG>(INT32_MAX)) {
    AfxThrowArchiveException(CArchiveException::badIndex, m_pFile->GetFilePath());
  }
  std::string text;
  // A length of 150000 is read as 65536, 65536 and 18928 bytes. str is assigned only after the
  // last piece, so it keeps its old text if the file ends early.
  while (text.size() < nLength) {
    size_t nChunk = std::min<size_t>(kStringChunk, nLength - text.size());
    size_t nOld = text.size();
    text.resize(nOld + nChunk);
    ReadExactly(text.data() + nOld, static_cast<UINT>(nChunk));
  }
  str = CString(text.data(), static_cast<int>(text.size()));
  return *this;
}
