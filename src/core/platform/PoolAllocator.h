#pragma once
// An allocator for node containers (std::list) that takes single objects from a NodePool shared
// by every allocator of the same type; arrays go to the heap as usual. All instances are equal,
// so nodes may move between containers (std::list::splice) and be freed by any of them.

#include <cstddef>
#include <limits>
#include <new>
#include <type_traits>

#include "core/platform/NodePool.h"

namespace fintrel {

template <class T>
class PoolAllocator {
 public:
  using value_type = T;
  using is_always_equal = std::true_type;
  using propagate_on_container_move_assignment = std::true_type;

  PoolAllocator() noexcept = default;
  template <class U>
  PoolAllocator(const PoolAllocator<U>&) noexcept {}

  T* allocate(std::size_t n) {
    if (n == 1) return static_cast<T*>(pool().allocate());
    if (n > std::numeric_limits<std::size_t>::max() / sizeof(T)) throw std::bad_array_new_length();
    if constexpr (alignof(T) > __STDCPP_DEFAULT_NEW_ALIGNMENT__)
      return static_cast<T*>(::operator new(n * sizeof(T), std::align_val_t{alignof(T)}));
    else
      return static_cast<T*>(::operator new(n * sizeof(T)));
  }

  void deallocate(T* p, std::size_t n) noexcept {
    if (n == 1) {
      pool().deallocate(p);
    } else if constexpr (alignof(T) > __STDCPP_DEFAULT_NEW_ALIGNMENT__) {
      ::operator delete(p, std::align_val_t{alignof(T)});
    } else {
      ::operator delete(p);
    }
  }

  // The pool of T. Never destroyed, so that lists with static lifetime can still free their
  // nodes during the program's exit.
  static NodePool& pool() {
    static NodePool* const shared = new NodePool(sizeof(T), alignof(T));
    return *shared;
  }

  template <class U>
  bool operator==(const PoolAllocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace fintrel
