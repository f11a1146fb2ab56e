#include "output/numbers/HexNumber.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FullSizeOptions.h"

namespace {

// The result of writeHex bounds the string, so the buffer needs no terminating zero. The string is
// built only after writeHex has filled the buffer.
std::string hexText(std::uint32_t bits, WholeSize size, HexStyle style) {
    char buffer[hexTextRoom];
    return {buffer, writeHex(buffer, bits, size, style)};
}

struct Case {
    const char* name;
    std::uint32_t bits;
    WholeSize size;
    const char* dollar;
    const char* zeroX;
    // This style adds a leading 0 only when the first padded digit is a letter: A0 gives 0A0h,
    // while 0A already starts with a digit and stays 0Ah.
    const char* h;
};

const Case cases[] = {
    {"byte padded to two digits", 0x05, WholeSize::Byte, "$05", "0x05", "05h"},
    {"byte starting with a letter", 0xFF, WholeSize::Byte, "$FF", "0xFF", "0FFh"},
    {"byte with a letter after a 0", 0x0A, WholeSize::Byte, "$0A", "0x0A", "0Ah"},
    {"byte A0", 0xA0, WholeSize::Byte, "$A0", "0xA0", "0A0h"},
    {"byte 9F starts with a digit", 0x9F, WholeSize::Byte, "$9F", "0x9F", "9Fh"},
    {"word padded to four digits", 0x00FF, WholeSize::Word, "$00FF", "0x00FF", "00FFh"},
    {"word FFFE", 0xFFFE, WholeSize::Word, "$FFFE", "0xFFFE", "0FFFEh"},
    {"long zero", 0, WholeSize::Long, "$00000000", "0x00000000", "00000000h"},
    {"long all ones is the widest", 0xFFFFFFFF, WholeSize::Long, "$FFFFFFFF", "0xFFFFFFFF",
     "0FFFFFFFFh"},
    {"long 9ABCDEF0", 0x9ABCDEF0, WholeSize::Long, "$9ABCDEF0", "0x9ABCDEF0", "9ABCDEF0h"},
    {"long B0000001", 0xB0000001, WholeSize::Long, "$B0000001", "0xB0000001", "0B0000001h"},
};

TEST(HexNumber, PadsToTheSizeInEachStyle) {
    for (const Case& c : cases) {
        EXPECT_EQ(hexText(c.bits, c.size, HexStyle::Dollar), c.dollar) << c.name;
        EXPECT_EQ(hexText(c.bits, c.size, HexStyle::ZeroX), c.zeroX) << c.name;
        EXPECT_EQ(hexText(c.bits, c.size, HexStyle::H), c.h) << c.name;
    }
}

TEST(HexNumber, NegativesAreTheTwosComplementOfTheirSize) {
    struct Negative {
        double value;
        WholeSize size;
        const char* expected;
    };
    // With no signedness given, the negative value makes the table signed. A word of -256 is 65536
    // - 256 = 65280, which is FF00.
    const Negative negatives[] = {
        {-1, WholeSize::Byte, "$FF"},       {-128, WholeSize::Byte, "$80"},
        {-2, WholeSize::Word, "$FFFE"},     {-32768, WholeSize::Word, "$8000"},
        {-1, WholeSize::Long, "$FFFFFFFF"}, {-2147483648.0, WholeSize::Long, "$80000000"},
        {-256, WholeSize::Word, "$FF00"},   {-65536, WholeSize::Long, "$FFFF0000"},
    };
    for (const Negative& n : negatives) {
        SizedNumbers numbers;
        ASSERT_TRUE(checkSized({&n.value, 1}, sizeOptions(n.size), numbers).ok) << n.expected;
        EXPECT_EQ(hexText(numbers.bits(0), n.size, HexStyle::Dollar), n.expected);
    }
}

}  // namespace
