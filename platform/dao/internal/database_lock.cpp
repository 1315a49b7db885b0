/*
 * Takes a non-blocking flock on a file beside the database, so a conflicting open is reported at
 * once instead of waiting, and deletes that file when its last holder lets go.
 */
#include "platform/dao/internal/database_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace pxdao {

DatabaseLock::Result DatabaseLock::Acquire(const std::string& databasePath, bool bExclusive) {
  Release();
  const std::string path = databasePath + "-lock";
  // The last one out removes the file; a lock taken on a file removed meanwhile is retried.
  for (int attempt = 0; attempt < 8; ++attempt) {
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return Unavailable;
    if (flock(fd, (bExclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
      close(fd);
      return bExclusive ? InUse : OpenedExclusively;
    }
    struct stat locked {}, named {};
    // The path may be unlinked between open and flock; a lock on that orphaned inode would be
    // invisible to anyone opening the path afterwards.
    if (fstat(fd, &locked) == 0 && stat(path.c_str(), &named) == 0 && locked.st_ino == named.st_ino &&
        locked.st_dev == named.st_dev) {
      m_fd = fd;
      m_path = path;
      return Acquired;
    }
    close(fd);
  }
  return InUse;
}

void DatabaseLock::Release() {
  if (m_fd < 0) return;
  // The exclusive lock is granted only when no other descriptor holds one, which identifies the
  // last holder.
  if (flock(m_fd, LOCK_EX | LOCK_NB) == 0) unlink(m_path.c_str());
  close(m_fd);
  m_fd = -1;
}

}  // namespace pxdao
