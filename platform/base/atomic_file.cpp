#include "platform/base/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <random>

namespace px {

namespace {

constexpr int kMaxLinks = 40;  // the kernel's own limit on a chain of symbolic links

AtomicFileFaultHook g_faultHook = nullptr;

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseNameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Follows a chain of symbolic links to the path it ends at, which may not exist yet (a
// dangling link names the file to make). *pExists and *pStat tell what is there.
bool ResolveLinks(std::string path, std::string* pResolved, struct stat* pStat, bool* pExists) {
  for (int i = 0; i <= kMaxLinks; ++i) {
    if (::lstat(path.c_str(), pStat) != 0) {
      if (errno != ENOENT) return false;
      *pExists = false;
      *pResolved = path;
      return true;
    }
    if (!S_ISLNK(pStat->st_mode)) {
      *pExists = true;
      *pResolved = path;
      return true;
    }
    std::string link(PATH_MAX, '\0');
    const ssize_t n = ::readlink(path.c_str(), link.data(), link.size());
    if (n < 0) return false;
    if (n == 0 || static_cast<size_t>(n) >= link.size()) {
      errno = n == 0 ? ENOENT : ENAMETOOLONG;
      return false;
    }
    link.resize(static_cast<size_t>(n));
    path = link[0] == '/' ? link : FolderOf(path) + "/" + link;
  }
  errno = ELOOP;
  return false;
}

// A short random name: the temporary file must fit in the folder even when the target's
// name is as long as a name can be.
std::string TemporaryName(std::mt19937& random) {
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::string name = ".~px";
  for (int i = 0; i < 8; ++i) name += kLetters[random() % (sizeof kLetters - 1)];
  return name + ".tmp";
}

}  // namespace

AtomicFile::~AtomicFile() { Abandon(); }

bool AtomicFile::Fail(int nError) {
  if (m_nError == 0) m_nError = nError != 0 ? nError : EIO;
  Abandon();
  return false;
}

void AtomicFile::Abandon() {
  if (m_fd >= 0) ::close(m_fd);
  m_fd = -1;
  if (m_fdFolder >= 0) {
    if (!m_strTemp.empty()) ::unlinkat(m_fdFolder, m_strTemp.c_str(), 0);
    ::close(m_fdFolder);
  }
  m_fdFolder = -1;
  m_strTemp.clear();
  m_strTarget.clear();
}

bool AtomicFile::Begin(const char* pszPath, bool bReplace) {
  Abandon();
  m_nError = 0;
  m_nWritten = 0;
  m_bReplace = bReplace;
  if (!pszPath || !*pszPath) return Fail(ENOENT);

  std::string target;
  struct stat st;
  bool bExists = false;
  if (!ResolveLinks(pszPath, &target, &st, &bExists)) return Fail(errno);
  const std::string name = BaseNameOf(target);
  if (name.empty() || name == "." || name == "..") return Fail(EISDIR);
  if (bExists) {
    if (S_ISDIR(st.st_mode)) return Fail(EISDIR);
    if (!S_ISREG(st.st_mode)) return Fail(EINVAL);  // a device, FIFO or socket is never replaced
    if (!bReplace) return Fail(EEXIST);
    // Renaming over a file needs only the folder's permission; saving needs the file's too.
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return Fail(errno);
  }

  m_fdFolder = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (m_fdFolder < 0) return Fail(errno);
  std::mt19937 random{std::random_device{}()};
  for (int attempt = 0; attempt < 100 && m_fd < 0; ++attempt) {
    const std::string temp = TemporaryName(random);
    // A new file gets the usual mode less the umask; a replacement the old file's bits.
    m_fd = ::openat(m_fdFolder, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                    bExists ? 0600 : 0666);
    if (m_fd >= 0) m_strTemp = temp;
    else if (errno != EEXIST) return Fail(errno);
  }
  if (m_fd < 0) return Fail(EEXIST);
  if (bExists) {
    // Ownership is kept where the caller may keep it; the mode always (after the owner, since
    // changing the owner clears set-id bits).
    if (st.st_uid != ::geteuid() || st.st_gid != ::getegid()) (void)::fchown(m_fd, st.st_uid, st.st_gid);
    if (::fchmod(m_fd, st.st_mode & 07777) != 0) return Fail(errno);
  }
  m_strTarget = name;
  return true;
}

bool AtomicFile::Write(const void* pData, size_t nSize) {
  if (m_fd < 0) return Fail(m_nError != 0 ? m_nError : EBADF);
  const char* p = static_cast<const char*>(pData);
  while (nSize > 0) {
    const size_t nAllowed = g_faultHook ? std::min(nSize, g_faultHook(AtomicFileStep::Write, m_nWritten, nSize)) : nSize;
    if (nAllowed == 0) return Fail(ENOSPC);
    const ssize_t n = ::write(m_fd, p, nAllowed);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return Fail(n < 0 ? errno : ENOSPC);
    p += n;
    nSize -= static_cast<size_t>(n);
    m_nWritten += static_cast<size_t>(n);
  }
  return true;
}

bool AtomicFile::Commit() {
  if (m_fd < 0) return Fail(m_nError != 0 ? m_nError : EBADF);
  if (g_faultHook && g_faultHook(AtomicFileStep::Sync, m_nWritten, 0) == 0) return Fail(EIO);
  if (::fsync(m_fd) != 0) return Fail(errno);
  const int fd = m_fd;
  m_fd = -1;
  if (::close(fd) != 0) return Fail(errno);

  // What took the target's name since Begin is not replaced unless it is a regular file.
  struct stat st;
  if (::fstatat(m_fdFolder, m_strTarget.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
    if (!m_bReplace) return Fail(EEXIST);
    if (!S_ISREG(st.st_mode)) return Fail(S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
  }
  if (g_faultHook && g_faultHook(AtomicFileStep::Rename, m_nWritten, 0) == 0) return Fail(ENOSPC);
  if (m_bReplace) {
    if (::renameat(m_fdFolder, m_strTemp.c_str(), m_fdFolder, m_strTarget.c_str()) != 0) return Fail(errno);
  } else {
    // link() refuses an existing name, so a file made meanwhile is not overwritten.
    if (::linkat(m_fdFolder, m_strTemp.c_str(), m_fdFolder, m_strTarget.c_str(), 0) != 0) return Fail(errno);
    ::unlinkat(m_fdFolder, m_strTemp.c_str(), 0);
  }
  m_strTemp.clear();
  ::fsync(m_fdFolder);  // makes the rename durable; a folder that cannot be synced does not undo it
  Abandon();
  return true;
}

void SetAtomicFileFaultHook(AtomicFileFaultHook hook) { g_faultHook = hook; }

bool WriteFileAtomically(const char* pszPath, const void* pData, size_t nSize) {
  AtomicFile file;
  if (file.Begin(pszPath) && file.Write(pData, nSize) && file.Commit()) return true;
  errno = file.Error();
  return false;
}

}  // namespace px
