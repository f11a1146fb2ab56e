#pragma once

#include "preview/DrawingSurface.h"

// Zero-line colours of the three tables, and the dots.
inline constexpr Colour blue{0, 0, 255};
inline constexpr Colour red{255, 0, 0};
inline constexpr Colour yellow{255, 255, 0};
inline constexpr Colour white{255, 255, 255};
