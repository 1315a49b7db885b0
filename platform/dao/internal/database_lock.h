// Who has a database file open: a lock file beside it ("<file>-lock") held with flock by
// every open connection, shared or exclusive. flock locks belong to the open file, so they
// separate connections within one process as well as between processes, and they never
// touch SQLite's own byte-range locks on the database file.
#pragma once

#include <string>

namespace pxdao {

class DatabaseLock {
 public:
  enum Result { Acquired, InUse, OpenedExclusively, Unavailable };

  DatabaseLock() = default;
  DatabaseLock(const DatabaseLock&) = delete;
  DatabaseLock& operator=(const DatabaseLock&) = delete;
  ~DatabaseLock() { Release(); }

  // Unavailable means the lock file cannot be made (a read-only folder): a shared open
  // goes ahead without it.
  Result Acquire(const std::string& databasePath, bool bExclusive);
  void Release();

 private:
  int m_fd = -1;
  std::string m_path;
};

}  // namespace pxdao
