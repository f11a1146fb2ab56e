#include "engine/HotLoops.h"

#if defined(__x86_64__)
// The C library's header names C's _Bool, which clang's C++ does not know.
#if defined(__clang__)
#define _Bool bool
#endif
#include <sys/platform/x86.h>
#undef _Bool

bool processorHasAvx() {
    return CPU_FEATURE_ACTIVE(AVX);
}

bool processorHasAvx2() {
    return CPU_FEATURE_ACTIVE(AVX2);
}
#else
bool processorHasAvx() {
    return false;
}

bool processorHasAvx2() {
    return false;
}
#endif
