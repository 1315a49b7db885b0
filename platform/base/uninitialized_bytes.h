// A byte vector whose growth leaves new bytes uninitialized, for buffers that are filled at
// once (a file read into it, a block copied over it): resizing costs no zero-fill pass.
#pragma once

#include <memory>
#include <vector>

namespace px {

template <typename T>
struct DefaultInitAllocator : std::allocator<T> {
  template <typename U>
  struct rebind {
    using other = DefaultInitAllocator<U>;
  };
  DefaultInitAllocator() = default;
  template <typename U>
  DefaultInitAllocator(const DefaultInitAllocator<U>&) noexcept {}

  // Value-initialization (what resize asks for) becomes default-initialization.
  template <typename U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  template <typename U, typename... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
};

using UninitializedBytes = std::vector<unsigned char, DefaultInitAllocator<unsigned char>>;

}  // namespace px
