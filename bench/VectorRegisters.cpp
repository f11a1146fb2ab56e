#include "bench/VectorRegisters.h"

#include <cpuid.h>

#include <cstdint>

namespace {

bool hasAvx() {
    static const bool avx = __builtin_cpu_supports("avx");
    return avx;
}

// XGETBV with ECX = 1 reads which state components are in use.
bool canReadInUse() {
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    return hasAvx() && __get_cpuid_count(0xd, 1, &eax, &ebx, &ecx, &edx) != 0 && (eax & 4) != 0;
}

// Bit 2 of the state in use: the upper halves of ymm0 ... ymm15.
constexpr std::uint32_t upperHalvesComponent = 4;

}  // namespace

void setUpperHalves() {
    if (hasAvx())
        asm volatile("vpcmpeqd %%ymm15, %%ymm15, %%ymm15" ::: "xmm15", "memory");
}

bool upperHalvesInUse() {
    static const bool readable = canReadInUse();
    if (!readable)
        return false;
    std::uint32_t low = 0, high = 0;
    asm volatile("xgetbv" : "=a"(low), "=d"(high) : "c"(1));
    return (low & upperHalvesComponent) != 0;
}
