// Reading whole files from disk. Only regular files are read: a folder, a FIFO, a device or a
// socket is refused without ever blocking on it.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <vector>

#include "platform/base/uninitialized_bytes.h"

namespace px {

enum class ReadFileResult {
  Read,        // the whole file is in the buffer
  Missing,     // nothing by that name (or a folder on the way is missing)
  NotRegular,  // a folder, FIFO, device or socket
  TooLarge,    // larger than the caller's limit
  Failed,      // no permission, an I/O error, no memory
};

// Reads the whole regular file at pszPath into *pData when it holds at most nMaxBytes.
// *pMode, when given, receives its permission bits. *pData is untouched unless it was read.
ReadFileResult ReadRegularFile(const char* pszPath, size_t nMaxBytes, std::vector<unsigned char>* pData,
                               mode_t* pMode = nullptr);

// The same into a buffer that is not zero-filled before the read.
ReadFileResult ReadRegularFile(const char* pszPath, size_t nMaxBytes, UninitializedBytes* pData);

// The same into a string, for text files.
ReadFileResult ReadRegularFile(const char* pszPath, size_t nMaxBytes, std::string* pText);

}  // namespace px
