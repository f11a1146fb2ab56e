#include "output/SizedBytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FullSizeOptions.h"

namespace {

struct Case {
    const char* name;
    std::vector<double> values;
    WholeSize size;
    std::vector<unsigned char> big;
    std::vector<unsigned char> little;
};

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

std::string bytesOf(const std::vector<unsigned char>& bytes) {
    return {bytes.begin(), bytes.end()};
}

TEST(SizedBytes, WritesEachValueInItsSizeAndByteOrder) {
    for (const Case& c : cases) {
        SizedTable table;
        ASSERT_TRUE(makeSized(c.values, sizeOptions(c.size), table).ok) << c.name;
        EXPECT_EQ(sizedBytes(table, ByteOrder::Big), bytesOf(c.big)) << c.name;
        EXPECT_EQ(sizedBytes(table, ByteOrder::Little), bytesOf(c.little)) << c.name;
    }
}

}  // namespace
