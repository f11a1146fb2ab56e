// The examples of --help, the manual page and the README, run as written and read back by their
// consumers: each makes the numbers its words promise, every one within half a unit of the
// formula it names.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "ConsumerSupport.h"
#include "cli/RunProgram.h"

namespace {

using namespace consumers;

// One row holds everything a documented example needs. The test runs the table program with the
// arguments, lets the read command turn the written file into decimal numbers, and compares these
// with the formula index by index. Nothing is shared between rows, since each run gets its own
// work folder.
struct Example {
    const char* name;
    std::vector<std::string> arguments;  // as the documents write them, less -o
    const char* file;
    const char* tool;
    // It runs inside the work folder, so it names the table by the bare file name, which has to
    // equal the file field.
    std::string read;  // the shell command that prints the numbers, one a line
    std::size_t count;
    double (*formula)(std::size_t k);
};

// Splits at blanks and line ends, so the layout of the output does not matter. A word that does
// not begin with a number makes std::stoll throw, which fails the test.
std::vector<std::int64_t> printedNumbers(const std::string& output, int base) {
    std::vector<std::int64_t> numbers;
    std::istringstream words(output);
    for (std::string word; words >> word;)
        numbers.push_back(std::stoll(word, nullptr, base));
    return numbers;
}

const Example examples[] = {
    {"gamma8_c_header",
     {"--a", "expr:0,0,256,0,255:255*u^2.2", "--c", "a", "--size", "byte", "--preset", "c",
      "--label", "gamma8"},
     "gamma8.h",
     "/usr/bin/gcc",
     "printf '#include <stdio.h>\\n#include \"gamma8.h\"\\nint main(void) { for (unsigned k = 0; "
     "k < GAMMA8_LEN; ++k) printf(\"%%u\\\\n\", gamma8[k]); return 0; }\\n' > main.c && "
     "/usr/bin/gcc -std=c99 -Wall -Wextra -Wpedantic -Wconversion -Werror -o main main.c && "
     "./main",
     256,
     [](std::size_t k) { return 255 * std::pow(static_cast<double>(k) / 255, 2.2); }},
    // Read back from the flash image at the table's address, where pgm_read_byte reads it.
    {"gamma8_in_avr_flash",
     {"--a", "expr:0,0,256,0,255:255*u^2.2", "--c", "a", "--size", "byte", "--preset", "avr",
      "--label", "gamma8"},
     "gamma8.h",
     "/usr/bin/avr-gcc",
     "printf '#include \"gamma8.h\"\\nvolatile uint8_t sink;\\nint main(void) { for (int k = 0; "
     "k < GAMMA8_LEN; k++) sink = pgm_read_byte(&gamma8[k]); return 0; }\\n' > main.c && "
     "/usr/bin/avr-gcc -mmcu=atmega328p -Os -Wall -Wextra -Werror -o main.elf main.c && "
     "/usr/bin/avr-objcopy -O binary -j .text main.elf flash.bin && "
     "od -An -v -tu1 -N 256 -j $((0x$(/usr/bin/avr-nm main.elf | awk '$3 == \"gamma8\" "
     "{ print $1 }'))) flash.bin",
     256,
     [](std::size_t k) { return 255 * std::pow(static_cast<double>(k) / 255, 2.2); }},
    {"quarter_sine_in_its_section",
     {"--a", "sine:0,90,256,-32767,32767", "--c", "a", "--size", "word", "--preset", "c", "--label",
      "quarter", "--section", ".rodata.tables"},
     "quarter.h",
     "/usr/bin/gcc",
     "printf '#include <stdio.h>\\n#include \"quarter.h\"\\nint main(void) { for (int k = 0; "
     "k < QUARTER_LEN; k++) printf(\"%%d\\\\n\", quarter[k]); return 0; }\\n' > main.c && "
     "/usr/bin/gcc -std=c99 -Wall -Wextra -Wpedantic -Wconversion -Werror -o main main.c && "
     "./main",
     256,
     [](std::size_t k) {
         return 32767 * std::sin(std::numbers::pi * static_cast<double>(k) / 512);
     }},
    {"rust_sine",
     {"--a", "sine:0,360,256,-32767,32767", "--c", "a", "--size", "word", "--preset", "rust",
      "--label", "sine"},
     "sine.rs",
     "/usr/bin/rustc",
     "printf 'include!(\"sine.rs\");\\nfn main() { for v in SINE.iter() { println!(\"{}\", v); } "
     "}\\n' > main.rs && /usr/bin/rustc -D warnings -o main main.rs && ./main",
     256,
     [](std::size_t k) {
         // Dividing by 256 and not 255 means that 360 degrees itself is not in the table: entry 64
         // is the peak, 32767, and entry 255 stands one step before the full turn.
         return 32767 * std::sin(2 * std::numbers::pi * static_cast<double>(k) / 256);
     }},
    {"dds_sine_rom_for_readmemh",
     {"--a", "sine:0,360,1024,0,4095", "--c", "a", "--size", "word", "--bits", "12", "--format",
      "mem"},
     "dds_sine.mem",
     "/usr/bin/iverilog",
     "printf 'module tb; reg [11:0] rom [0:1023]; integer k; initial begin "
     "$readmemh(\"dds_sine.mem\", rom); for (k = 0; k < 1024; k = k + 1) $display(\"%%0d\", "
     "rom[k]); end endmodule\\n' > tb.v && /usr/bin/iverilog -o tb.vvp tb.v && /usr/bin/vvp -n "
     "tb.vvp",
     1024,
     [](std::size_t k) {
         // Entry 0 is exactly 2047.5, a tie, which the test wants as 2048; entry 256 is 4095 and
         // entry 768 is 0.
         return 2047.5 + 2047.5 * std::sin(2 * std::numbers::pi * static_cast<double>(k) / 1024);
     }},
    {"intel_hex_image_at_0x8000",
     {"--a", "sine:0,360,256,-127,127", "--c", "a", "--size", "byte", "--format", "ihex", "--base",
      "0x8000"},
     "sine.hex",
     "/usr/bin/objcopy",
     "/usr/bin/objcopy -I ihex -O binary sine.hex sine.bin && od -An -v -td1 sine.bin",
     256,
     [](std::size_t k) {
         // The negative half is stored as two's complement bytes, which od prints as signed
         // because of -td1.
         return 127 * std::sin(2 * std::numbers::pi * static_cast<double>(k) / 256);
     }},
};

class Examples : public testing::TestWithParam<Example> {};

TEST_P(Examples, MakeWhatTheirWordsPromise) {
    const Example& example = GetParam();
    if (!installed(example.tool))
        GTEST_SKIP() << example.tool << " is not installed; scripts/install-deps installs it";
    const WorkFolder folder;
    ASSERT_FALSE(folder.path().empty());
    std::vector<std::string> arguments = example.arguments;
    // The parameter is const and shared, so the output path is added to a copy.
    arguments.insert(arguments.end(), {"-o", (folder / example.file).string()});
    const ProgramRun made = runTable(arguments);
    ASSERT_EQ(made.status, 0) << made.err;

    const ToolRun read = run(folder, example.read);
    ASSERT_EQ(read.status, 0) << read.output;
    const std::vector<std::int64_t> numbers = printedNumbers(read.output, 10);
    // Has to be fatal: front() and back() below need at least one number, and the formula holds
    // only for the documented count.
    ASSERT_EQ(numbers.size(), example.count) << read.output;
    // A tie lies exactly 0.5 from the formula, and the extra 1e-9 absorbs the rounding of the
    // double arithmetic.
    for (std::size_t k = 0; k < numbers.size(); ++k)
        EXPECT_LE(std::abs(static_cast<double>(numbers[k]) - example.formula(k)), 0.5 + 1e-9)
            << "k = " << k << ": " << numbers[k];
    // The bound above accepts either neighbour of a tie. The two ends are held to rounding half
    // away from zero, so 2047 for the formula's 2047.5 fails here.
    EXPECT_EQ(numbers.front(), std::llround(example.formula(0)));
    EXPECT_EQ(numbers.back(), std::llround(example.formula(example.count - 1)));
}

INSTANTIATE_TEST_SUITE_P(Documented, Examples, testing::ValuesIn(examples),
                         [](const testing::TestParamInfo<Example>& info) {
                             // The name becomes part of the test's name, so it has to be unique
                             // and made of letters, digits and underscores.
                             return std::string(info.param.name);
                         });

}  // namespace
