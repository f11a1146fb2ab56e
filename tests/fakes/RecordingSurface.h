#pragma once

#include <vector>

#include "preview/DrawingSurface.h"

// A drawing surface that keeps every call, so tests can read back what was drawn and how.
class RecordingSurface : public DrawingSurface {
public:
    struct Pixel {
        float x = 0;
        float y = 0;
        Colour colour;
        bool operator==(const Pixel&) const = default;
    };
    struct Line {
        float x1 = 0;
        float y1 = 0;
        float x2 = 0;
        float y2 = 0;
        Colour colour;
        int width = 1;  // the line width in effect when the line was drawn
        bool operator==(const Line&) const = default;
    };

    void clear() override { ++clears; }
    void setPixel(float x, float y, Colour colour) override { pixels.push_back({x, y, colour}); }
    void drawLine(float x1, float y1, float x2, float y2, Colour colour) override {
        lines.push_back({x1, y1, x2, y2, colour, lineWidth});
    }
    void setLineWidth(int pixels) override {
        lineWidth = pixels;
        lineWidths.push_back(pixels);
    }
    Colour foreground() const override { return foregroundColour; }

    int clears = 0;
    std::vector<Pixel> pixels;
    std::vector<Line> lines;
    std::vector<int> lineWidths;  // every width set, in order
    int lineWidth = 1;
    Colour foregroundColour{255, 255, 255};
};
