/*
 * Turns a count into sizes: 3.5 gives 5 slots, 3 values.
 */
#include "engine/Table.h"

#include <cmath>

std::size_t slotCount(float count) {
    return static_cast<std::size_t>(std::nearbyint(count)) + 1;
}

std::size_t valueCount(float count) {
    return static_cast<std::size_t>(count);
}
