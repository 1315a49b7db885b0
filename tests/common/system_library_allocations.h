// The X, GL and session-bus libraries SDL loads keep allocations they never free, and SDL
// unloads some of them again, so the leak checker cannot even name them: while one of these
// lives, what is allocated is not leak-checked. Nothing changes outside sanitizer builds.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define PX_TEST_LEAK_CHECKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PX_TEST_LEAK_CHECKS 1
#endif
#endif
#ifdef PX_TEST_LEAK_CHECKS
#include <sanitizer/lsan_interface.h>
#endif

namespace test_support {

class SystemLibraryAllocations {
 public:
  SystemLibraryAllocations() {
#ifdef PX_TEST_LEAK_CHECKS
    __lsan_disable();
#endif
  }
  ~SystemLibraryAllocations() {
#ifdef PX_TEST_LEAK_CHECKS
    __lsan_enable();
#endif
  }
  SystemLibraryAllocations(const SystemLibraryAllocations&) = delete;
  SystemLibraryAllocations& operator=(const SystemLibraryAllocations&) = delete;
};

}  // namespace test_support
