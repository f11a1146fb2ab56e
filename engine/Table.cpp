#include "engine/Table.h"

#include <cmath>

std::size_t slotCount(double count) {
    return static_cast<std::size_t>(std::nearbyint(count)) + 1;
}

std::size_t valueCount(double count) {
    return static_cast<std::size_t>(count);
}
