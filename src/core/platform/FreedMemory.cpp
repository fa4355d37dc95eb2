/*
 * Asks glibc to trim its free heap memory; with other C libraries the call does nothing.
 */
#include "core/platform/FreedMemory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace fintrel {

void returnFreedMemory() {
#if defined(__GLIBC__)
  ::malloc_trim(0);
#endif
}

}  // namespace fintrel
