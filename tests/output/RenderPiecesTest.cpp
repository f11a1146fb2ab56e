/*
 * Checks that a table rendered in pieces joins to exactly the text that a whole render gives, and
 * that a refused table never reaches the sink. Generated sine tables, most of them over a hundred
 * thousand values long, go through renderTable and renderPieces with the same options.
 * CollectingSink records what arrives, so the two results can be compared.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Parallel.h"
#include "output/Render.h"

namespace {

// Keeps what it is handed, and whether it was started.
class CollectingSink : public PieceSink {
public:
    bool start() override {
        started = true;
        return true;
    }
    bool take(std::string_view piece) override {
        text += piece;
        // Pieces are counted apart from the text, so even an empty piece would show up after a
        // refusal.
        ++pieces;
        return true;
    }
    bool started = false;
    std::string text;
    std::size_t pieces = 0;
};

// A sine of n values between low and high, as a combination leaves C.
std::vector<double> sine(std::size_t n, double low, double high) {
    // The first value is the middle of the range. One wave takes about 6283 values, so the long
    // tables sweep the range many times.
    std::vector<double> values(n);
    for (std::size_t i = 0; i < n; ++i)
        values[i] = low + (high - low) * (0.5 + 0.5 * std::sin(static_cast<double>(i) * 0.001));
    return values;
}

OutputOptions sized(WholeSize size, bool hex, std::string format = "text") {
    OutputOptions options;
    options.format = std::move(format);
    options.size = SizeOptions{};
    options.size->size = size;
    options.hex = hex;
    // This reads options.format because the parameter was moved from above. Only the bin format
    // gets a byte order; for the others it stays empty.
    options.byteOrder = options.format == "bin" ? std::optional(ByteOrder::Big) : std::nullopt;
    return options;
}

struct Case {
    const char* name;
    OutputOptions options;
    std::vector<double> values;
};

std::vector<Case> cases() {
    OutputOptions framed;
    framed.header = "made by a test\nover two lines";
    framed.label = "table";
    framed.endLine = true;
    OutputOptions shortFloat;
    shortFloat.form = NumberForm::ShortFloat;
    OutputOptions floating;
    floating.form = NumberForm::FloatingPoint;
    OutputOptions integerWords = sized(WholeSize::Word, false);
    integerWords.form = NumberForm::Integer;
    // NoValues takes the framed options, so the header, the label and the last line feed are
    // compared even with no numbers between them.
    return {
        {"RoundedAcrossManyPieces", {}, sine(300'007, -40, 63)},
        {"RoundedWholeLinesOnly", {}, sine(262'144, 0, 63)},
        {"HeaderLabelAndLastLineFeed", framed, sine(200'003, 0, 63)},
        {"ShortFloat", shortFloat, sine(140'001, -3, 7)},
        {"FloatingPoint", floating, sine(140'001, -3, 7)},
        {"OneValue", {}, sine(1, 0, 63)},
        {"NoValues", framed, {}},
        {"WordsInHex", sized(WholeSize::Word, true), sine(200'003, 0, 65535)},
        {"SignedLongs", sized(WholeSize::Long, false), sine(200'003, -1e9, 1e9)},
        {"FlooredWords", integerWords, sine(150'001, 0, 60000)},
        {"BigEndianWordBytes", sized(WholeSize::Word, false, "bin"), sine(200'003, 0, 65535)},
    };
}

// The window takes the text whole; the command line takes it in pieces as they are made.
TEST(RenderPieces, JoinToTheWholeText) {
    // Both renders of every case run under this worker count.
    setWorkerCount(5);
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        std::string whole;
        ASSERT_TRUE(renderTable(c.values, c.options, whole).ok);
        CollectingSink sink;
        ASSERT_TRUE(renderPieces(c.values, c.options, formats(), sink).ok);
        EXPECT_TRUE(sink.started);
        EXPECT_EQ(sink.text.size(), whole.size());
        // The comparison is wrapped in EXPECT_TRUE so that a mismatch does not print both huge
        // texts; the line above already reports the sizes.
        EXPECT_TRUE(sink.text == whole);
    }
    setWorkerCount(0);
}

// A value the form or the size cannot hold, far into the table, stops everything before the
// sink starts.
TEST(RenderPieces, ARefusalReachesNothing) {
    std::vector<double> values = sine(400'000, 0, 63);
    // This is beyond both the Rounded limit of 2147483647 and a byte's 255. It sits ten values
    // from the end, so nearly the whole table passes before it is met.
    values[399'990] = 3e9;
    const OutputOptions rounded;
    const OutputOptions bytes = sized(WholeSize::Byte, false, "bin");
    // The same table is refused once by the number form and once by the size.
    for (const OutputOptions* options : {&rounded, &bytes}) {
        CollectingSink sink;
        EXPECT_FALSE(renderPieces(values, *options, formats(), sink).ok);
        EXPECT_FALSE(sink.started);
        EXPECT_EQ(sink.pieces, 0u);
    }
}

}  // namespace
