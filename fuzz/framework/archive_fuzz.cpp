// Archive streams from anywhere: loading values and strings must end in an archive or file
// exception, never read or allocate beyond what the stream holds.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>

#include "platform/framework/archive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1 << 20)) return 0;
  int fd = ::memfd_create("archive", MFD_CLOEXEC);
  if (fd < 0) return 0;
  if (::write(fd, data, size) != static_cast<ssize_t>(size) || ::lseek(fd, 0, SEEK_SET) != 0) {
    ::close(fd);
    return 0;
  }
  {
    CFile file(fd);
    CArchive ar(&file, CArchive::load, 128);
    try {
      // The first byte picks the mix of values, so both strings and numbers get coverage.
      BYTE selector = 0;
      ar >> selector;
      for (int i = 0; i < 64; ++i) {
        switch ((selector >> (i % 8)) & 3) {
          case 0: { CString str; ar >> str; break; }
          case 1: { DWORD dw; ar >> dw; break; }
          case 2: { CString line; if (!ar.ReadString(line)) i = 64; break; }
          default: { double d; ar >> d; break; }
        }
      }
    } catch (CException* e) {
      e->Delete();
    }
  }
  ::close(fd);
  return 0;
}
