#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include <fstream>
#include <set>
#include <string>
#include <string_view>

#include "windows/Artwork.h"
#include "windows/SineformLayout.h"
#include "windows/WindowFixture.h"

namespace {

using SineformTest = WindowFixture;

TEST_F(SineformTest, FieldsAndLabelsShowTheirDefaults) {
    struct Case {
        const char* control;
        const char* expected;
    };
    const Case cases[] = {
        {"Text1", "0"},      {"Text2", "359"}, {"Text3", "256"},   {"Text4", "0"},
        {"Text5", "63"},     {"Text6", "0"},   {"Text7", "719"},   {"Text8", "256"},
        {"Text9", "0"},      {"Text10", "63"}, {"Text11", "dc.w"}, {"Label16", "NONE"},
        {"Label17", "NONE"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(text(c.control), c.expected) << c.control;
    // The field shows its default text although it starts out disabled.
    EXPECT_FALSE(enabled("Text11"));
    EXPECT_TRUE(selected("Option1(0)"));
    EXPECT_TRUE(selected("Option2(0)"));
    EXPECT_EQ(form.windowTitle(), "Tarvenna");
    EXPECT_EQ(form.size(), QSize(617, 425));
    // Equal limits mean that the window cannot be resized, which the fixed placements below rely
    // on.
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
}

// The window's design in twips, inside the frame that holds the control; lines run from their
// first point to left, top + height.
TEST_F(SineformTest, EveryControlStandsWhereTheDesignPutsIt) {
    struct Placement {
        // The control's object name, by which it is looked up.
        const char* name;
        // The object name of the enclosing widget; left and top count from that widget's corner,
        // so Option1(1) at 120, 120 lies inside Frame2 and not in the window's corner.
        const char* parent;
        int left;
        int top;
        int width;
        int height;
    };
    const Placement design[] = {
        {"Picture1", "Sineform", 120, 120, 2655, 1815},
        {"Picture2", "Sineform", 3240, 120, 2655, 1815},
        {"Picture3", "Sineform", 6360, 120, 2655, 1815},
        {"Label1", "Sineform", 1320, 2040, 375, 375},
        {"Label3", "Sineform", 4440, 2040, 375, 375},
        {"Label2", "Sineform", 7560, 2040, 255, 375},
        {"Text1", "Sineform", 480, 2520, 855, 285},
        {"Text2", "Sineform", 480, 2880, 855, 285},
        {"Text3", "Sineform", 480, 3360, 855, 285},
        {"Text4", "Sineform", 480, 3840, 855, 285},
        {"Text5", "Sineform", 480, 4200, 855, 285},
        {"Label4", "Sineform", 1440, 2520, 855, 255},
        {"Label5", "Sineform", 1440, 2880, 855, 255},
        {"Label6", "Sineform", 1440, 3360, 855, 255},
        {"Label7", "Sineform", 1440, 3840, 855, 255},
        {"Label8", "Sineform", 1440, 4200, 855, 255},
        {"Text6", "Sineform", 6720, 2520, 855, 285},
        {"Text7", "Sineform", 6720, 2880, 855, 285},
        {"Text8", "Sineform", 6720, 3360, 855, 285},
        {"Text9", "Sineform", 6720, 3840, 855, 285},
        {"Text10", "Sineform", 6720, 4200, 855, 285},
        {"Label9", "Sineform", 7680, 2520, 855, 255},
        {"Label10", "Sineform", 7680, 2880, 855, 255},
        {"Label11", "Sineform", 7680, 3360, 855, 255},
        {"Label12", "Sineform", 7680, 3840, 855, 255},
        {"Label13", "Sineform", 7680, 4200, 855, 255},
        {"Command5", "Sineform", 3240, 2520, 735, 375},
        {"Command6", "Sineform", 4200, 2520, 735, 375},
        {"Command1", "Sineform", 5160, 2520, 735, 375},
        {"Command15", "Sineform", 3240, 3000, 735, 375},
        {"Command2", "Sineform", 4200, 3000, 735, 375},
        {"Command3", "Sineform", 5160, 3000, 735, 375},
        {"Command9", "Sineform", 3240, 3480, 735, 375},
        {"Command4", "Sineform", 4200, 3480, 735, 375},
        {"Command10", "Sineform", 5160, 3480, 735, 375},
        {"Label16", "Sineform", 3600, 3960, 855, 255},
        {"Label14", "Sineform", 4680, 3960, 855, 255},
        {"Label17", "Sineform", 3600, 4200, 855, 255},
        {"Label15", "Sineform", 4680, 4200, 855, 255},
        {"Command7", "Sineform", 120, 4920, 1215, 495},
        {"Command16", "Sineform", 1560, 4920, 615, 495},
        {"Command18", "Sineform", 2160, 4920, 735, 495},
        {"Command8", "Sineform", 6360, 4920, 1215, 495},
        {"Command17", "Sineform", 7800, 4920, 615, 495},
        {"Command19", "Sineform", 8400, 4920, 735, 495},
        {"Frame2", "Sineform", 3120, 4560, 2895, 615},
        {"Option1(0)", "Frame2", 1440, 120, 1215, 195},
        {"Option1(1)", "Frame2", 120, 120, 1215, 195},
        {"Option1(2)", "Frame2", 120, 360, 1215, 195},
        {"Option1(3)", "Frame2", 1440, 360, 1215, 195},
        {"Frame1", "Sineform", 3120, 5160, 2895, 735},
        {"Option2(0)", "Frame1", 120, 120, 1215, 195},
        {"Option2(1)", "Frame1", 1440, 120, 1215, 195},
        {"Option2(2)", "Frame1", 120, 360, 1215, 195},
        {"Text11", "Frame1", 1080, 360, 1695, 285},
        {"Command11", "Sineform", 3120, 5880, 1335, 375},
        {"Command12", "Sineform", 4440, 5880, 1575, 375},
        {"Command14", "Sineform", 0, 6000, 1335, 255},
        {"Command13", "Sineform", 7800, 6000, 1335, 255},
        {"Line1", "Sineform", 3000, 120, 0, 6000},
        {"Line2", "Sineform", 6120, 120, 0, 6000},
    };
    // A set, so that a row entered twice counts once and cannot make up for a control that is
    // absent from the table.
    std::set<std::string> placed;
    for (const Placement& p : design) {
        QWidget& widget = control<QWidget>(p.name);
        EXPECT_EQ(widget.parentWidget()->objectName(), p.parent) << p.name;
        const bool line = std::string_view(p.name).starts_with("Line");
        // 15 twips make one pixel at 96 dots per inch: Picture1 is 2655 / 15 = 177 wide and 1815 /
        // 15 = 121 high. The lines have a design width of 0 but need one pixel to be seen.
        const QRect expected(p.left / 15, p.top / 15, line ? 1 : p.width / 15, p.height / 15);
        EXPECT_EQ(widget.geometry(), expected) << p.name;
        EXPECT_TRUE(widget.isVisible()) << p.name;
        placed.insert(p.name);
    }
    // The loop finds only controls named in the table; equal sizes show that the layout holds no
    // further ones.
    EXPECT_EQ(placed.size(), sineformLayout().size());
    EXPECT_EQ(control<QPushButton>("Command7").font().bold(), true);
    EXPECT_EQ(control<QPushButton>("Command11").font().bold(), true);
    EXPECT_EQ(control<QPushButton>("Command16").font().bold(), false);
    EXPECT_EQ(control<QLabel>("Label1").palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_EQ(control<QLabel>("Label2").palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(control<QLabel>("Label3").palette().color(QPalette::WindowText), QColor(255, 255, 0));
    EXPECT_NE(control<QLabel>("Label16").frameShape(), QFrame::NoFrame);
    EXPECT_EQ(control<QLabel>("Label14").frameShape(), QFrame::NoFrame);
}

// The fixed sizes leave little room: a wider stand-in face would cut captions off.
TEST_F(SineformTest, EveryCaptionFitsItsControl) {
    // What a radio button uses up before its caption starts: the round mark and the gap after it,
    // as the current style measures them.
    const int indicator = form.style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) +
                          form.style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing);
    for (const ControlEntry& entry : sineformLayout()) {
        QWidget& widget = control<QWidget>(entry.name);
        const QFontMetrics metrics(widget.font());
        // Measured with the widget's own font, so bold captions are given their greater width.
        const int needed = metrics.horizontalAdvance(QString::fromUtf8(entry.caption));
        int room = widget.width();
        // Each kind of control loses some width to its border or mark: 2 pixels for a button, the
        // indicator for a radio button, 8 for an edit field. A label keeps its full width.
        if (qobject_cast<QPushButton*>(&widget) != nullptr)
            room -= 2;
        else if (qobject_cast<QRadioButton*>(&widget) != nullptr)
            room -= indicator;
        else if (qobject_cast<QLineEdit*>(&widget) != nullptr)
            room -= 8;
        EXPECT_LE(needed, room) << entry.name << " \"" << entry.caption << "\"";
        // The font height counts the full ascent and descent, whatever letters the caption has, so
        // up to 3 pixels more than the control's height are accepted.
        EXPECT_LE(metrics.height(), widget.height() + 3) << entry.name;
    }
}

TEST_F(SineformTest, TabGoesDownEachColumnInTurn) {
    // The order follows the places on the window and not the control numbers: Option1(1) comes
    // before Option1(0) because it stands to its left.
    const std::vector<std::string> expected{
        "Text1",      "Text2",      "Text3",      "Text4",      "Text5",      "Command7",
        "Command16",  "Command18",  "Command14",  "Command5",   "Command6",   "Command1",
        "Command15",  "Command2",   "Command3",   "Command9",   "Command4",   "Command10",
        "Option1(1)", "Option1(0)", "Option1(2)", "Option1(3)", "Option2(0)", "Option2(1)",
        "Option2(2)", "Text11",     "Command11",  "Command12",  "Text6",      "Text7",
        "Text8",      "Text9",      "Text10",     "Command8",   "Command17",  "Command19",
        "Command13"};
    std::vector<std::string> order;
    QWidget* widget = &control<QWidget>("Text1");
    // Qt's focus chain is a ring through all widgets of the window, including those that Tab
    // skips, so the walk filters by focus policy and ends on returning to Text1. A chain with too
    // many stops is cut off once it has one name more than the 37 expected, which is enough for
    // the comparison to fail. The policy does not depend on the enabled state, so the disabled
    // Text11 is listed too.
    do {
        if (widget->focusPolicy() & Qt::TabFocus)
            order.push_back(widget->objectName().toStdString());
        widget = widget->nextInFocusChain();
    } while (widget != &control<QWidget>("Text1") && order.size() <= expected.size());
    EXPECT_EQ(order, expected);
}

TEST_F(SineformTest, EachWindowHasItsOwnSixteenColourIcons) {
    const std::vector<QIcon> icons{sineformIcon(), logoformIcon(), errorformIcon()};
    std::vector<QImage> large;
    for (const QIcon& icon : icons) {
        for (const int size : {32, 16}) {
            const QImage image = icon.pixmap(size, size).toImage();
            EXPECT_EQ(image.size(), QSize(size, size));
            // Gathers every colour of the picture; smooth scaling or blended edges would soon
            // exceed the 16 allowed.
            std::set<QRgb> colours;
            for (int y = 0; y < size; ++y) {
                for (int x = 0; x < size; ++x)
                    colours.insert(image.pixel(x, y));
            }
            EXPECT_LE(colours.size(), 16u);
        }
        // One common format for all three, so that the comparisons below can differ only through
        // the pictures.
        large.push_back(icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_RGB32));
    }
    EXPECT_NE(large[0], large[1]);
    EXPECT_NE(large[0], large[2]);
    EXPECT_NE(large[1], large[2]);
    EXPECT_FALSE(form.windowIcon().isNull());
}

TEST_F(SineformTest, TheProgramIconIsTheMainWindowIconAtAnySize) {
    for (const int size : {32, 16}) {
        // Both sides are brought to the same format, as the image and the icon's pixmap may store
        // their pixels differently.
        EXPECT_EQ(
            sineformIconImage(size).convertToFormat(QImage::Format_RGB32),
            form.windowIcon().pixmap(size, size).toImage().convertToFormat(QImage::Format_RGB32))
            << size;
    }
    // Drawn larger it keeps the design: a yellow wave over a blue zero line on black.
    const QImage large = sineformIconImage(256);
    // Stops the test on a wrong size, because the loops below read pixels up to 255, 255.
    ASSERT_EQ(large.size(), QSize(256, 256));
    std::set<QRgb> colours;
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x)
            colours.insert(large.pixel(x, y));
    }
    // The match is exact: a single blended pixel from antialiasing or scaling would add a fourth
    // colour.
    EXPECT_EQ(colours, (std::set<QRgb>{qRgb(0, 0, 0), qRgb(0, 0, 255), qRgb(255, 255, 0)}));
    // The zero line has to run across the full width, so the wave may not cover any pixel of row
    // 218.
    for (int x = 0; x < 256; ++x)
        EXPECT_EQ(large.pixel(x, 218), qRgb(0, 0, 255)) << x;
}

// What a person sees of a default sine in a box: the zero line along the bottom row and one
// white dot in each column 1 ... 172, nothing else.
void expectDefaultSine(const QImage& image, QRgb zeroLine) {
    const QRgb white = qRgb(255, 255, 255);
    std::set<int> dotColumns;
    int dots = 0;
    // Counts the pixels that are neither a dot nor the expected background, such as a leftover of
    // an earlier drawing or a line in the wrong colour.
    int stray = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // White is tested first, because a dot may lie on any row, the zero line's row 116
            // included, and must not count as stray there.
            if (pixel == white) {
                ++dots;
                dotColumns.insert(x);
            } else if (pixel != (y == 116 ? zeroLine : qRgb(0, 0, 0))) {
                ++stray;
            }
        }
    }
    EXPECT_EQ(dots, 172);
    // 172 dots in 172 different columns leave exactly one dot for each. With 1 as the first column
    // and 172 as the last, there is no gap either.
    EXPECT_EQ(dotColumns.size(), 172u);
    EXPECT_EQ(*dotColumns.begin(), 1);
    EXPECT_EQ(*dotColumns.rbegin(), 172);
    EXPECT_EQ(stray, 0);
    // No dot falls in column 0, so the line must be visible there from its very first pixel.
    EXPECT_EQ(image.pixel(0, 116), zeroLine);
}

// True only if every pixel is opaque black, which means no zero line either; a single other pixel
// ends the search.
bool blank(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != qRgb(0, 0, 0))
                return false;
        }
    }
    return true;
}

TEST_F(SineformTest, SineADrawsTheDefaultWaveAndMakesAReady) {
    click("Command7");

    expectDefaultSine(previewImage("Picture1"), qRgb(0, 0, 255));
    // The other side must stay untouched, in its picture as well as in its flag.
    EXPECT_TRUE(blank(previewImage("Picture3")));
    EXPECT_EQ(form.workbench().ready(Side::A), 1);
    EXPECT_EQ(form.workbench().ready(Side::B), 0);
    // A count of 256 gives 257 slots, 0 to 256, and the last one stays at 0.
    ASSERT_EQ(form.workbench().table(Side::A).size(), 257u);
    // The sine of 0 degrees is 0, so the first value lies halfway between the limits 0 and 63:
    // 31.5.
    EXPECT_EQ(form.workbench().table(Side::A)[0], 31.5f);
    EXPECT_EQ(form.workbench().table(Side::A)[256], 0.0f);
    EXPECT_EQ(shownError(), std::nullopt);
    // Exactly one change to busy and one back, in that order.
    EXPECT_EQ(services.pointerChanges, (std::vector<bool>{true, false}));
    EXPECT_EQ(form.cursor().shape(), Qt::ArrowCursor);
}

TEST_F(SineformTest, SineBDrawsTwoPeriodsOverARedLine) {
    click("Command8");

    expectDefaultSine(previewImage("Picture3"), qRgb(255, 0, 0));
    EXPECT_TRUE(blank(previewImage("Picture1")));
    EXPECT_EQ(form.workbench().ready(Side::B), 1);
    // The default range 0 to 719 is divided by the count and not by the count less one: 719 / 256
    // is about 2.81 degrees a slot.
    EXPECT_EQ(form.workbench().params(Side::B).step, 719.0f / 256.0f);
    ASSERT_EQ(form.workbench().table(Side::B).size(), 257u);
    // Slot 64 stands near 180 degrees, halfway through the first period.
    EXPECT_NEAR(form.workbench().table(Side::B)[64], 31.5f, 1.0f);
    // The peaks of the two periods: slot 32 stands at about 89.9 degrees and slot 160 at about
    // 449.4, which is 89.4 degrees into the second period. Both values come close to the maximum
    // of 63.
    EXPECT_GT(form.workbench().table(Side::B)[32], 60.0f);
    EXPECT_GT(form.workbench().table(Side::B)[160], 60.0f);
}

TEST_F(SineformTest, ARefusedSineClearsItsBoxAndFlagButKeepsTheTable) {
    click("Command7");
    type("Text3", "100");
    type("Text5", "0");
    services.pointerChanges.clear();
    click("Command7");

    EXPECT_EQ(shownError(), "The Min Value is greater than or equal to the Max Value");
    EXPECT_EQ(form.workbench().ready(Side::A), 0);
    EXPECT_TRUE(blank(previewImage("Picture1")));
    EXPECT_EQ(form.workbench().table(Side::A).size(), 257u);
    EXPECT_EQ(form.workbench().table(Side::A)[0], 31.5f);
    EXPECT_TRUE(services.pointerChanges.empty()) << "the pointer turns busy only for the fill";
    EXPECT_EQ(form.cursor().shape(), Qt::ArrowCursor);
}

// A single holds 16777217 as 16777216, which the window would otherwise take as the largest
// table.
TEST_F(SineformTest, ACountPastTheLargestTableIsRefusedBeforeItIsRounded) {
    click("Command7");
    type("Text3", "16777217");
    click("Command7");

    EXPECT_EQ(shownError(), "The # of Values is greater than 16777216");
    EXPECT_EQ(form.workbench().ready(Side::A), 0);
    EXPECT_EQ(form.workbench().table(Side::A).size(), 257u);
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool addressSanitizer = true;
#else
constexpr bool addressSanitizer = false;
#endif

// A click that cannot get the memory for its table, in a child whose address space may grow by
// only 32 MiB more: the error window says so, the old table stays and is drawn again, and the
// pointer is back. The child's exit status is the number of things that went wrong.
TEST_F(SineformTest, AClickThatRunsOutOfMemoryShowsItAndKeepsTheTable) {
    if (addressSanitizer)
        GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit allows";
    click("Command7");
    // The picture and a copy of the table from the successful click, for the child to compare with
    // after the failed one.
    const QImage drawn = previewImage("Picture1");
    const SingleTable before = form.workbench().table(Side::A);
    // 16777216 values of four bytes take 64 MiB, twice what the child may still get.
    type("Text3", "16777216");
    // The child gets its own copy of the window, its table and the typed count. The lowered limit
    // ends with it, so the tests that follow are not affected.
    const pid_t child = fork();
    if (child == 0) {
        std::ifstream statm("/proc/self/statm");
        // The first number in statm is the total size of the process in pages; the limit is that
        // size in bytes plus 32 MiB.
        long pages = 0;
        statm >> pages;
        const auto limit = static_cast<rlim_t>(pages * sysconf(_SC_PAGESIZE) + (32L << 20));
        const rlimit memory{limit, limit};
        // Counts a failure from the start if the limit could not be set, as the click would then
        // prove nothing.
        int wrong = setrlimit(RLIMIT_AS, &memory) == 0 ? 0 : 1;
        click("Command7");
        // Each comparison adds 1 if it is true. Failed expectations recorded in the child would
        // not reach the parent's results, so the sum is handed over as the exit status; at most 7,
        // it fits easily. No error shown at all also counts as wrong here.
        wrong += shownError() != "Not enough memory for 16777216 values";
        wrong += form.workbench().ready(Side::A) != 1;
        // The parameters must still describe the old table: 256, not the count that was typed.
        wrong += form.workbench().params(Side::A).count != 256;
        wrong += form.workbench().table(Side::A) != before;
        wrong += previewImage("Picture1") != drawn;
        wrong += form.cursor().shape() != Qt::ArrowCursor;
        // Ends the child at once, without exit handlers or flushing of inherited stdio buffers,
        // and keeps it from returning into the test runner and running the remaining tests a
        // second time.
        _exit(wrong);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // False if a signal killed the child, for example after an uncaught exception; there is no
    // exit status to read then.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "things that went wrong in the child";
}

}  // namespace
