/*
 * Clicks the random table buttons of both sides and judges the outcome mainly by the pixels of the
 * preview picture. Each test runs the same steps for every row of `sides`, so a difference between
 * the sides shows up under that side's name. As the tables are random, the tests check what must
 * hold for any draw, such as one dot per column or no two dots in a row, and not particular
 * values. The helpers at the top turn a picture into such counts.
 */
#include <QColor>
#include <QImage>
#include <cstdint>
#include <set>
#include <string>

#include "windows/WindowFixture.h"

namespace {

using RandomButtonsTest = WindowFixture;

// qRgb gives fully opaque colours, and QImage::pixel includes the alpha, so these compare equal
// only to opaque pixels.
const QRgb black = qRgb(0, 0, 0);
const QRgb white = qRgb(255, 255, 255);

// What one side's random buttons work on.
struct SideCase {
    const char* name;
    const char* countField;
    const char* rndButton;
    const char* trueRndButton;
    const char* picture;
    // Also the colour of the failure cross's first stroke on this side.
    QRgb zeroLine;
    // The colour that belongs to the opposite side; finding it in this side's picture means the
    // two were mixed up.
    QRgb otherZeroLine;
    Side side;
};

const SideCase sides[] = {
    {"A", "Text3", "Command16", "Command18", "Picture1", qRgb(0, 0, 255), qRgb(255, 0, 0), Side::A},
    {"B", "Text8", "Command17", "Command19", "Picture3", qRgb(255, 0, 0), qRgb(0, 0, 255), Side::B},
};

int countOf(const QImage& image, QRgb colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == colour)
                ++count;
        }
    }
    return count;
}

int countInColumn(const QImage& image, int x, QRgb colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        if (image.pixel(x, y) == colour)
            ++count;
    }
    return count;
}

int countInRow(const QImage& image, int y, QRgb colour) {
    int count = 0;
    for (int x = 0; x < image.width(); ++x) {
        if (image.pixel(x, y) == colour)
            ++count;
    }
    return count;
}

// Dots that share a row count once, so the size of the set equals the number of dots only if each
// has a row to itself.
std::set<int> rowsOf(const QImage& image, QRgb colour) {
    std::set<int> rows;
    for (int y = 0; y < image.height(); ++y) {
        if (countInRow(image, y, colour) > 0)
            rows.insert(y);
    }
    return rows;
}

// The failure cross: the first stroke, top left to bottom right, in the side's colour; the
// second in white; no zero line and no dots.
void expectCross(const QImage& image, QRgb colour, const char* name) {
    EXPECT_EQ(image.pixel(30, 20), colour) << name;
    EXPECT_EQ(image.pixel(142, 96), colour) << name;
    EXPECT_EQ(image.pixel(30, 96), white) << name;
    EXPECT_EQ(image.pixel(142, 20), white) << name;
    // Both strokes pass through the middle, ((30 + 142) / 2, (20 + 96) / 2) = (86, 58), so the
    // colour there tells which was drawn last.
    EXPECT_EQ(image.pixel(86, 58), white) << name << ": the second stroke lies on top";
    // Row 116 is the bottom row, where a drawn table has its zero line.
    EXPECT_EQ(image.pixel(86, 116), black) << name << ": no zero line";
    EXPECT_EQ(image.pixel(86, 0), black) << name;
}

TEST_F(RandomButtonsTest, RndDrawsOneDotPerColumnBelowMaxValueOverTheZeroLine) {
    for (const SideCase& side : sides) {
        click(side.rndButton);
        EXPECT_EQ(form.workbench().ready(side.side), 1) << side.name;
        EXPECT_FALSE(shownError()) << side.name;
        const QImage image = previewImage(side.picture);
        // Column 0 stays free of dots; they fill columns 1 to 172 of a picture 173 pixels wide.
        EXPECT_EQ(countInColumn(image, 0, white), 0) << side.name;
        for (int x = 1; x <= 172; ++x)
            ASSERT_EQ(countInColumn(image, x, white), 1) << side.name << " column " << x;
        EXPECT_EQ(countInRow(image, 0, white), 0) << side.name << ": maxValue is never drawn";
        // Only some of the line is asked for, since white dots in the bottom row may cover parts
        // of it.
        EXPECT_GT(countInRow(image, 116, side.zeroLine), 0) << side.name;
        EXPECT_EQ(countOf(image, side.otherZeroLine), 0) << side.name;
        // Passes only if the pointer was changed at least once and the last change was to not
        // busy. The empty() test comes first because back() must not be called on an empty list.
        EXPECT_FALSE(services.pointerChanges.empty() || services.pointerChanges.back())
            << side.name << ": the pointer is back to default";
    }
}

// Compares the pictures of two clicks with nothing changed in between, so only a new draw can make
// them differ.
TEST_F(RandomButtonsTest, EveryRndClickDrawsANewTable) {
    for (const SideCase& side : sides) {
        click(side.rndButton);
        const QImage first = previewImage(side.picture);
        click(side.rndButton);
        EXPECT_NE(previewImage(side.picture), first) << side.name;
    }
}

TEST_F(RandomButtonsTest, TrueRndDrawsDistinctValuesAtDistinctHeights) {
    for (const SideCase& side : sides) {
        type(side.countField, "32");
        click(side.trueRndButton);
        EXPECT_EQ(form.workbench().ready(side.side), 1) << side.name;
        EXPECT_FALSE(shownError()) << side.name;
        const QImage image = previewImage(side.picture);
        // 172 / 32 apart from x = 6.375; the 32nd dot falls on x = 173, just outside.
        EXPECT_EQ(countOf(image, white), 31) << side.name;
        // As many rows as dots means that no two dots share a height. The 117 rows are more than
        // the 64 values 0 .. 63, so distinct values have room for rows of their own.
        EXPECT_EQ(rowsOf(image, white).size(), 31u) << side.name;
        EXPECT_EQ(countInRow(image, 0, white), 0) << side.name;
    }
}

TEST_F(RandomButtonsTest, TrueRndOverTheCapacityShowsTheMessageAndLeavesTheBoxEmpty) {
    for (const SideCase& side : sides) {
        // Makes the side ready with a drawn table first, so that the flag of 0 and the empty box
        // below show that the refused click cleared them.
        click(side.rndButton);
        // One more than fits: with maxValue 63 never drawn, only the 63 values 0 .. 62 are left.
        type(side.countField, "64");
        click(side.trueRndButton);
        EXPECT_EQ(shownError(), "The # of Values is greater than the range of values") << side.name;
        EXPECT_EQ(form.workbench().ready(side.side), 0) << side.name;
        // 173 * 117 is every pixel of the picture, so neither a zero line, a dot nor a cross
        // remains.
        EXPECT_EQ(countOf(previewImage(side.picture), black), 173 * 117) << side.name;
    }
}

// 63 values of 0 .. 63 need every value the draw can give within 315 repeated draws: some clicks
// place them all, the others end with the cross.
TEST_F(RandomButtonsTest, TrueRndAtFullCapacityDrawsEitherAllValuesOrTheCross) {
    for (const SideCase& side : sides) {
        type(side.countField, "63");
        int ready = 0;
        int crossed = 0;
        // Stops as soon as both outcomes have been seen. The limit of 60 clicks keeps the test
        // from running forever if one of them never comes, and the checks after the loop then
        // fail.
        for (int attempt = 0; attempt < 60 && (ready == 0 || crossed == 0); ++attempt) {
            click(side.trueRndButton);
            const QImage image = previewImage(side.picture);
            // Running out of draws is shown by the cross alone, not by an error message.
            EXPECT_FALSE(shownError()) << side.name;
            EXPECT_FALSE(services.pointerChanges.empty() || services.pointerChanges.back())
                << side.name << ": the pointer is back to default";
            if (form.workbench().ready(side.side) == 1) {
                ++ready;
                // 172 / 63 apart; the last dot falls on x = 173, just outside.
                EXPECT_EQ(rowsOf(image, white).size(), 62u) << side.name;
            } else {
                // A click that did not make the side ready must have left the complete cross, not
                // a partly drawn table.
                ++crossed;
                expectCross(image, side.zeroLine, side.name);
            }
        }
        EXPECT_GT(ready, 0) << side.name;
        EXPECT_GT(crossed, 0) << side.name;
    }
}

}  // namespace
