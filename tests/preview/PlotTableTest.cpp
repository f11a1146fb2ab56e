/*
 * Plots small tables onto a RecordingSurface and checks the lines and dots that plotTable and
 * markFailure leave there. A test builds its parameters with bounds(), often a table with
 * filled(), passes both through plotted() and reads the recorded calls back. The expected numbers
 * rest on a box 116 high with 172 dot columns and y growing downwards, so the minimum belongs at
 * 116 and the maximum at 0.
 */
#include "preview/PlotTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <type_traits>
#include <vector>

#include "fakes/RecordingSurface.h"
#include "preview/Colours.h"

namespace {

ParamSet bounds(float count, float minValue, float maxValue) {
    ParamSet params;
    params.count = count;
    params.minValue = minValue;
    params.maxValue = maxValue;
    params.range = maxValue - minValue;
    return params;
}

// The element type picks the table type, so the plain vectors from filled() and ready-made tables
// take the same path.
template <typename Table>
RecordingSurface plotted(const Table& table, const ParamSet& params, Colour zeroLine = blue) {
    using Slots = std::conditional_t<std::is_same_v<typename Table::value_type, float>, SingleTable,
                                     DoubleTable>;
    RecordingSurface box;
    plotTable(box, Slots(table.begin(), table.end()), params, zeroLine);
    return box;
}

// Slots 0 ... n - 1 hold the value, the spare slots stay 0, as the generators leave a table.
template <typename Value>
std::vector<Value> filled(float count, Value value) {
    // Zero every slot before writing the values: the last-column test can tell the spare slot from
    // a value only because the two differ.
    std::vector<Value> table(slotCount(count), Value{0});
    for (std::size_t k = 0; k < valueCount(count); ++k)
        table[k] = value;
    return table;
}

// The expected heights fit 116 + minValue * 116 / range, rounded: from -32 to 31 that is 116 -
// 58.92 = 57.08, so 57. Bounds that merely touch zero still get the line.
TEST(PlotTable, ZeroLineSitsWhereZeroIsDrawn) {
    struct Case {
        const char* name;
        float minValue;
        float maxValue;
        std::optional<float> y;
    };
    const Case cases[] = {
        {"zero at the bottom", 0, 63, 116},
        {"zero inside, rounded after the single product", -32, 31, 57},
        {"zero at the top", -63, 0, 0},
        {"zero between wide bounds", -1e10f, 1e10f, 58},
        {"all values above zero", 10, 20, std::nullopt},
        {"all values below zero", -20, -10, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ParamSet params = bounds(10, c.minValue, c.maxValue);
        const RecordingSurface box = plotted(SingleTable(11, c.minValue), params, red);
        EXPECT_EQ(box.clears, 0);
        if (!c.y) {
            EXPECT_TRUE(box.lines.empty());
            continue;
        }
        ASSERT_EQ(box.lines.size(), 1u);
        EXPECT_EQ(box.lines[0], (RecordingSurface::Line{0, *c.y, 173, *c.y, red, 1}));
    }
}

// Dot k, counted from 0, stands at 1 + (k + 1) * 172 / count: ten values run from 18.2 to 173 in
// steps of 17.2. At 86 values the step would shrink to 2, and the layout of one dot per column
// takes over.
TEST(PlotTable, FewerThan86ValuesGetOneDotEach) {
    struct Case {
        const char* name;
        float count;
        std::size_t dots;
    };
    const Case cases[] = {
        {"one value", 1, 1},
        {"ten values", 10, 10},
        {"85 values", 85, 85},
        {"a fraction counts whole values only", 85.5f, 85},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RecordingSurface box = plotted(filled(c.count, 5.0f), bounds(c.count, 0, 63));
        ASSERT_EQ(box.pixels.size(), c.dots);
        const float spacing = 172 / c.count;
        float previous = 1;
        for (const RecordingSurface::Pixel& dot : box.pixels) {
            EXPECT_NEAR(dot.x - previous, spacing, 1e-4);
            EXPECT_EQ(dot.colour, white);
            previous = dot.x;
        }
        EXPECT_EQ(box.pixels[0].x, 1 + spacing);
    }
    EXPECT_NEAR(plotted(filled(85, 5.0f), bounds(85, 0, 63)).pixels.back().x, 173, 1e-3);
}

TEST(PlotTable, From86ValuesEachColumnGetsOneDot) {
    for (const float count : {86.0f, 256.0f, 16384.0f}) {
        SCOPED_TRACE(count);
        const RecordingSurface box = plotted(filled(count, 5.0f), bounds(count, 0, 63));
        ASSERT_EQ(box.pixels.size(), 172u);
        for (std::size_t k = 0; k < box.pixels.size(); ++k) {
            EXPECT_EQ(box.pixels[k].x, static_cast<float>(k + 1));
        }
    }
}

// The expected dots fit slot k * count / 172, rounded. With 86 values dot 171 gives 85.5 and so
// slot 86, the spare one, while dot 170 gives slot 85, the last value. At 11.6 per unit, 15 is
// drawn at 116 - 58 = 58 and 0 at 116 + 116 = 232.
template <typename Value>
void expectSpareSlotInLastColumn(float count) {
    const RecordingSurface box = plotted(filled(count, Value{15}), bounds(count, 10, 20));
    ASSERT_EQ(box.pixels.size(), 172u);
    // The spare slot holds 0, which lies below the box for a table from 10 to 20.
    EXPECT_EQ(box.pixels[171].y, 232);
    EXPECT_EQ(box.pixels[170].y, 58);
}

TEST(PlotTable, LastColumnOf86ValuesShowsTheSpareSlot) {
    for (const float count : {86.0f, 86.5f}) {
        SCOPED_TRACE(count);
        expectSpareSlotInLastColumn<float>(count);
        expectSpareSlotInLastColumn<double>(count);
    }
}

// The count promises 200 values but the table has two slots. Dot 1 falls on slot 1 (1.16 rounded);
// dot 2 already asks for slot 2 and is drawn as a 0.
TEST(PlotTable, SlotsBeyondTheTableReadZero) {
    const RecordingSurface box = plotted(SingleTable{15, 15}, bounds(200, 10, 20));
    ASSERT_EQ(box.pixels.size(), 172u);
    EXPECT_EQ(box.pixels[0].y, 58);
    EXPECT_EQ(box.pixels[1].y, 58);
    EXPECT_EQ(box.pixels[2].y, 232);
    EXPECT_EQ(box.pixels[171].y, 232);
}

// A height is 116 - round(value - minValue) * 116 / range, with halves going to even. For a
// maximum of 2.6 the scale is 44.6: 2.5 rounds to 2 and lands at 26.77, while 2.51 rounds to 3 and
// overshoots the top. Scaling before rounding would place both elsewhere.
TEST(PlotTable, DotHeightRoundsTheDistanceBeforeScaling) {
    struct Case {
        const char* name;
        float minValue;
        float maxValue;
        double value;
        float y;
    };
    const Case cases[] = {
        {"range 1, at the minimum", 0, 1, 0, 116},
        {"range 1, a half goes to even", 0, 1, 0.5, 116},
        {"range 1, above the half", 0, 1, 0.6, 0},
        {"range 1, one and a half goes to even", 0, 1, 1.5, -116},
        {"non-whole range, a half goes to even", 0, 2.6f, 2.5, 26.7692261f},
        {"non-whole range rounds past the maximum", 0, 2.6f, 2.51, -17.8461609f},
        {"non-whole range, at the maximum", 0, 2.6f, 2.6f, -17.8461609f},
        {"maximum of a whole range, scale rounded to single", -32, 31, 31, -5.96046448e-7f},
        {"zero below the minimum", 10, 20, 0, 232},
        {"distance beyond 32 bits", 0, 1e12f, 3e9, 115.652f},
        {"distance beyond 32 bits, maximum", 0, 1e12f, 1e12, -1.27121029e-6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RecordingSurface box =
            plotted(DoubleTable{c.value, 0}, bounds(1, c.minValue, c.maxValue));
        ASSERT_EQ(box.pixels.size(), 1u);
        EXPECT_EQ(box.pixels[0], (RecordingSurface::Pixel{173, c.y, white}));
    }
}

// A value that cannot be drawn loses only its dot, because the zero line depends on the bounds
// alone. With a maximum of 1e-45 the scale 116 / range overflows a float, and the line goes too.
TEST(PlotTable, SkipsWhatCannotBeDrawn) {
    struct Case {
        const char* name;
        float maxValue;
        double value;
        std::size_t lines;
    };
    const Case cases[] = {
        {"far above the box", 1, 1e30, 1},
        {"far below the box", 1, -1e300, 1},
        {"not a number", 1, std::nan(""), 1},
        {"infinite", 1, std::numeric_limits<double>::infinity(), 1},
        {"scale too large to be finite", 1e-45f, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RecordingSurface box = plotted(DoubleTable{c.value, 0}, bounds(1, 0, c.maxValue));
        EXPECT_TRUE(box.pixels.empty());
        EXPECT_EQ(box.lines.size(), c.lines);
    }
}

// Width 1 has to come back at the end, or later lines on the same surface would stay 4 wide.
TEST(MarkFailure, DrawsAWideCrossAndRestoresTheLineWidth) {
    RecordingSurface box;
    markFailure(box, blue);
    const std::vector<RecordingSurface::Line> cross = {
        {0, 0, 172, 116, blue, 4},
        {172, 0, 0, 116, white, 4},
    };
    EXPECT_EQ(box.lines, cross);
    EXPECT_EQ(box.lineWidths, (std::vector<int>{4, 1}));
    EXPECT_TRUE(box.pixels.empty());
    EXPECT_EQ(box.clears, 0);
}

}  // namespace
