/*
 * Maps file operations onto POSIX descriptor calls and turns errno values into thrown
 * CFileException pointers. The state is the descriptor, a flag telling the destructor whether to
 * close it, and the path used in error reports. Open sets all three, and only on success; Close
 * and Abort reset the first two and keep the path. Reading, writing, positioning and sizing go
 * through CheckOpen first. The open, read, write and ftruncate calls are repeated when a signal
 * interrupts them.
 */
#include "platform/framework/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <system_error>

IMPLEMENT_DYNAMIC(CFile, CObject)

namespace {

// The absolute form of a path as given (not resolving links), or the path itself when the
// working folder is unknown.
CString AbsolutePath(LPCTSTR lpszFileName) {
  std::error_code error;
  std::filesystem::path path = std::filesystem::absolute(lpszFileName, error);
  // Normalizing works on the text alone: /a/b/../c becomes /a/c even when b is a link.
  return error ? CString(lpszFileName) : CString(path.lexically_normal().c_str());
}

int OpenFlagsToPosix(UINT nOpenFlags) {
  // Keeps the descriptor from passing to programs started with exec.
  int flags = O_CLOEXEC;
  // The low two bits hold the access mode. Open turns down the value 3 beforehand, so the default
  // case is modeRead.
  switch (nOpenFlags & 3) {
    case CFile::modeWrite: flags |= O_WRONLY; break;
    case CFile::modeReadWrite: flags |= O_RDWR; break;
    default: flags |= O_RDONLY; break;
  }
  if (nOpenFlags & CFile::modeCreate) {
    flags |= O_CREAT;
    // Creating empties an existing file unless told otherwise: 0x1001 (modeCreate and modeWrite)
    // truncates it, while 0x3001 adds modeNoTruncate and keeps its contents.
    if (!(nOpenFlags & CFile::modeNoTruncate)) flags |= O_TRUNC;
  }
  if (nOpenFlags & CFile::osWriteThrough) flags |= O_DSYNC;
  return flags;
}

}  // namespace

CFile::CFile() : m_hFile(hFileNull), m_bCloseOnDelete(FALSE) {}

CFile::CFile(int hFile) : m_hFile(hFile), m_bCloseOnDelete(FALSE) {}

CFile::CFile(LPCTSTR lpszFileName, UINT nOpenFlags) : CFile() {
  CFileException* pError = new CFileException;
  // On failure the exception passes to whoever catches it; on success it is unused and freed
  // below.
  if (!Open(lpszFileName, nOpenFlags, pError)) throw pError;
  pError->Delete();
}

CFile::~CFile() {
  // A wrapped descriptor is left open. Called from a destructor, Abort is CFile's own version even
  // when a derived class overrides it.
  if (m_hFile != hFileNull && m_bCloseOnDelete) Abort();
}

BOOL CFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
  if (pError) {
    pError->m_cause = CFileException::none;
    pError->m_lOsError = 0;
    pError->m_strFileName = lpszFileName;
  }
  // An object that already holds a descriptor refuses another, since overwriting m_hFile would
  // lose the first one.
  if (m_hFile != hFileNull || !lpszFileName || !*lpszFileName || (nOpenFlags & 3) == 3) {
    if (pError) {
      pError->m_cause = m_hFile != hFileNull ? CFileException::genericException : CFileException::badPath;
      pError->m_lOsError = m_hFile != hFileNull ? -1 : EINVAL;
    }
    return FALSE;
  }
  int fd;
  do {
    // The process umask reduces the permissions: with umask 022 a new file gets 0644.
    fd = ::open(lpszFileName, OpenFlagsToPosix(nOpenFlags), 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    if (pError) {
      pError->m_lOsError = errno;
      pError->m_cause = CFileException::OsErrorToException(errno);
    }
    return FALSE;
  }
  // A folder opens for reading on this system, but it is not a file.
  struct stat st;
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    if (pError) {
      pError->m_lOsError = EISDIR;
      pError->m_cause = CFileException::accessDenied;
    }
    return FALSE;
  }
  // Members change only from here on, so a failed Open leaves the object as it was.
  m_hFile = fd;
  m_bCloseOnDelete = TRUE;
  m_strFileName = AbsolutePath(lpszFileName);
  return TRUE;
}

// Closes a wrapped descriptor as well; m_bCloseOnDelete matters only to the destructor.
void CFile::Close() {
  if (m_hFile == hFileNull) return;
  int fd = m_hFile;
  // Cleared before the call, so that the object counts as closed even if an error is thrown.
  // Otherwise the destructor could close the same number again after the system had given it to
  // another file.
  m_hFile = hFileNull;
  m_bCloseOnDelete = FALSE;
  // The descriptor is gone even when close reports an error (EINTR included), so it is
  // never retried; an error still means data may not have reached the file.
  if (::close(fd) != 0 && errno != EINTR) ThrowLastError(errno);
}

void CFile::Abort() {
  if (m_hFile == hFileNull) return;
  ::close(m_hFile);
  m_hFile = hFileNull;
  m_bCloseOnDelete = FALSE;
}

void CFile::CheckOpen() const {
  if (m_hFile == hFileNull) AfxThrowFileException(CFileException::invalidFile, EBADF, m_strFileName);
}

void CFile::ThrowLastError(int nErrno) const {
  // A valid descriptor refused for this direction (a read-only file written) is a denial.
  int cause = nErrno == EBADF && m_hFile != hFileNull ? CFileException::accessDenied
                                                     : CFileException::OsErrorToException(nErrno);
  AfxThrowFileException(cause, nErrno, m_strFileName);
}

UINT CFile::Read(void* lpBuf, UINT nCount) {
  CheckOpen();
  if (nCount == 0) return 0;
  if (!lpBuf) AfxThrowInvalidArgException();
  char* p = static_cast<char*>(lpBuf);
  UINT nDone = 0;
  while (nDone < nCount) {
    // One read may deliver less than asked, as pipes do: for 100 bytes it may return 60, and the
    // next round asks for 40 at offset 60.
    ssize_t n = ::read(m_hFile, p + nDone, nCount - nDone);
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowLastError(errno);
    }
    // Zero means the end of the file, the one case where fewer than nCount bytes are returned.
    if (n == 0) break;
    nDone += static_cast<UINT>(n);
  }
  return nDone;
}

void CFile::Write(const void* lpBuf, UINT nCount) {
  CheckOpen();
  if (nCount == 0) return;
  if (!lpBuf) AfxThrowInvalidArgException();
  const char* p = static_cast<const char*>(lpBuf);
  UINT nDone = 0;
  while (nDone < nCount) {
    // Partial writes continue from nDone. If a later round throws, the bytes before it have
    // already been written.
    ssize_t n = ::write(m_hFile, p + nDone, nCount - nDone);
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowLastError(errno);
    }
    // A write that makes no progress means the device took nothing more.
    if (n == 0) AfxThrowFileException(CFileException::diskFull, ENOSPC, m_strFileName);
    nDone += static_cast<UINT>(n);
  }
}

void CFile::Flush() {
  CheckOpen();
  // No user-space buffer to empty; push the data to the device. Pipes and special files do
  // not support it, which is not an error.
  if (::fsync(m_hFile) != 0 && errno != EINVAL && errno != EROFS) ThrowLastError(errno);
}

ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom) {
  CheckOpen();
  // nFrom is unsigned, so this one comparison also turns down a negative value passed by mistake.
  if (nFrom > end) AfxThrowFileException(CFileException::badSeek, EINVAL, m_strFileName);
  int whence = nFrom == current ? SEEK_CUR : nFrom == end ? SEEK_END : SEEK_SET;
  // A position past the end is accepted; the file grows only when something is written there.
  off_t pos = ::lseek(m_hFile, static_cast<off_t>(lOff), whence);
  if (pos < 0) AfxThrowFileException(CFileException::badSeek, errno, m_strFileName);
  return static_cast<ULONGLONG>(pos);
}

ULONGLONG CFile::GetPosition() const {
  CheckOpen();
  off_t pos = ::lseek(m_hFile, 0, SEEK_CUR);
  if (pos < 0) AfxThrowFileException(CFileException::badSeek, errno, m_strFileName);
  return static_cast<ULONGLONG>(pos);
}

ULONGLONG CFile::GetLength() const {
  CheckOpen();
  struct stat st;
  if (::fstat(m_hFile, &st) != 0) ThrowLastError(errno);
  return static_cast<ULONGLONG>(st.st_size);
}

void CFile::SetLength(ULONGLONG dwNewLen) {
  CheckOpen();
  // A larger value would turn negative in the cast to off_t.
  if (dwNewLen > static_cast<ULONGLONG>(std::numeric_limits<off_t>::max())) {
    AfxThrowFileException(CFileException::badSeek, EFBIG, m_strFileName);
  }
  int result;
  do {
    // Growing fills the new part with zeros. The file position does not move, so after shrinking
    // it may lie past the end.
    result = ::ftruncate(m_hFile, static_cast<off_t>(dwNewLen));
  } while (result != 0 && errno == EINTR);
  if (result != 0) ThrowLastError(errno);
}

CString CFile::GetFileName() const {
  int nSlash = m_strFileName.ReverseFind('/');
  // Without a slash the index is -1, so Mid starts at 0 and returns the whole name.
  return m_strFileName.Mid(nSlash + 1);
}

CString CFile::GetFileTitle() const {
  CString strName = GetFileName();
  int nDot = strName.ReverseFind('.');
  // Only the last extension goes: a.tar.gz gives a.tar. A dot in first place is part of the name,
  // so .profile stays whole.
  return nDot > 0 ? strName.Left(nDot) : strName;
}

void CFile::SetFilePath(LPCTSTR lpszNewName) { m_strFileName = lpszNewName ? AbsolutePath(lpszNewName) : CString(); }

void CFile::Rename(LPCTSTR lpszOldName, LPCTSTR lpszNewName) {
  if (!lpszOldName || !lpszNewName) AfxThrowFileException(CFileException::badPath, EINVAL, lpszOldName);
  // An existing file under the new name is replaced without notice.
  if (std::rename(lpszOldName, lpszNewName) != 0) CFileException::ThrowOsError(errno, lpszOldName);
}

void CFile::Remove(LPCTSTR lpszFileName) {
  if (!lpszFileName) AfxThrowFileException(CFileException::badPath, EINVAL);
  // Only files: removing a folder is not what this call does.
  if (::unlink(lpszFileName) != 0) CFileException::ThrowOsError(errno, lpszFileName);
}

void CFile::AssertValid() const {
  CObject::AssertValid();
  ASSERT(m_hFile == hFileNull || ::fcntl(m_hFile, F_GETFD) != -1);
}
