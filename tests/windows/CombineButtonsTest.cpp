/*
 * Clicks the buttons that build table C from sides A and B, and those that send C back to a side,
 * then compares labels, pictures and workbench state. A side must be made by its own button before
 * C can use it, and the ready flags decide whether a later button does anything. Several tests
 * first put a good C in place, so that they can tell what a refused click leaves alone from what
 * it clears. Pictures are compared by pixel, with the zero line recoloured because A, B and C each
 * have their own.
 */
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <string>

#include "engine/Combine.h"
#include "engine/NumberServices.h"
#include "windows/WindowFixture.h"

namespace {

class CombineButtonsTest : public WindowFixture {
protected:
    // "OK" of the error window, so the next failure is seen on its own.
    void dismissError() {
        // The main window has a Command1 too, so the button is looked up inside the error window.
        // With no error window open this does nothing.
        if (errorform* window = services.errorWindow()) {
            window->findChild<QAbstractButton*>(QStringLiteral("Command1"))->click();
        }
    }
};

const QRgb black = qRgb(0, 0, 0);
const QRgb blue = qRgb(0, 0, 255);
const QRgb red = qRgb(255, 0, 0);
const QRgb yellow = qRgb(255, 255, 0);

// Blank means that every pixel is exactly black, so even a lone zero line makes a picture count as
// drawn.
bool isBlank(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != black) {
                return false;
            }
        }
    }
    return true;
}

// The same picture in another zero-line colour.
QImage recoloured(QImage image, QRgb from, QRgb to) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == from) {
                image.setPixel(x, y, to);
            }
        }
    }
    return image;
}

std::string clipboardText() {
    return QGuiApplication::clipboard()->text().toStdString();
}

// A copy must draw the very curve of its source: after the zero line is recoloured, not one pixel
// may differ. The 257 slots are the 256 values plus the spare one.
TEST_F(CombineButtonsTest, CopiesShowTheTypedBoundsAndTheSourceCurve) {
    struct Case {
        const char* name;
        const char* sineButton;
        const char* copyButton;
        const char* picture;
        QRgb zeroLine;
    };
    const Case cases[] = {
        {"A", "Command7", "Command5", "Picture1", blue},
        {"B", "Command8", "Command6", "Picture3", red},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        click(c.sineButton);
        click(c.copyButton);
        EXPECT_EQ(form.workbench().readyC(), 1);
        EXPECT_EQ(text("Label16"), "0");
        EXPECT_EQ(text("Label17"), "63");
        EXPECT_EQ(form.workbench().tableC().size(), 257u);
        EXPECT_EQ(previewImage("Picture2"),
                  recoloured(previewImage(c.picture), c.zeroLine, yellow));
    }
}

TEST_F(CombineButtonsTest, EachButtonMakesItsCombinationAndShowsItsExtremes) {
    struct Case {
        const char* button;
        Combination combination;
    };
    const Case cases[] = {
        {"Command1", Combination::Sum},     {"Command2", Combination::AMinusB},
        {"Command3", Combination::BMinusA}, {"Command15", Combination::Mean},
        {"Command4", Combination::Mix},
    };
    click("Command7");
    click("Command8");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        DoubleTable expectedC;
        ParamSet expectedParams;
        // The expected table comes from the engine, fed with the same sides the button is about to
        // read. The clicks leave A and B as they are, so the five cases start from equal sources.
        ASSERT_TRUE(combine(c.combination, form.workbench().table(Side::A),
                            form.workbench().params(Side::A), form.workbench().table(Side::B),
                            form.workbench().params(Side::B), expectedC, expectedParams)
                        .ok);
        click(c.button);
        EXPECT_EQ(form.workbench().readyC(), 1);
        EXPECT_EQ(form.workbench().tableC(), expectedC);
        EXPECT_EQ(text("Label16"), plainNumberText(expectedParams.minValue));
        EXPECT_EQ(text("Label17"), plainNumberText(expectedParams.maxValue));
        EXPECT_FALSE(isBlank(previewImage("Picture2")));
    }
}

// The counts are compared as typed, not as whole values: 10.5 and 10 are refused although both
// stand for ten values, while 10.5 twice is accepted and gives 10 + 1 = 11 slots.
TEST_F(CombineButtonsTest, CountsMustBeEqualAsTyped) {
    struct Case {
        const char* name;
        const char* countA;
        const char* countB;
        bool accepted;
    };
    const Case cases[] = {
        {"256 against 128", "256", "128", false},
        {"10.5 against 10", "10.5", "10", false},
        {"10.5 against 10.5", "10.5", "10.5", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        click("Command7");
        // A good C comes first, so the refusal has something to leave alone: its table and labels
        // survive, while the ready flag and the picture do not.
        click("Command5");
        const DoubleTable oldC = form.workbench().tableC();
        type("Text3", c.countA);
        type("Text8", c.countB);
        click("Command7");
        click("Command8");
        // Set before the click, so that the text still being there shows that Command12 copies
        // nothing while C is not ready.
        QGuiApplication::clipboard()->setText("before");
        click("Command1");
        if (c.accepted) {
            EXPECT_EQ(shownError(), std::nullopt);
            EXPECT_EQ(form.workbench().readyC(), 1);
            EXPECT_EQ(form.workbench().tableC().size(), 11u);
        } else {
            EXPECT_EQ(shownError(), "The # of Values from A and B are not equal");
            EXPECT_EQ(form.workbench().readyC(), 0);
            EXPECT_EQ(form.workbench().tableC(), oldC);
            EXPECT_EQ(text("Label16"), "0");
            EXPECT_TRUE(isBlank(previewImage("Picture2")));
            click("Command12");
            EXPECT_EQ(clipboardText(), "before");
            dismissError();
        }
        type("Text3", "256");
        type("Text8", "256");
    }
}

TEST_F(CombineButtonsTest, DifferencesOfEqualSinesCrossEachOtherOut) {
    // Side B's end angle is 719 by default; 359 makes it the same sine as A, and both differences
    // come out as zero throughout.
    type("Text7", "359");
    click("Command7");
    click("Command8");
    for (const char* button : {"Command2", "Command3"}) {
        SCOPED_TRACE(button);
        click("Command5");
        click(button);
        EXPECT_EQ(shownError(), "Bad combination. Values cross each other out");
        EXPECT_EQ(form.workbench().readyC(), 0);
        // Unlike a refusal for unequal counts, this failure comes after C was written: the zeros
        // replace the copied table. Only the labels keep the bounds of the copy made just before.
        EXPECT_EQ(form.workbench().tableC(), DoubleTable(257, 0.0));
        EXPECT_EQ(form.workbench().paramsC().minValue, 0.0f);
        EXPECT_EQ(form.workbench().paramsC().maxValue, 0.0f);
        EXPECT_EQ(form.workbench().paramsC().range, 0.0f);
        EXPECT_EQ(text("Label16"), "0");
        EXPECT_EQ(text("Label17"), "63");
        EXPECT_TRUE(isBlank(previewImage("Picture2")));
    }
}

// Both bounds fit a float, whose largest value is about 3.4028e38, but the sum of two maxima is
// 6.8e38 and does not. C's table is filled all the same, so its ready flag alone keeps Command9
// from sending it to A.
TEST_F(CombineButtonsTest, ValuesBeyondTheSingleRangeAreRefusedAndNeverSentBack) {
    for (const char* field : {"Text4", "Text9"}) {
        type(field, "3e38");
    }
    for (const char* field : {"Text5", "Text10"}) {
        type(field, "3.4e38");
    }
    click("Command7");
    click("Command8");
    click("Command1");
    EXPECT_EQ(shownError(), "Bad combination. Values are out of range");
    EXPECT_EQ(form.workbench().readyC(), 0);
    EXPECT_EQ(form.workbench().tableC().size(), 257u);
    EXPECT_EQ(text("Label16"), "NONE");
    EXPECT_EQ(text("Label17"), "NONE");
    const QImage pictureA = previewImage("Picture1");
    click("Command9");
    EXPECT_EQ(text("Text4"), "3e38");
    EXPECT_EQ(previewImage("Picture1"), pictureA);
}

TEST_F(CombineButtonsTest, ButtonsWhoseSourcesAreNotReadyOnlyClearCsBox) {
    click("Command8");
    click("Command6");
    const DoubleTable madeC = form.workbench().tableC();
    for (const char* button :
         {"Command5", "Command1", "Command2", "Command3", "Command15", "Command4"}) {
        SCOPED_TRACE(button);
        // Drawn anew in each round, or the box would already be blank and the button's own
        // clearing would go unseen.
        click("Command6");
        click(button);
        EXPECT_TRUE(isBlank(previewImage("Picture2")));
        EXPECT_EQ(form.workbench().readyC(), 1);
        EXPECT_EQ(form.workbench().tableC(), madeC);
        EXPECT_EQ(shownError(), std::nullopt);
    }
    QGuiApplication::clipboard()->setText("before");
    // C is still ready although its box is empty, so copying it as text works.
    click("Command12");
    EXPECT_NE(clipboardText(), "before");
}

// A minimum of 63 equals the maximum, so the second click fails. The typed count is then 512 while
// the table still has 257 slots; the cleared ready flag must stop both buttons from reading one
// with the other.
TEST_F(CombineButtonsTest, ASideThatFailedAfterItsCountChangedIsNotRead) {
    click("Command7");
    click("Command8");
    type("Text3", "512");
    type("Text4", "63");
    click("Command7");
    ASSERT_EQ(form.workbench().ready(Side::A), 0);
    ASSERT_EQ(form.workbench().table(Side::A).size(), 257u);
    click("Command5");
    click("Command1");
    EXPECT_EQ(form.workbench().readyC(), 0);
    EXPECT_TRUE(form.workbench().tableC().empty());
}

TEST_F(CombineButtonsTest, TransfersWithoutCDoNothing) {
    click("Command7");
    const QImage pictureA = previewImage("Picture1");
    for (const char* button : {"Command9", "Command10"}) {
        click(button);
    }
    EXPECT_EQ(previewImage("Picture1"), pictureA);
    EXPECT_TRUE(isBlank(previewImage("Picture3")));
    EXPECT_EQ(text("Text8"), "256");
    EXPECT_EQ(form.workbench().ready(Side::B), 0);
}

// A transfer fills in the count and C's extremes but leaves the angle fields alone, so they still
// show 359 for A and 719 for B.
TEST_F(CombineButtonsTest, SumOfDefaultSinesGoesBackIntoEitherSide) {
    struct Case {
        const char* button;
        const char* fields[5];
        const char* angles[2];
        const char* picture;
        QRgb zeroLine;
        Side side;
    };
    const Case cases[] = {
        {"Command9",
         {"Text1", "Text2", "Text3", "Text4", "Text5"},
         {"0", "359"},
         "Picture1",
         blue,
         Side::A},
        {"Command10",
         {"Text6", "Text7", "Text8", "Text9", "Text10"},
         {"0", "719"},
         "Picture3",
         red,
         Side::B},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // The first case overwrites A's bounds with those of the sum. Without this reset the
        // second case would add a different A.
        type("Text3", "256");
        type("Text4", "0");
        type("Text5", "63");
        click("Command7");
        click("Command8");
        click("Command1");
        ASSERT_EQ(form.workbench().readyC(), 1);
        // A refused click leaves the side unready, so the transfer has to make it ready again.
        type(c.fields[2], "0");
        click(c.side == Side::A ? "Command7" : "Command8");
        ASSERT_EQ(form.workbench().ready(c.side), 0);
        click(c.button);
        EXPECT_EQ(text(c.fields[0]), c.angles[0]);
        EXPECT_EQ(text(c.fields[1]), c.angles[1]);
        EXPECT_EQ(text(c.fields[2]), "256");
        EXPECT_EQ(text(c.fields[3]), text("Label16"));
        EXPECT_EQ(text(c.fields[4]), text("Label17"));
        EXPECT_EQ(form.workbench().ready(c.side), 1);
        EXPECT_EQ(form.workbench().readyC(), 1);
        // The side is redrawn from C's values, so apart from the zero line the two boxes must
        // match.
        EXPECT_EQ(previewImage(c.picture),
                  recoloured(previewImage("Picture2"), yellow, c.zeroLine));
    }
}

}  // namespace
