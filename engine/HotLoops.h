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
