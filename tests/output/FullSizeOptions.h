#pragma once

#include <optional>

#include "output/numbers/WholeNumbers.h"

// Options with every field given, as aggregate rows would leave some out.
inline SizeOptions sizeOptions(WholeSize size, std::optional<Signedness> signedness = std::nullopt,
                               Overflow overflow = Overflow::Error,
                               std::optional<unsigned> bits = std::nullopt) {
    SizeOptions options;
    options.size = size;
    options.signedness = signedness;
    options.overflow = overflow;
    options.bits = bits;
    return options;
}
