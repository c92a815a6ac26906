#include "engine/core/MemoryPolicy.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace eng {

namespace {
bool appliedFlag = false;
}

bool MemoryPolicy::Apply() {
#if defined(__GLIBC__)
    if (appliedFlag) return true;
    // Setting the thresholds also stops glibc from raising them as large blocks come and go (the
    // raise is what lets freed scene data stay in the heap for good).
    const bool ok = mallopt(M_ARENA_MAX, kArenas) == 1 &&
                    mallopt(M_MMAP_THRESHOLD, int(kMapThreshold)) == 1 &&
                    mallopt(M_TRIM_THRESHOLD, int(kTrimThreshold)) == 1;
    appliedFlag = ok;
    return ok;
#else
    return false;
#endif
}

bool MemoryPolicy::ReleaseFreeMemory() {
#if defined(__GLIBC__)
    if (!appliedFlag) return false;
    return malloc_trim(0) == 1;
#else
    return false;
#endif
}

bool MemoryPolicy::applied() {
    return appliedFlag;
}

}  // namespace eng
