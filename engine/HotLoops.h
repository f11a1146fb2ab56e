#pragma once

// The loops over whole tables run after the window's toolkit has left the upper halves of the
// vector registers in use, where legacy SSE instructions pay a transition on some processors.
// Each such function is compiled twice, VEX-encoded for AVX2 and for plain x86-64, and the loader
// picks the clone the processor runs. AVX2 brings no fused multiply-add, so both clones round
// every step exactly as the source writes it.
#if defined(__x86_64__)
#define HOT_LOOP_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define HOT_LOOP_CLONES
#endif

// For work that runs through many functions and the standard library, where no clone reaches:
// zeroes the upper halves where the processor has them, so that the plain x86-64 code after it
// pays no transition, whatever ran before.
inline void clearUpperHalves() {
#if defined(__x86_64__)
    if (__builtin_cpu_supports("avx")) {
        asm volatile("vzeroupper" ::
                         : "xmm0", "xmm1", "xmm2", "xmm3", "xmm4", "xmm5", "xmm6", "xmm7", "xmm8",
                           "xmm9", "xmm10", "xmm11", "xmm12", "xmm13", "xmm14", "xmm15");
    }
#endif
}
