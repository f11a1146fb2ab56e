#pragma once

#include "engine/HotLoops.h"

// The state of the upper halves of the vector registers (bits 128 and up). Qt's image fills leave
// them in use; legacy SSE instructions then pay a transition on some processors, so the operations
// are timed in both states: as a process starts and the plain benchmarks run, the upper halves
// zero (clearUpperHalves), and as the window leaves them. Without AVX neither call does anything.

// As the window leaves them once a preview box has been cleared.
void setUpperHalves();

// Whether the upper halves are in use now, read from the processor; false where it cannot tell.
bool upperHalvesInUse();
