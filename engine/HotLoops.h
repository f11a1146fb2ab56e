#pragma once

// The loops over whole tables run after the window's toolkit has left the upper halves of the
// vector registers in use, where legacy SSE instructions pay a transition on some processors.
// Such a loop is written as the body of hotLoop, which compiles it twice, VEX-encoded for AVX2 and
// for plain x86-64, and runs the one the processor has. AVX2 brings no fused multiply-add, so
// both round every step exactly as the source writes it. The choice is made on each call from
// what the C library found at load time, so nothing probes the processor before main.
#if defined(__x86_64__)
#define HOT_LOOP_BODY __attribute__((always_inline))
#else
#define HOT_LOOP_BODY
#endif

bool processorHasAvx();
bool processorHasAvx2();

#if defined(__x86_64__)
template <typename Body>
__attribute__((target("avx2"))) auto hotLoopAvx2(Body& body) {
    return body();
}

template <typename Body>
auto hotLoopPlain(Body& body) {
    return body();
}

// Runs body, a lambda marked HOT_LOOP_BODY, in its AVX2 copy where the processor has AVX2.
template <typename Body>
auto hotLoop(Body body) {
    return processorHasAvx2() ? hotLoopAvx2(body) : hotLoopPlain(body);
}
#else
template <typename Body>
auto hotLoop(Body body) {
    return body();
}
#endif

// For work that runs through many functions and the standard library, where no hot loop reaches:
// zeroes the upper halves where the processor has them, so that the plain x86-64 code after it
// pays no transition, whatever ran before.
inline void clearUpperHalves() {
#if defined(__x86_64__)
    if (processorHasAvx()) {
        asm volatile("vzeroupper" ::
                         : "xmm0", "xmm1", "xmm2", "xmm3", "xmm4", "xmm5", "xmm6", "xmm7", "xmm8",
                           "xmm9", "xmm10", "xmm11", "xmm12", "xmm13", "xmm14", "xmm15");
    }
#endif
}
