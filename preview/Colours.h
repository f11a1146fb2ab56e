#pragma once

#include "engine/TableId.h"
#include "preview/DrawingSurface.h"

// Zero-line colours of the three tables, and the dots.
inline constexpr Colour blue{0, 0, 255};
inline constexpr Colour red{255, 0, 0};
inline constexpr Colour yellow{255, 255, 0};
inline constexpr Colour white{255, 255, 255};

// The colour of a table's zero line, which its failure cross takes too.
constexpr Colour zeroLineOf(TableId table) {
    switch (table) {
        case TableId::A:
            return blue;
        case TableId::B:
            return red;
        case TableId::C:
            break;
    }
    return yellow;
}
