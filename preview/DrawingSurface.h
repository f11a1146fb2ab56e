#pragma once

#include <cstdint>

struct Colour {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    bool operator==(const Colour&) const = default;
};

// A preview box's drawing area: pixel coordinates from the top left, y growing downwards.
// What is drawn persists until the next clear.
class DrawingSurface {
public:
    virtual ~DrawingSurface() = default;
    virtual void clear() = 0;
    virtual void setPixel(float x, float y, Colour colour) = 0;
    virtual void drawLine(float x1, float y1, float x2, float y2, Colour colour) = 0;
    virtual void setLineWidth(int pixels) = 0;
    virtual Colour foreground() const = 0;
};
