#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "cli/RunProgram.h"

namespace {

const std::vector<std::string> table{"--a", "sine:0,359,40,0,63", "--c", "a"};

std::string firstLine(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

std::uint32_t littleEndianAt(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4 && at + i < bytes.size(); ++i)
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return value;
}

struct NumberCase {
    const char* option;
    std::vector<std::string> arguments;  // before the option and its value
    // What the output shows of the number read: here its decimal digits.
    std::string (*shown)(const std::string& out);
};

std::string headerValue(const std::string& out, const char* option) {
    const std::string line = firstLine(out);
    const std::size_t at = line.find(std::string(option) + " ");
    if (at == std::string::npos)
        return "";
    const std::size_t start = at + std::string(option).size() + 1;
    return line.substr(start, line.find(' ', start) - start);
}

// A leading zero is one more decimal digit, as the manual says of every whole number, and a digit
// that octal has not is no reason to refuse it.
TEST(DecimalOptions, LeadingZerosAreDecimal) {
    const std::vector<std::string> sized{"--size", "byte"};
    const NumberCase cases[] = {
        {"--seed", {"--header"}, [](const std::string& out) { return headerValue(out, "--seed"); }},
        {"--bits",
         {"--size", "word", "--header"},
         [](const std::string& out) { return headerValue(out, "--bits"); }},
        {"--frame-size",
         {"--header"},
         [](const std::string& out) { return headerValue(out, "--frame-size"); }},
        // The numbers of the first line.
        {"--per-line", sized,
         [](const std::string& out) {
             const std::string line = firstLine(out);
             return std::to_string(std::count(line.begin(), line.end(), ',') + 1);
         }},
        // An Intel HEX record starts with its count of data bytes, in hex.
        {"--record-bytes", with(sized, {"--format", "ihex"}),
         [](const std::string& out) {
             return std::to_string(std::stoi(out.substr(1, 2), nullptr, 16));
         }},
        // The sample rate of a wave file is the little-endian word at byte 24.
        {"--rate", with(sized, {"--format", "wav"}),
         [](const std::string& out) { return std::to_string(littleEndianAt(out, 24)); }},
    };
    for (const NumberCase& c : cases) {
        for (const auto& [given, value] : {std::pair{"010", "10"}, std::pair{"08", "8"}}) {
            SCOPED_TRACE(std::string(c.option) + " " + given);
            const ProgramRun run = runTable(with(with(table, c.arguments), {c.option, given}));
            ASSERT_EQ(run.status, 0) << run.err;
            EXPECT_EQ(c.shown(run.out), value);
        }
        const ProgramRun hex = runTable(with(with(table, c.arguments), {c.option, "0x10"}));
        EXPECT_EQ(hex.status, 2);
        EXPECT_TRUE(hex.err.starts_with("tarvenna-table: " + std::string(c.option) +
                                        " 0x10: not a whole number from "))
            << hex.err;
    }
}

}  // namespace
