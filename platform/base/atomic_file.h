// Saving a file in one atomic step: the bytes go to a temporary file with a short name in the
// target's folder, which replaces the target only once every byte is on disk. A failed or
// abandoned save leaves the old file as it was and no temporary file behind.
//
// The target is the file a symbolic link names (the link stays); a replacement keeps the
// old file's permission bits (and its owner, where the caller may keep it). Only regular
// files are replaced: a folder, device, FIFO or socket of that name is refused, and so is a
// file the caller may not write.
#pragma once

#include <cstddef>
#include <string>

namespace px {

// Test seam standing in for a full disk, or a crash, at any step of any save of the process.
// Before each write the hook gets the bytes this save has written so far and the size of the
// write, and answers how many of them reach the disk: fewer, and the rest fails with ENOSPC
// as on a full disk. Before the flush and the rename an answer of 0 fails that step (EIO,
// ENOSPC). A hook may also end the process there. Null (the default) removes it.
enum class AtomicFileStep { Write, Sync, Rename };
using AtomicFileFaultHook = size_t (*)(AtomicFileStep step, size_t nWritten, size_t nWanted);
void SetAtomicFileFaultHook(AtomicFileFaultHook hook);

class AtomicFile {
 public:
  AtomicFile() = default;
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;
  ~AtomicFile();  // abandons a save that was not committed

  // Starts a save to pszPath. bReplace false: the save fails when the target exists, at
  // Begin or at Commit. false (see Error) when the target cannot be saved to.
  bool Begin(const char* pszPath, bool bReplace = true);
  // Appends bytes to the temporary file. After a failure every later call fails.
  bool Write(const void* pData, size_t nSize);
  // Puts the file in place. false when any step failed; the old file is then untouched.
  bool Commit();
  // Drops the temporary file; the target stays as it was.
  void Abandon();

  bool IsOpen() const { return m_fd >= 0; }
  // The errno of the first failure, 0 when none.
  int Error() const { return m_nError; }

 private:
  bool Fail(int nError);

  int m_fd = -1;        // the temporary file
  int m_fdFolder = -1;  // the target's folder; the names below are relative to it
  std::string m_strTemp;
  std::string m_strTarget;
  size_t m_nWritten = 0;  // bytes in the temporary file
  bool m_bReplace = true;
  int m_nError = 0;
};

// Saves nSize bytes to pszPath in one atomic step. false with errno set on failure.
bool WriteFileAtomically(const char* pszPath, const void* pData, size_t nSize);

}  // namespace px
