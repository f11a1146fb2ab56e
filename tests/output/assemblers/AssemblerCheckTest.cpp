// Every preset's text, assembled by the real assembler into raw bytes, against the raw bytes of
// the same table: for each size the preset has, signed and unsigned, decimal and hex, with a
// header and a label.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "Producer.h"
#include "output/WorkFolder.h"

namespace {

// One assembler to run, and how. Each row becomes one test that goes through its sizes, both
// signednesses, and decimal and hex: 12 assemblies for three sizes, 8 for the two sizes of the z80
// rows.
struct Assembler {
    // Also serves as the test's name suffix, so it must be unique and hold only letters, digits
    // and underscores, as GoogleTest demands.
    const char* name;
    const char* preset;
    // The order in which numbersIn reads the expected bytes. It has to agree with the order they
    // are produced in, which endian changes when it is set.
    ByteOrder byteOrder;
    std::optional<ByteOrder> endian;  // asked for where the target's order is not the preset's
    std::vector<WholeSize> sizes;
    // Every program the command calls, except shell built-ins; if one isn't on the path, the test
    // is skipped.
    std::vector<const char*> tools;
    const char* prologue;  // what the assembler needs to place the table at address 0
    // The file name the table is written to, which must be the one the command reads.
    const char* source;
    const char* command;  // run in the work folder; leaves table.bin
};

// Names the assembler in test output rather than dumping its bytes.
void PrintTo(const Assembler& assembler, std::ostream* out) {
    *out << assembler.name;
}

const std::vector<WholeSize> allSizes = {WholeSize::Byte, WholeSize::Word, WholeSize::Long};

// The gas preset appears twice, since its directives serve targets of either byte order: the host
// row keeps the preset's order, the m68k row asks for big endian. In the ca65 row, printf writes
// the linker configuration; its %O stands in an argument, not in the format, and so reaches the
// file unchanged.
const Assembler assemblers[] = {
    {"motorola_m68k_as_mri",
     "motorola",
     ByteOrder::Big,
     std::nullopt,
     allSizes,
     {"m68k-linux-gnu-as", "m68k-linux-gnu-objcopy"},
     "",
     "table.s",
     "m68k-linux-gnu-as --mri --fatal-warnings -o table.o table.s && "
     "m68k-linux-gnu-objcopy -O binary -j .text table.o table.bin"},
    {"dasm",
     "dasm",
     ByteOrder::Little,
     std::nullopt,
     allSizes,
     {"dasm"},
     "\tprocessor 6502\n\torg 0\n",
     "table.asm",
     "dasm table.asm -f3 -otable.bin"},
    {"ca65",
     "ca65",
     ByteOrder::Little,
     std::nullopt,
     allSizes,
     {"ca65", "ld65"},
     "",
     "table.s",
     "printf '%s\\n' 'MEMORY { M: start = 0, size = $100000, file = %O; }' "
     "'SEGMENTS { CODE: load = M, type = rw; }' > table.cfg && "
     "ca65 -o table.o table.s && ld65 -C table.cfg -o table.bin table.o"},
    {"64tass",
     "64tass",
     ByteOrder::Little,
     std::nullopt,
     allSizes,
     {"64tass"},
     "",
     "table.s",
     "64tass -q -Wall -Werror --nostart -o table.bin table.s"},
    {"acme",
     "acme",
     ByteOrder::Little,
     std::nullopt,
     allSizes,
     {"acme"},
     "*=0\n",
     "table.a",
     "acme --format plain -o table.bin table.a"},
    {"nasm",
     "nasm",
     ByteOrder::Little,
     std::nullopt,
     allSizes,
     {"nasm"},
     "",
     "table.asm",
     "nasm -f bin -w+error -o table.bin table.asm"},
    // The build machine's own GNU as: x86-64 or AArch64, both little endian.
    {"gas_host",
     "gas",
     ByteOrder::Little,
     std::nullopt,
     allSizes,
     {"as", "objcopy"},
     "",
     "table.s",
     "as --fatal-warnings -o table.o table.s && objcopy -O binary -j .text table.o table.bin"},
    {"gas_m68k",
     "gas",
     ByteOrder::Big,
     ByteOrder::Big,
     allSizes,
     {"m68k-linux-gnu-as", "m68k-linux-gnu-objcopy"},
     "",
     "table.s",
     "m68k-linux-gnu-as --fatal-warnings -o table.o table.s && "
     "m68k-linux-gnu-objcopy -O binary -j .text table.o table.bin"},
    {"z80_pasmo",
     "z80",
     ByteOrder::Little,
     std::nullopt,
     {WholeSize::Byte, WholeSize::Word},
     {"pasmo"},
     "",
     "table.asm",
     "pasmo table.asm table.bin"},
    {"z80_z80asm",
     "z80",
     ByteOrder::Little,
     std::nullopt,
     {WholeSize::Byte, WholeSize::Word},
     {"z80asm"},
     "",
     "table.asm",
     "z80asm -o table.bin table.asm"},
};

// 21 values leave a last line of 5 at 8 a line and of 1 at 5 a line.
constexpr std::size_t valueCount = 21;

// The numbers the bytes hold, read in the case's size, signedness and byte order.
std::vector<std::int64_t> numbersIn(const std::string& bytes, const MatrixCase& c) {
    const std::size_t width = wholeSizeBytes(c.size);
    std::vector<std::int64_t> numbers;
    for (std::size_t at = 0; at + width <= bytes.size(); at += width) {
        std::uint64_t bits = 0;
        for (std::size_t k = 0; k < width; ++k) {
            // In big endian the first byte is the highest. For the word FF FE the shifts are 8 and
            // 0, giving FFFE; in little endian they are 0 and 8, giving FEFF.
            const std::size_t shift = 8 * (c.byteOrder == ByteOrder::Big ? width - 1 - k : k);
            // Plain char may be signed, so the cast keeps a byte such as FE at 254 instead of a
            // negative number.
            bits |= std::uint64_t{static_cast<unsigned char>(bytes[at + k])} << shift;
        }
        auto number = static_cast<std::int64_t>(bits);
        // Undoes two's complement: a signed word read as 65534 is above 32767, so 65536 is taken
        // off and -2 remains. The widest size has 32 bits, so neither the number nor the shift
        // overflows 64.
        if (c.signedness == Signedness::Signed && number > highestNumber(c.size, c.signedness))
            number -= std::int64_t{1} << (8 * width);
        numbers.push_back(number);
    }
    return numbers;
}

std::string describe(const MatrixCase& c) {
    std::ostringstream text;
    text << c.preset << ", " << signednessName(c.signedness) << " " << wholeSizeName(c.size) << ", "
         << (c.hex ? "hex" : "decimal") << ", " << c.perLine << " a line";
    return text.str();
}

// mismatch gets both ends and stops at the shorter one. If 20 bytes match the start of 21, the
// reported position is 20, the size of the shorter string.
std::string firstDifference(const std::string& assembled, const std::string& expected) {
    const auto [a, e] =
        std::mismatch(assembled.begin(), assembled.end(), expected.begin(), expected.end());
    return "sizes " + std::to_string(assembled.size()) + " and " + std::to_string(expected.size()) +
           ", first difference at byte " + std::to_string(a - assembled.begin());
}

class AssemblerCheck : public testing::TestWithParam<Assembler> {};

TEST_P(AssemblerCheck, AssemblesTheTextToTheSameBytes) {
    const Assembler& assembler = GetParam();
    // Skipping leaves the test body at once, before a folder is made or a command run.
    for (const char* tool : assembler.tools) {
        if (!onPath(tool))
            GTEST_SKIP() << tool << " is not installed; scripts/install-deps installs it";
    }
    const WorkFolder folder;
    // The path stays empty when the folder couldn't be created. Going on would turn the paths
    // below into relative ones and write into the current directory.
    ASSERT_FALSE(folder.path().empty());
    const fs::path source = folder.path() / assembler.source;
    const fs::path binary = folder.path() / "table.bin";
    const fs::path log = folder.path() / "assembler.log";
    // The parentheses put the whole chain of commands under one redirection, so the log has the
    // messages of each step. The log's path is given in full because cd has already changed the
    // folder, and each run overwrites it.
    const std::string command = "cd '" + folder.path().string() + "' && (" + assembler.command +
                                ") >'" + log.string() + "' 2>&1";

    for (const WholeSize size : assembler.sizes) {
        for (const Signedness signedness : {Signedness::Unsigned, Signedness::Signed}) {
            for (const bool hex : {false, true}) {
                MatrixCase c;
                c.preset = assembler.preset;
                c.size = size;
                c.signedness = signedness;
                c.hex = hex;
                // Tying the line length to the notation tries both lengths without another loop.
                c.perLine = hex ? 5 : 8;
                c.count = valueCount;
                c.label = "sintab";
                c.header = true;
                c.byteOrder = assembler.byteOrder;
                c.endian = assembler.endian;
                SCOPED_TRACE(describe(c));

                Produced produced;
                const Result made = produce(c, produced);
                ASSERT_TRUE(made.ok) << made.message;
                // Must hold before the numbers are examined: an empty table would leave
                // min_element and max_element with nothing to point to.
                ASSERT_EQ(produced.bytes.size(), valueCount * wholeSizeBytes(size));
                const std::vector<std::int64_t> numbers = numbersIn(produced.bytes, c);
                // Makes sure the table reaches both ends of the range, where a wrong sign or
                // directive shows. For a signed byte the sine runs from -192 to 192 and saturates
                // to -128 and 127.
                EXPECT_EQ(*std::min_element(numbers.begin(), numbers.end()),
                          lowestNumber(size, signedness));
                EXPECT_EQ(*std::max_element(numbers.begin(), numbers.end()),
                          highestNumber(size, signedness));

                writeFile(source, assembler.prologue + produced.text);
                // Removes the previous round's result. If the assembler reports success but writes
                // nothing, readFile then returns an empty string and the comparison fails, instead
                // of matching against old bytes.
                fs::remove(binary);
                const int status = std::system(command.c_str());
                const std::string output = readFile(log);
                // Ends the whole test for this assembler, so its remaining combinations aren't
                // run; the EXPECT checks let them continue.
                ASSERT_EQ(status, 0) << output << "\n" << produced.text;
                std::string lowered = output;
                // A lowered copy finds "Warning" and "WARNING" too, while the message shows the
                // output as it was. The lambda takes unsigned char because tolower is undefined
                // for negative values other than EOF.
                std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                               [](unsigned char ch) { return std::tolower(ch); });
                // Needed because not every command makes warnings fatal: the dasm and pasmo rows,
                // for example, pass no switch for it.
                EXPECT_EQ(lowered.find("warning"), std::string::npos) << output << "\n"
                                                                      << produced.text;
                const std::string assembled = readFile(binary);
                // Compared inside EXPECT_TRUE so that a failure prints the sizes and the first
                // differing position rather than two strings of raw bytes.
                EXPECT_TRUE(assembled == produced.bytes)
                    << firstDifference(assembled, produced.bytes) << "\n"
                    << produced.text;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Presets, AssemblerCheck, testing::ValuesIn(assemblers),
                         [](const testing::TestParamInfo<Assembler>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
