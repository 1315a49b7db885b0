/*
 * Reads a whole file through one template, with an overload for each kind of buffer. Type, size
 * and mode come from the open descriptor rather than the path, so the file checked is the file
 * read even if the name changes hands meanwhile.
 */
#include "platform/base/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>

namespace px {

namespace {

// Call it straight after the failed call, before anything else can change errno.
ReadFileResult ResultOfErrno() {
  return errno == ENOENT || errno == ENOTDIR ? ReadFileResult::Missing : ReadFileResult::Failed;
}

// Opens without blocking (opening a FIFO for reading would wait for a writer), checks that
// the file is regular, then reads it with ordinary blocking reads.
template <typename Buffer>
ReadFileResult ReadInto(const char* pszPath, size_t nMaxBytes, Buffer* pData, mode_t* pMode) {
  if (!pszPath || !*pszPath) return ReadFileResult::Missing;
  const int fd = ::open(pszPath, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return ResultOfErrno();
  // Closes the descriptor on every return below.
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};

  struct stat st;
  if (::fstat(fd, &st) != 0) return ReadFileResult::Failed;
  if (!S_ISREG(st.st_mode)) return ReadFileResult::NotRegular;
  // Checked before the resize, so an oversized file costs no allocation.
  if (st.st_size < 0 || static_cast<unsigned long long>(st.st_size) > nMaxBytes) return ReadFileResult::TooLarge;
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) return ReadFileResult::Failed;

  // Filled apart from *pData, which is replaced only after the last step that can fail.
  Buffer data;
  try {
    data.resize(static_cast<size_t>(st.st_size));
  } catch (const std::bad_alloc&) {
    return ReadFileResult::Failed;
  }
  size_t done = 0;
  // One read may deliver less than asked, so it goes on from done. Bytes appended after fstat are
  // not read.
  while (done < data.size()) {
    const ssize_t n = ::read(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return ReadFileResult::Failed;
    if (n == 0) break;  // the file shrank meanwhile: what is there is the file
    done += static_cast<size_t>(n);
  }
  data.resize(done);
  *pData = std::move(data);
  // The mask drops the file type and keeps the permission, set-id and sticky bits.
  if (pMode) *pMode = st.st_mode & 07777;
  return ReadFileResult::Read;
}

}  // namespace

ReadFileResult ReadRegularFile(const char* pszPath, size_t nMaxBytes, std::vector<unsigned char>* pData,
                               mode_t* pMode) {
  return ReadInto(pszPath, nMaxBytes, pData, pMode);
}

ReadFileResult ReadRegularFile(const char* pszPath, size_t nMaxBytes, UninitializedBytes* pData) {
  return ReadInto(pszPath, nMaxBytes, pData, nullptr);
}

ReadFileResult ReadRegularFile(const char* pszPath, size_t nMaxBytes, std::string* pText) {
  return ReadInto(pszPath, nMaxBytes, pText, nullptr);
}

}  // namespace px
