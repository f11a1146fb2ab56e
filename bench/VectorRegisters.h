#pragma once

// The state of the upper halves of the vector registers (bits 128 and up). Qt's image fills leave
// them in use; legacy SSE instructions then pay a transition on some processors, so the operations
// are timed in both states. Without AVX both calls do nothing.

// As a process starts, and as the plain benchmarks run: the upper halves are zero.
void clearUpperHalves();

// As the window leaves them once a preview box has been cleared.
void setUpperHalves();

// Whether the upper halves are in use now, read from the processor; false where it cannot tell.
bool upperHalvesInUse();
