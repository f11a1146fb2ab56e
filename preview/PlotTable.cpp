#include "preview/PlotTable.h"

#include <cmath>
#include <cstddef>
#include <span>

#include "preview/Colours.h"

namespace {

constexpr float bottom = 116.0f;
constexpr int columns = 172;
constexpr float width = columns;
constexpr float zeroLineEnd = 173.0f;
// Coordinates farther out than this are never seen, and some surfaces could not convert them.
constexpr double farOutside = 32767.0;

bool drawable(double y) {
    return std::isfinite(y) && std::fabs(y) <= farOutside;
}

// The slots above the table, like its spare slot, read 0.
template <typename Value>
double slotValue(std::span<const Value> table, double slot) {
    if (!(slot < static_cast<double>(table.size())))
        return 0.0;
    return static_cast<double>(table[static_cast<std::size_t>(slot)]);
}

// The distance to minValue is rounded first, so dots sit on whole-number steps of the value;
// rounding it in double gives the 64-bit integer wherever one exists, and never overflows.
double dotHeight(double value, const ParamSet& params, float scale) {
    const double steps = std::nearbyint(value - static_cast<double>(params.minValue));
    return static_cast<double>(bottom) - steps * static_cast<double>(scale);
}

void drawDot(DrawingSurface& box, float x, double y) {
    if (drawable(y))
        box.setPixel(x, static_cast<float>(y), white);
}

void drawZeroLine(DrawingSurface& box, const ParamSet& params, float scale, Colour colour) {
    if (params.minValue > 0.0f || params.maxValue < 0.0f)
        return;
    const float height = (0.0f - params.minValue) * scale;
    const double y = static_cast<double>(bottom) - std::nearbyint(static_cast<double>(height));
    if (!drawable(y))
        return;
    box.drawLine(0.0f, static_cast<float>(y), zeroLineEnd, static_cast<float>(y), colour);
}

template <typename Value>
void drawDotPerValue(DrawingSurface& box, std::span<const Value> table, const ParamSet& params,
                     float scale) {
    const float advance = width / params.count;
    const std::size_t n = valueCount(params.count);
    float x = 1.0f;
    for (std::size_t k = 0; k < n; ++k) {
        x += advance;
        drawDot(box, x, dotHeight(slotValue(table, static_cast<double>(k)), params, scale));
    }
}

template <typename Value>
void drawDotPerColumn(DrawingSurface& box, std::span<const Value> table, const ParamSet& params,
                      float scale) {
    const float advance = params.count / width;
    float slot = 0.0f;
    for (int column = 1; column <= columns; ++column) {
        const double value = slotValue(table, static_cast<double>(std::nearbyint(slot)));
        drawDot(box, static_cast<float>(column), dotHeight(value, params, scale));
        slot += advance;
    }
}

template <typename Value>
void plot(DrawingSurface& box, std::span<const Value> table, const ParamSet& params,
          Colour zeroLine) {
    const float scale = bottom / params.range;
    drawZeroLine(box, params, scale, zeroLine);
    // Fewer values than half the columns get a dot each; more share the columns.
    if (params.count < width / 2) {
        drawDotPerValue(box, table, params, scale);
    } else {
        drawDotPerColumn(box, table, params, scale);
    }
}

}  // namespace

void plotTable(DrawingSurface& box, const SingleTable& table, const ParamSet& params,
               Colour zeroLine) {
    plot(box, std::span(table.data(), table.size()), params, zeroLine);
}

void plotTable(DrawingSurface& box, const DoubleTable& table, const ParamSet& params,
               Colour zeroLine) {
    plot(box, std::span(table.data(), table.size()), params, zeroLine);
}

void markFailure(DrawingSurface& box, Colour colour) {
    box.setLineWidth(4);
    box.drawLine(0.0f, 0.0f, width, bottom, colour);
    box.drawLine(width, 0.0f, 0.0f, bottom, box.foreground());
    box.setLineWidth(1);
}
