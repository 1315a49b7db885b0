#include "support/u_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <new>
#include <random>
#include <vector>

namespace {

std::string FolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string BaseNameOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

enum class LoadResult { Loaded, Missing, Failed };

// Reads a whole regular file; anything else (a folder, a device, a pipe) is refused.
LoadResult LoadFile(const std::string& path, std::vector<BYTE>* pData, mode_t* pMode) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? LoadResult::Missing : LoadResult::Failed;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > INT_MAX) {
    ::close(fd);
    return LoadResult::Failed;
  }
  std::vector<BYTE> data;
  try {
    data.resize(static_cast<size_t>(st.st_size));
  } catch (const std::bad_alloc&) {
    ::close(fd);
    return LoadResult::Failed;
  }
  size_t done = 0;
  while (done < data.size()) {
    ssize_t n = ::read(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return LoadResult::Failed;
    }
    if (n == 0) break;  // the file shrank under us: keep what is there
    done += static_cast<size_t>(n);
  }
  ::close(fd);
  data.resize(done);
  *pData = std::move(data);
  if (pMode) *pMode = st.st_mode & 07777;
  return LoadResult::Loaded;
}

// Makes a new file next to target, named so that it cannot collide with another writer.
int MakeTempFile(const std::string& target, std::string* pTempPath) {
  static std::mt19937 random{std::random_device{}()};
  // A shortened name keeps the temporary name within the length limit of a file name.
  std::string stem = FolderOf(target) + "/." + BaseNameOf(target).substr(0, 200) + ".tmp-" + std::to_string(::getpid()) + "-";
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string candidate = stem + std::to_string(random() % 1000000000u);
    int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0) {
      *pTempPath = candidate;
      return fd;
    }
    if (errno != EEXIST) return -1;
  }
  return -1;
}

bool WriteAll(int fd, const BYTE* pData, size_t nSize) {
  size_t done = 0;
  while (done < nSize) {
    ssize_t n = ::write(fd, pData + done, nSize - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// Makes a rename durable; a folder that cannot be synced does not undo the save.
void SyncFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

CUFile::~CUFile() { Release(); }

BOOL CUFile::Open(const char* pszPath, int nMode) {
  if (m_bOpen || !pszPath || !*pszPath) return FALSE;
  if (nMode == 2) return OpenForWriting(pszPath, true, true, true);
  if (nMode != 1) return FALSE;
  std::vector<BYTE> data;
  if (LoadFile(pszPath, &data, nullptr) != LoadResult::Loaded) return FALSE;
  Assign(std::move(data));
  m_strPath = pszPath;
  m_bOpen = true;
  m_bWritable = false;
  return TRUE;
}

BOOL CUFile::Append(const char* pszPath) {
  if (m_bOpen || !pszPath || !*pszPath) return FALSE;
  if (!OpenForWriting(pszPath, true, false, true)) return FALSE;
  SeekToEnd();
  return TRUE;
}

BOOL CUFile::Create(const char* pszPath, int bReplace) {
  if (m_bOpen || !pszPath || !*pszPath) return FALSE;
  return OpenForWriting(pszPath, false, false, bReplace != 0);
}

BOOL CUFile::OpenForWriting(const char* pszPath, bool bLoadExisting, bool bMustExist, bool bReplace) {
  std::string path = pszPath;
  std::vector<BYTE> data;
  mode_t mode = 0;
  bool bExists = false;
  struct stat st;
  if (::stat(path.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode) || !bReplace) return FALSE;
    bExists = true;
    mode = st.st_mode & 07777;
  } else if (errno != ENOENT || bMustExist) {
    return FALSE;
  }
  if (bExists && bLoadExisting) {
    if (LoadFile(path, &data, &mode) != LoadResult::Loaded) return FALSE;
  }
  std::string tempPath;
  int fd = MakeTempFile(path, &tempPath);
  if (fd < 0) return FALSE;
  // The replacement keeps the permissions of the file it replaces.
  if (bExists) ::fchmod(fd, mode);
  Assign(std::move(data));
  m_strPath = path;
  m_strTempPath = tempPath;
  m_fdTemp = fd;
  m_bOpen = true;
  m_bWritable = true;
  m_bReplace = bReplace;
  return TRUE;
}

BOOL CUFile::Save() {
  if (IsFailed()) return FALSE;
  const BYTE* pData = GetData();
  if (pData && !WriteAll(m_fdTemp, pData, static_cast<size_t>(GetSize()))) return FALSE;
  if (::fsync(m_fdTemp) != 0) return FALSE;
  int fd = m_fdTemp;
  m_fdTemp = -1;
  if (::close(fd) != 0) return FALSE;
  if (m_bReplace) {
    if (::rename(m_strTempPath.c_str(), m_strPath.c_str()) != 0) return FALSE;
  } else {
    // link() refuses an existing target, so a file made meanwhile is not overwritten.
    if (::link(m_strTempPath.c_str(), m_strPath.c_str()) != 0) return FALSE;
    ::unlink(m_strTempPath.c_str());
  }
  m_strTempPath.clear();
  SyncFolder(FolderOf(m_strPath));
  return TRUE;
}

BOOL CUFile::Close() {
  if (!m_bOpen) return FALSE;
  BOOL bResult = m_bWritable ? Save() : TRUE;
  Release();
  return bResult;
}

void CUFile::Release() {
  if (m_fdTemp >= 0) {
    ::close(m_fdTemp);
    m_fdTemp = -1;
  }
  if (!m_strTempPath.empty()) {
    ::unlink(m_strTempPath.c_str());
    m_strTempPath.clear();
  }
  m_strPath.clear();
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
  int nConsumed = pFeed ? nLine + 1 : nLine;
  if (nLine > 0 && pStart[nLine - 1] == '\r') --nLine;
  strLine = CUString(pStart, nLine);
  Seek(nConsumed, 1);
  return TRUE;
}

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
    if (nNegative < INT_MIN) return FALSE;
    ++p;
  }
  if (p == pDigits) return FALSE;
  long long nResult = bNegative ? nNegative : -nNegative;
  if (nResult > INT_MAX) return FALSE;
  nValue = static_cast<int>(nResult);
  Seek(static_cast<int>(p - (reinterpret_cast<const char*>(GetData()) + GetPosition())), 1);
  return TRUE;
}

BOOL CUFile::SeekEOL() {
  if (IsFailed()) return FALSE;
  const char* pStart = reinterpret_cast<const char*>(GetData()) + GetPosition();
  int nRemaining = GetRemaining();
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
  if (!m_bWritable) {
    SetFailed();
    return 0;
  }
  return CUBuffer::Write(pData, nCount);
}
