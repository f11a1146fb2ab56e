#include "output/numbers/SizedBytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FullSizeOptions.h"
#include "output/JoiningSink.h"

namespace {

struct Case {
    const char* name;
    std::vector<double> values;
    WholeSize size;
    std::vector<unsigned char> big;
    std::vector<unsigned char> little;
};

// 258 is 0102 in hexadecimal and 16909060 is 01020304, so each byte shows its place. Single bytes
// are the same in both orders.
const Case cases[] = {
    {"bytes keep their order",
     {1, 127, -1},
     WholeSize::Byte,
     {0x01, 0x7F, 0xFF},
     {0x01, 0x7F, 0xFF}},
    {"words", {258, -2}, WholeSize::Word, {0x01, 0x02, 0xFF, 0xFE}, {0x02, 0x01, 0xFE, 0xFF}},
    {"longs",
     {16909060, -2},
     WholeSize::Long,
     {0x01, 0x02, 0x03, 0x04, 0xFF, 0xFF, 0xFF, 0xFE},
     {0x04, 0x03, 0x02, 0x01, 0xFE, 0xFF, 0xFF, 0xFF}},
    {"no values, no bytes", {}, WholeSize::Long, {}, {}},
};

// The string is built from a range, so its length is the byte count and a zero byte would not end
// it.
std::string bytesOf(const std::vector<unsigned char>& bytes) {
    return {bytes.begin(), bytes.end()};
}

std::string piecesOf(const SizedNumbers& numbers, ByteOrder order) {
    JoiningSink joined;
    writeSizedBytePieces(numbers, order, joined);
    return joined.text;
}

TEST(SizedBytes, WritesEachValueInItsSizeAndByteOrder) {
    for (const Case& c : cases) {
        SizedNumbers numbers;
        ASSERT_TRUE(checkSized(c.values, sizeOptions(c.size), numbers).ok) << c.name;
        EXPECT_EQ(piecesOf(numbers, ByteOrder::Big), bytesOf(c.big)) << c.name;
        EXPECT_EQ(piecesOf(numbers, ByteOrder::Little), bytesOf(c.little)) << c.name;
    }
}

// A range of the bytes may cut a number at either end, as an image's records and pieces do;
// flipping the top bit moves a signed table to unsigned samples.
TEST(SizedBytes, ARangeTakesThePartsOfTheNumbersItCuts) {
    const std::vector<double> words{258, -2, 772};  // 0102 FFFE 0304
    struct Range {
        const char* name;
        ByteOrder order;
        // The range runs from first up to but not including last, so 1 to 5 takes four bytes and 3
        // to 3 takes none.
        std::size_t first;
        std::size_t last;
        std::uint32_t flip;
        std::vector<unsigned char> expected;
    };
    // In the last row the flip turns 0102 into 8102, FFFE into 7FFE and 0304 into 8304. Little
    // endian that is 02 81 FE 7F 04 83, and the range leaves out the first byte.
    const Range ranges[] = {
        {"whole numbers", ByteOrder::Big, 2, 4, 0, {0xFF, 0xFE}},
        {"cut at both ends", ByteOrder::Big, 1, 5, 0, {0x02, 0xFF, 0xFE, 0x03}},
        {"cut little endian", ByteOrder::Little, 1, 5, 0, {0x01, 0xFE, 0xFF, 0x04}},
        {"within one number", ByteOrder::Little, 3, 4, 0, {0xFF}},
        {"empty", ByteOrder::Big, 3, 3, 0, {}},
        {"top bit flipped", ByteOrder::Little, 1, 6, 0x8000, {0x81, 0xFE, 0x7F, 0x04, 0x83}},
    };
    SizedNumbers numbers;
    ASSERT_TRUE(checkSized(words, sizeOptions(WholeSize::Word), numbers).ok);
    for (const Range& r : ranges) {
        // The text already there must survive, as the bytes are appended after it.
        std::string out = "x";
        appendSizedBytes(numbers, r.order, r.first, r.last, out, r.flip);
        EXPECT_EQ(out, "x" + bytesOf(r.expected)) << r.name;
    }
}

}  // namespace
