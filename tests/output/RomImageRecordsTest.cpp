#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "output/Render.h"

namespace {

// The bytes 01 02 03 as images, their records worked out by hand. A record's checksum is the
// low byte of the sum of its count, address, type and data bytes: Intel HEX takes its two's
// complement, Motorola its ones' complement.
//   :03 8000 00 010203    sum 03+80+00+00+01+02+03 = 89, 100-89 = 77
//   :04 0000 05 12345678  sum 04+05+12+34+56+78 = 11D, 100-1D = E3
//   S0 03 0000            sum 03, FF-03 = FC
//   S1 06 8000 010203     sum 06+80+00+01+02+03 = 8C, FF-8C = 73
//   S2 07 010000 010203   sum 07+01+00+00+01+02+03 = 0E, FF-0E = F1
//   S5 03 0001            sum 04, FF-04 = FB
//   S9 03 8000            sum 83, FF-83 = 7C; without an entry S9 03 0000: FC
//   S8 04 123456          sum 04+12+34+56 = A0, FF-A0 = 5F
//   S8 04 008000          sum 04+00+80+00 = 84, FF-84 = 7B
//   S7 05 12345678        sum 05+12+34+56+78 = 119, FF-19 = E6
struct Case {
    const char* name;
    const char* format;
    std::uint64_t base;
    std::optional<std::uint64_t> entry;
    const char* records;
};

const Case cases[] = {
    {"intel_hex_without_an_entry", "ihex", 0x8000, std::nullopt,
     ":0380000001020377\n:00000001FF\n"},
    {"intel_hex_start_linear_address_before_the_end", "ihex", 0x8000, 0x12345678,
     ":0380000001020377\n:0400000512345678E3\n:00000001FF\n"},
    {"s9_ends_16_bit_data_without_an_entry", "srec", 0x8000, std::nullopt,
     "S0030000FC\nS106800001020373\nS5030001FB\nS9030000FC\n"},
    {"s9_holds_a_16_bit_entry", "srec", 0x8000, 0x8000,
     "S0030000FC\nS106800001020373\nS5030001FB\nS90380007C\n"},
    {"s8_for_a_24_bit_entry_beside_16_bit_data", "srec", 0x8000, 0x123456,
     "S0030000FC\nS106800001020373\nS5030001FB\nS8041234565F\n"},
    {"s7_for_a_32_bit_entry_beside_16_bit_data", "srec", 0x8000, 0x12345678,
     "S0030000FC\nS106800001020373\nS5030001FB\nS70512345678E6\n"},
    {"s8_for_a_16_bit_entry_beside_24_bit_data", "srec", 0x10000, 0x8000,
     "S0030000FC\nS207010000010203F1\nS5030001FB\nS8040080007B\n"},
};

TEST(RomImageRecords, TheEntryIsWrittenInTheRecordsTheFormatsDefine) {
    const std::vector<double> bytes{1, 2, 3};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OutputOptions options;
        options.format = c.format;
        options.size = SizeOptions{};
        options.size->size = WholeSize::Byte;
        options.base = c.base;
        options.entry = c.entry;
        std::string text;
        const Result made = renderTable(bytes, options, text);
        ASSERT_TRUE(made.ok) << made.message;
        EXPECT_EQ(text, c.records);
    }
}

}  // namespace
