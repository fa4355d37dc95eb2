#include "core/platform/ProcessMemory.h"

#include <mutex>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace fintrel {

void keepLargeBlocksMapped() {
#if defined(__GLIBC__)
  static std::once_flag once;
  std::call_once(once, [] {
    ::mallopt(M_MMAP_THRESHOLD, 4 * 1024 * 1024);
    // Fixing the bound also fixes when the heap's top is given back, at 128 KB: the heap then
    // shrank and grew again page by page all through a load.
    ::mallopt(M_TRIM_THRESHOLD, 32 * 1024 * 1024);
  });
#endif
}

}  // namespace fintrel
