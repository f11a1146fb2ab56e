#pragma once

#include <cmath>
#include <cstddef>

#include "fuzz/Checks.h"
#include "preview/Colours.h"
#include "windows/DrawingSurface.h"

// A preview box that keeps only counts, and ends the run on any drawing at a non-finite place.
class RecordingSurface : public DrawingSurface {
public:
    void clear() override {
        pixels = 0;
        lines = 0;
    }
    void setPixel(float x, float y, Colour) override {
        require(std::isfinite(x) && std::isfinite(y), "dot at a finite place");
        ++pixels;
    }
    void drawLine(float x1, float y1, float x2, float y2, Colour) override {
        require(std::isfinite(x1) && std::isfinite(y1) && std::isfinite(x2) && std::isfinite(y2),
                "line between finite places");
        ++lines;
    }
    void setLineWidth(int pixels) override { require(pixels == 1 || pixels == 4, "line width"); }
    Colour foreground() const override { return white; }

    std::size_t pixels = 0;
    std::size_t lines = 0;
};
