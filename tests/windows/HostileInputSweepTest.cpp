/*
 * Feeds odd texts to the main window's fields, presses its buttons in many orders, and checks that
 * flags, tables, previews, labels, clipboard and files stay in step. Both sides are described as
 * data in sides, so one set of checks serves A and B. In the long sweep pressAndCheck takes a
 * Snapshot, presses, takes another and hands both to the check for that button. State carries over
 * from press to press, so what is expected follows from the Snapshot before it. The other two
 * tests follow the number fields and the custom directive through fixed steps.
 */
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <array>
#include <cmath>
#include <random>

#include "engine/NumberServices.h"
#include "windows/WindowFixture.h"

namespace {

// How the program reads a text typed into a number field.
enum class Reading { Ignored, OutOfRange, Zero };

// The reading is what a number field should make of the text. As a custom directive the same text
// is used as it stands, and the reading does not matter.
struct HostileText {
    const char* name;
    std::string text;
    Reading reading;
};

// Has to stand above hostileTexts, which copies it: objects in one file are built in the order
// they are defined.
const std::string tenThousandDigits(10000, '7');

// The largest single is about 3.4e38 and the smallest above zero about 1.4e-45, so 1e39 is too
// large for one and 1e-50 becomes 0. Both would still fit a double.
const std::vector<HostileText> hostileTexts = {
    {"empty", "", Reading::Ignored},
    {"blanks", "   ", Reading::Ignored},
    {"letters", "abc", Reading::Ignored},
    {"above the singles", "1e39", Reading::OutOfRange},
    {"below the singles", "-1e39", Reading::OutOfRange},
    {"below the smallest single", "1e-50", Reading::Zero},
    {"nan", "nan", Reading::Ignored},
    {"inf", "inf", Reading::Ignored},
    {"hexadecimal", "0x10", Reading::Ignored},
    {"decimal comma", "1,5", Reading::Ignored},
    {"sign alone", "+", Reading::Ignored},
    {"point alone", ".", Reading::Ignored},
    {"exponent without digits", "1e", Reading::Ignored},
    {"10,000 digits", tenThousandDigits, Reading::OutOfRange},
    {"non-ASCII letters", "Zählwert ÆØÅ π", Reading::Ignored},
};

// The caption is also part of a message: a value no single can hold gives "The", the caption and
// "is out of range".
struct Field {
    const char* name;
    const char* caption;
    const char* defaultText;
    const char* messageAtZero;  // empty when 0 is a good value
};

// What the user sees and the state behind it, before and after a press.
struct Snapshot {
    std::int16_t readyA;
    std::int16_t readyB;
    std::int16_t readyC;
    // Text1 to Text11 in order, so index 0 to 4 is side A, 5 to 9 side B and 10 the custom
    // directive.
    std::vector<std::string> fields;
    std::string label16;
    std::string label17;
    std::array<QImage, 3> pictures;  // Picture1, Picture2, Picture3
    QString clipboard;
    std::size_t dialogs;
    // In the same order as the pictures, so index 1 is C in both arrays.
    std::array<std::vector<std::uint8_t>, 3> tables;  // the bytes of A, C and B
};

// Raw bytes let tables of singles and of doubles share one type in Snapshot, and they compare
// exactly: 0 and -0 differ, and a NaN equals itself when its bits do. An empty table gives an
// empty vector.
template <typename T, typename Allocator>
std::vector<std::uint8_t> bytesOf(const std::vector<T, Allocator>& table) {
    const auto* first = reinterpret_cast<const std::uint8_t*>(table.data());
    return {first, first + table.size() * sizeof(T)};
}

struct SideView {
    const char* name;
    std::array<Field, 5> fields;
    const char* sine;
    const char* rnd;
    const char* trueRnd;
    const char* copy;
    const char* transfer;
    const char* picture;
    std::size_t pictureIndex;  // in Snapshot::pictures
    std::size_t firstField;    // in Snapshot::fields
    // The colour checkGenerator looks for in the side's preview when True RND has failed.
    QRgb zeroLine;
    // A pointer to a member, so that a check can read this side's flag from a Snapshot with
    // before.*side.readyBefore.
    std::int16_t Snapshot::*readyBefore;
    Side side;
};

constexpr const char* countTooLow = "The # of Values is lower than 1";
constexpr const char* boundsCrossed = "The Min Value is greater than or equal to the Max Value";

// A count of 0 is below 1, and a Max Value of 0 meets the Min Value of 0, and equal bounds are
// refused. Zero is a good value for the other fields, so their message is empty. The rows follow
// the order of SideView's members, and a new member there needs a value in both.
const std::array<SideView, 2> sides = {{
    {"A",
     {{{"Text1", "Start Angle", "0", ""},
       {"Text2", "End Angle", "359", ""},
       {"Text3", "# of Values", "256", countTooLow},
       {"Text4", "Min Value", "0", ""},
       {"Text5", "Max Value", "63", boundsCrossed}}},
     "Command7",
     "Command16",
     "Command18",
     "Command5",
     "Command9",
     "Picture1",
     0,
     0,
     qRgb(0, 0, 255),
     &Snapshot::readyA,
     Side::A},
    {"B",
     {{{"Text6", "Start Angle", "0", ""},
       {"Text7", "End Angle", "719", ""},
       {"Text8", "# of Values", "256", countTooLow},
       {"Text9", "Min Value", "0", ""},
       {"Text10", "Max Value", "63", boundsCrossed}}},
     "Command8",
     "Command17",
     "Command19",
     "Command6",
     "Command10",
     "Picture3",
     2,
     5,
     qRgb(255, 0, 0),
     &Snapshot::readyB,
     Side::B},
}};

// What a generator may say when it refuses. Several fields can be bad at once in a sweep, so
// checkGenerator accepts whichever of these comes up and does not foresee which one.
const std::vector<std::string> generatorMessages = {
    countTooLow,
    boundsCrossed,
    "The # of Values is greater than 16777216",
    "The range of values is too large",
    "The angle step is too large",
    "The # of Values is greater than the range of values",
    "The range of values is too large for True RND",
    "The Start Angle is out of range",
    "The End Angle is out of range",
    "The # of Values is out of range",
    "The Min Value is out of range",
    "The Max Value is out of range",
};

const std::vector<std::string> combinationMessages = {
    "The # of Values from A and B are not equal",
    "Bad combination. Values cross each other out",
    "Bad combination. Values are out of range",
};

bool contains(const std::vector<std::string>& messages, const std::string& message) {
    return std::find(messages.begin(), messages.end(), message) != messages.end();
}

// Blank means opaque black at each pixel. An image without pixels counts as blank too.
bool isBlank(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != qRgb(0, 0, 0))
                return false;
        }
    }
    return true;
}

// The numbers of an assembler text: one per ", " and one ending each line.
std::size_t numbersIn(const std::string& text) {
    // For "DC.B  32,  32" and a line feed this counts one separator and one line end, which makes
    // 2. Without the line feed the last number is added by the final term, and an empty text gives
    // 0.
    std::size_t numbers = 0;
    for (std::size_t at = text.find(", "); at != std::string::npos; at = text.find(", ", at + 2))
        ++numbers;
    const auto lineFeeds = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    return numbers + lineFeeds + (text.empty() || text.back() == '\n' ? 0 : 1);
}

// The size must match the count in the parameters, and no value may be NaN or infinite. For an
// empty table only the size check can fail.
template <typename T, typename Allocator>
void expectUsable(const std::vector<T, Allocator>& table, const ParamSet& params,
                  const std::string& what) {
    EXPECT_EQ(table.size(), slotCount(params.count)) << what;
    EXPECT_TRUE(std::all_of(table.begin(), table.end(), [](T v) { return std::isfinite(v); }))
        << what;
}

class HostileInputSweep : public WindowFixture {
protected:
    // Closes the error window with its "OK", as the user would before going on.
    void dismissError() {
        if (errorform* window = services.errorWindow(); window != nullptr && window->isVisible())
            window->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
        // Delivers the posted deletion at once, so that the closed window is gone before the next
        // press.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Returns the message this press brought up, or nothing if it was accepted, so
    // ASSERT_FALSE(press(...)) reads as "no error". An earlier error window is closed first, or
    // its message would be taken for this one's.
    std::optional<std::string> press(const std::string& button) {
        dismissError();
        click(button);
        return shownError();
    }

    void typeDefaults(const SideView& side) {
        for (const Field& field : side.fields)
            type(field.name, field.defaultText);
    }

    // Holds copies throughout, so the next press can't change what was recorded. The initialisers
    // follow the order of Snapshot's members, and the empty braces stand for the fields, which the
    // loop below fills in.
    Snapshot snapshot() {
        Snapshot s{form.workbench().ready(Side::A),
                   form.workbench().ready(Side::B),
                   form.workbench().readyC(),
                   {},
                   text("Label16"),
                   text("Label17"),
                   {previewImage("Picture1"), previewImage("Picture2"), previewImage("Picture3")},
                   QGuiApplication::clipboard()->text(),
                   services.dialogs.size(),
                   {bytesOf(form.workbench().table(Side::A)), bytesOf(form.workbench().tableC()),
                    bytesOf(form.workbench().table(Side::B))}};
        for (int i = 1; i <= 11; ++i)
            s.fields.push_back(text("Text" + std::to_string(i)));
        return s;
    }

    // The labels must show the bounds of C as they are after the press, in the same number format
    // the fields use.
    void expectCShown(const std::string& what) {
        EXPECT_EQ(text("Label16"), plainNumberText(form.workbench().paramsC().minValue)) << what;
        EXPECT_EQ(text("Label17"), plainNumberText(form.workbench().paramsC().maxValue)) << what;
        expectUsable(form.workbench().tableC(), form.workbench().paramsC(), what);
    }

    // Covers the flag and the labels but not the preview, which a press may blank even when it
    // leaves C alone.
    void expectCUntouched(const Snapshot& before, const Snapshot& after, const std::string& what) {
        EXPECT_EQ(after.readyC, before.readyC) << what;
        EXPECT_EQ(after.label16, before.label16) << what;
        EXPECT_EQ(after.label17, before.label17) << what;
    }

    // Three endings are allowed. A refusal gives a message, flag 0 and a blank preview; success
    // gives flag 1 and a usable table; flag 0 without a message is left to True RND, which then
    // draws a cross. In each of them C, its preview and the text fields stay as they were.
    void checkGenerator(const SideView& side, bool uniqueFill, const Snapshot& before,
                        const Snapshot& after, const std::optional<std::string>& error,
                        const std::string& what) {
        EXPECT_EQ(after.fields, before.fields) << what;
        expectCUntouched(before, after, what);
        EXPECT_EQ(after.pictures[1], before.pictures[1]) << what;
        const QImage& image = after.pictures[side.pictureIndex];
        EXPECT_EQ(after.tables[1], before.tables[1]) << what;
        if (error) {
            EXPECT_TRUE(contains(generatorMessages, *error)) << what << ": " << *error;
            EXPECT_EQ(form.workbench().ready(side.side), 0) << what;
            EXPECT_TRUE(isBlank(image)) << what;
            // A refusal lowers the flag but leaves the old values in the table, so the flag and
            // not the table's size tells whether a side can be used.
            EXPECT_EQ(after.tables, before.tables) << what << ": a refused click";
        } else if (form.workbench().ready(side.side) == 1) {
            expectUsable(form.workbench().table(side.side), form.workbench().params(side.side),
                         what);
        } else {
            EXPECT_TRUE(uniqueFill) << what << ": only True RND fails without a message";
            // Two sample points: the first has the side's own colour and the second is white.
            EXPECT_EQ(image.pixel(30, 20), side.zeroLine) << what << ": the cross";
            EXPECT_EQ(image.pixel(30, 96), qRgb(255, 255, 255)) << what << ": the cross";
        }
    }

    // Copying from a side that is not ready leaves C's flag and labels alone but blanks its
    // preview. C can therefore be ready, with good labels, while its picture is black.
    void checkCopy(const SideView& side, const Snapshot& before, const Snapshot& after,
                   const std::string& what) {
        if (before.*side.readyBefore == 0) {
            expectCUntouched(before, after, what);
            EXPECT_TRUE(isBlank(after.pictures[1])) << what;
            return;
        }
        EXPECT_EQ(form.workbench().readyC(), 1) << what;
        EXPECT_EQ(form.workbench().paramsC().minValue, form.workbench().params(side.side).minValue)
            << what;
        EXPECT_EQ(form.workbench().paramsC().maxValue, form.workbench().params(side.side).maxValue)
            << what;
        expectCShown(what);
    }

    // With A or B not ready the press says nothing, keeps C's flag and labels and blanks the
    // preview. A combination that is refused lowers C's flag but leaves the labels, so they may
    // still show the bounds of an earlier C.
    void checkCombination(const Snapshot& before, const Snapshot& after,
                          const std::optional<std::string>& error, const std::string& what) {
        if (before.readyA == 0 || before.readyB == 0) {
            expectCUntouched(before, after, what);
            EXPECT_TRUE(isBlank(after.pictures[1])) << what;
            EXPECT_FALSE(error) << what;
            return;
        }
        if (error) {
            EXPECT_TRUE(contains(combinationMessages, *error)) << what << ": " << *error;
            EXPECT_EQ(form.workbench().readyC(), 0) << what;
            EXPECT_EQ(after.label16, before.label16) << what;
            EXPECT_EQ(after.label17, before.label17) << what;
            return;
        }
        EXPECT_EQ(form.workbench().readyC(), 1) << what;
        expectCShown(what);
    }

    // Moves C into a side: count and bounds are written into the side's last three number fields,
    // and the two angle fields keep their text. For side B firstField is 5, so its angles are
    // compared with entries 5 and 6, Text6 and Text7.
    void checkTransfer(const SideView& side, const Snapshot& before, const Snapshot& after,
                       const std::string& what) {
        // Without a ready C the press must change nothing, and unlike a copy it must not blank a
        // preview either.
        if (before.readyC == 0) {
            EXPECT_EQ(after.fields, before.fields) << what;
            EXPECT_EQ(after.pictures, before.pictures) << what;
            EXPECT_EQ(after.readyA, before.readyA) << what;
            EXPECT_EQ(after.readyB, before.readyB) << what;
            return;
        }
        const ParamSet& params = form.workbench().params(side.side);
        EXPECT_EQ(form.workbench().ready(side.side), 1) << what;
        EXPECT_EQ(params.count, form.workbench().paramsC().count) << what;
        EXPECT_EQ(text(side.fields[0].name), before.fields[side.firstField]) << what;
        EXPECT_EQ(text(side.fields[1].name), before.fields[side.firstField + 1]) << what;
        EXPECT_EQ(text(side.fields[2].name), plainNumberText(params.count)) << what;
        // Compared with the numbers the side now holds, not with C's.
        EXPECT_EQ(text(side.fields[3].name), plainNumberText(params.minValue)) << what;
        EXPECT_EQ(text(side.fields[4].name), plainNumberText(params.maxValue)) << what;
        expectUsable(form.workbench().table(side.side), params, what);
        expectCUntouched(before, after, what);
    }

    // An export that can't go ahead must stop before the dialog, the file and the clipboard. That
    // is silent when C is not ready and has a message when a value does not fit the chosen form.
    // Otherwise the text must hold as many numbers as C has values.
    void checkExport(bool toFile, const Snapshot& before, const Snapshot& after,
                     const std::optional<std::string>& error, const QString& fileName,
                     const std::string& what) {
        EXPECT_EQ(after.fields, before.fields) << what;
        EXPECT_EQ(after.readyC, before.readyC) << what;
        if (before.readyC == 0 || error) {
            EXPECT_TRUE(!error || error->starts_with("A value of C does not fit the ")) << what;
            EXPECT_EQ(after.clipboard, before.clipboard) << what;
            EXPECT_EQ(after.dialogs, before.dialogs) << what;
            EXPECT_FALSE(QFile::exists(fileName)) << what;
            return;
        }
        EXPECT_EQ(numbersIn(form.outText()), valueCount(form.workbench().paramsC().count)) << what;
        if (!toFile) {
            EXPECT_EQ(after.clipboard.toStdString(), form.outText()) << what;
            return;
        }
        EXPECT_EQ(after.dialogs, before.dialogs + 1) << what;
        QFile file(fileName);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << what;
        EXPECT_EQ(file.readAll().toStdString(), form.outText() + "\r\n") << what;
    }

    // Presses a button and checks that flags, labels, fields and previews are what that press
    // should leave, given the state before it.
    void pressAndCheck(const std::string& button, const std::string& round) {
        const std::string what = round + ", " + button;
        const Snapshot before = snapshot();
        // The number of dialogs so far is part of the name, so saves go to "täble 0.txt", "täble
        // 1.txt" and so on. None meets an existing file, and the overwrite question does not come
        // up.
        const QString fileName = exportFolder.filePath(
            QStringLiteral("täble %1.txt").arg(static_cast<qsizetype>(services.dialogs.size())));
        // Replaces the list, which is cleared again after the press, so a name that was not asked
        // for can't be picked up by a later save.
        services.dialogNames = {fileName.toStdString()};
        if (button == "Command13" || button == "Command14") {
            // Must be set before the press, as it fires from an event loop that runs during it. If
            // the about window is loaded by then, its own timer handler is called at once, which
            // saves waiting for the real timer; the check further down expects the window to be
            // gone.
            QTimer::singleShot(0, &form, [] {
                if (logoform* about = loadedLogoform())
                    about->Timer1_Timer();
            });
        }
        const std::optional<std::string> error = press(button);
        services.dialogNames.clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const Snapshot after = snapshot();

        // A button belongs to at most one side, so for the other side no branch applies.
        for (const SideView& side : sides) {
            if (button == side.sine || button == side.rnd || button == side.trueRnd)
                checkGenerator(side, button == side.trueRnd, before, after, error, what);
            else if (button == side.copy)
                checkCopy(side, before, after, what);
            else if (button == side.transfer)
                checkTransfer(side, before, after, what);
        }
        // The five buttons that build C from A and B together.
        if (button == "Command1" || button == "Command2" || button == "Command3" ||
            button == "Command15" || button == "Command4")
            checkCombination(before, after, error, what);
        else if (button == "Command11" || button == "Command12")
            checkExport(button == "Command11", before, after, error, fileName, what);
        else if (button.starts_with("Option") || button == "Command13" || button == "Command14") {
            EXPECT_FALSE(error) << what;
            EXPECT_EQ(after.fields, before.fields) << what;
            EXPECT_EQ(after.pictures, before.pictures) << what;
        }
        // Holds after each press, whichever button it was: the custom field is enabled exactly
        // while Custom is selected.
        EXPECT_EQ(enabled("Text11"), selected("Option2(2)")) << what;
        EXPECT_EQ(loadedLogoform(), nullptr) << what;
        // Both sides and C are looked at even when the press concerned another table, so a flag
        // left at 1 over a spoiled table is caught at once.
        if (form.workbench().ready(Side::A) == 1)
            expectUsable(form.workbench().table(Side::A), form.workbench().params(Side::A),
                         what + ": A");
        if (form.workbench().ready(Side::B) == 1)
            expectUsable(form.workbench().table(Side::B), form.workbench().params(Side::B),
                         what + ": B");
        if (form.workbench().readyC() == 1)
            expectUsable(form.workbench().tableC(), form.workbench().paramsC(), what + ": C");
    }

    QTemporaryDir exportFolder;
};

// Every hostile text in every number field, under "Sine": a text that is not a number keeps the
// last good value, one no single can hold is refused with its field's caption, and a value that
// underflows reads as 0. The next text that is not a number goes back to the last good value,
// never to what was refused, and the defaults then make the same table as before.
TEST_F(HostileInputSweep, NumberFieldsKeepTheLastGoodValueOrRefuseTheText) {
    for (const SideView& side : sides) {
        typeDefaults(side);
        // Gives the fields the good values that texts which are not numbers will fall back on.
        ASSERT_FALSE(press(side.sine)) << side.name;
        // A copy, since the table is made anew by the presses below.
        const SingleTable madeFromDefaults = form.workbench().table(side.side);
        for (const Field& field : side.fields) {
            for (const HostileText& hostile : hostileTexts) {
                const std::string what =
                    std::string(side.name) + " " + field.caption + ": " + hostile.name;
                // Presses Sine and compares message, flag, preview and table with what the reading
                // calls for. Three such presses for 15 texts in 5 fields on 2 sides come to 450.
                const auto expectRead = [&](Reading reading, const std::string& step) {
                    const std::optional<std::string> error = press(side.sine);
                    std::optional<std::string> expected;
                    if (reading == Reading::OutOfRange)
                        expected = std::string("The ") + field.caption + " is out of range";
                    // A zero is refused only in the count and the Max Value; in the other fields
                    // it makes a table.
                    if (reading == Reading::Zero && *field.messageAtZero != '\0')
                        expected = field.messageAtZero;
                    EXPECT_EQ(error, expected) << what << step;
                    EXPECT_EQ(form.workbench().ready(side.side), expected ? 0 : 1) << what << step;
                    if (expected) {
                        EXPECT_TRUE(isBlank(previewImage(side.picture))) << what << step;
                    }
                    // A refusal keeps the old table and an ignored text makes the same one again,
                    // so both must match. A zero can make a different one, such as with an End
                    // Angle of 0 in place of 359.
                    if (reading != Reading::Zero) {
                        EXPECT_EQ(form.workbench().table(side.side), madeFromDefaults)
                            << what << step;
                    }
                };
                type(field.name, hostile.text);
                expectRead(hostile.reading, "");
                EXPECT_EQ(text(field.name), hostile.text) << what;
                type(field.name, "abc");
                // After 1e39 in "# of Values" the letters bring back 256 and the table is made.
                // After 1e-50 the last good value is 0, even though the press was refused, so the
                // letters give 0 again and the same refusal.
                expectRead(hostile.reading == Reading::Zero ? Reading::Zero : Reading::Ignored,
                           ", then letters");
                type(field.name, field.defaultText);
                // Ignored here means no message and the same table as at the start, which also
                // sets the field up for the next text.
                expectRead(Reading::Ignored, ", then the default");
            }
        }
        // No button that fills C was pressed, so the labels still show their first text.
        EXPECT_EQ(form.workbench().readyC(), 0) << side.name;
        EXPECT_EQ(text("Label16"), "NONE") << side.name;
        EXPECT_EQ(text("Label17"), "NONE") << side.name;
    }
}

// Every hostile text as the custom directive goes as typed to the clipboard and into a file, at
// the start of every line; the fixed directives ignore the field.
TEST_F(HostileInputSweep, CustomDirectiveIsWrittenAsTyped) {
    ASSERT_FALSE(press("Command7"));
    ASSERT_FALSE(press("Command5"));
    ASSERT_FALSE(press("Command12"));
    // The text with the default directive serves as the pattern for all the others, so the numbers
    // themselves need no second source.
    const std::string withDcB = QGuiApplication::clipboard()->text().toStdString();
    ASSERT_EQ(numbersIn(withDcB), 256u);
    const auto linesWith = [&](const std::string& directive) {
        std::string expected;
        for (std::size_t at = 0; at < withDcB.size();) {
            // When no line feed is left, find gives the largest possible value, and the minimum
            // turns that into the end of the text.
            const std::size_t end = std::min(withDcB.find('\n', at), withDcB.size() - 1) + 1;
            // The first five characters of a line are "DC.B " and give way to the new directive.
            // With "dcb " the line "DC.B  32," becomes "dcb  32,".
            expected += directive + withDcB.substr(at + 5, end - at - 5);
            at = end;
        }
        return expected;
    };

    click("Option2(2)");
    for (const HostileText& hostile : hostileTexts) {
        type("Text11", hostile.text);
        // One blank follows the typed text, and an empty text leaves just that blank before the
        // numbers.
        const std::string expected = linesWith(hostile.text + " ");
        EXPECT_FALSE(press("Command12")) << hostile.name;
        EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), expected) << hostile.name;

        // The names in hostileTexts differ, so each save makes a new file and no overwrite
        // question is asked.
        const QString fileName = exportFolder.filePath(QString::fromUtf8(hostile.name));
        services.dialogNames = {fileName.toStdString()};
        EXPECT_FALSE(press("Command11")) << hostile.name;
        QFile file(fileName);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << hostile.name;
        EXPECT_EQ(file.readAll().toStdString(), expected + "\r\n") << hostile.name;
    }

    click("Option2(1)");
    EXPECT_FALSE(enabled("Text11"));
    EXPECT_FALSE(press("Command12"));
    // The last odd text is still in the disabled field and must not reach the output.
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), linesWith("dcb "));
    EXPECT_TRUE(services.messages.empty());
}

// Every button, in several orders, over fields holding defaults, hostile texts or a mix: each
// press leaves what it should, and the program stays usable to the end.
TEST_F(HostileInputSweep, EveryButtonInSeveralOrdersLeavesAConsistentState) {
    // 19 command buttons, 4 number forms and 3 directives make 26 buttons, and eight rounds make
    // 208 checked presses.
    std::vector<std::string> buttons;
    for (int i = 1; i <= 19; ++i)
        buttons.push_back("Command" + std::to_string(i));
    for (int i = 0; i < 4; ++i)
        buttons.push_back("Option1(" + std::to_string(i) + ")");
    for (int i = 0; i < 3; ++i)
        buttons.push_back("Option2(" + std::to_string(i) + ")");

    // Rounds in turn: every field its default; every field hostile; A at the full capacity of True
    // RND, which ends either with every value or with the cross, and B hostile.
    enum class Fill { Defaults, Hostile, Mixed };
    // Taken in turn, rounds 0, 3 and 6 use the defaults, 1, 4 and 7 the odd texts, and 2 and 5 the
    // mix.
    constexpr std::array fills = {Fill::Defaults, Fill::Hostile, Fill::Mixed};
    // A fixed seed, so that a failing order comes back on the next run with the same library.
    std::mt19937 shuffle(6);
    for (std::size_t round = 0; round < 8; ++round) {
        const Fill fill = fills[round % fills.size()];
        for (const SideView& side : sides) {
            const bool hostile =
                fill == Fill::Hostile || (fill == Fill::Mixed && &side == &sides[1]);
            for (std::size_t f = 0; f < side.fields.size(); ++f) {
                std::string value = side.fields[f].defaultText;
                // Steps of 7 through 15 texts give the five fields of a side five different ones,
                // and the round shifts the start. In round 1 they are entries 3, 10, 2, 9 and 1:
                // too large, a sign, letters, a decimal comma and blanks.
                if (hostile)
                    value = hostileTexts[(f * 7 + round * 3) % hostileTexts.size()].text;
                else if (fill == Fill::Mixed && f == 2)
                    value = "63";
                type(side.fields[f].name, value);
            }
        }
        // The field is enabled only if the round before ended with Custom selected. Otherwise it
        // keeps its text, as a user could not type there.
        if (enabled("Text11"))
            type("Text11", hostileTexts[round].text);
        // Round 0 goes through the list as built, round 1 backwards, and each later round shuffles
        // the order left by the one before.
        if (round == 1)
            std::reverse(buttons.begin(), buttons.end());
        else if (round > 1)
            std::shuffle(buttons.begin(), buttons.end(), shuffle);
        // Nothing is reset between rounds, so tables, flags and options left by one round are the
        // start of the next.
        for (const std::string& button : buttons)
            pressAndCheck(button, "round " + std::to_string(round));
    }

    // Side A's defaults and the first of each option must give the known first line again,
    // whatever the rounds left behind.
    typeDefaults(sides[0]);
    click("Option1(0)");
    click("Option2(0)");
    ASSERT_FALSE(press("Command7"));
    ASSERT_FALSE(press("Command5"));
    EXPECT_EQ(text("Label16"), "0");
    EXPECT_EQ(text("Label17"), "63");
    ASSERT_FALSE(press("Command12"));
    EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith(
        QStringLiteral("DC.B  32,  32,  33,  34,  35,  35,  36,  37\n")));
    // Covers the whole run: no save in it failed or asked to overwrite a file.
    EXPECT_TRUE(services.messages.empty());
}

}  // namespace
