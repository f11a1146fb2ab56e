// The avr array: its text, and avr-gcc linking more tables for an ATmega328P than its 2 KiB of RAM
// could hold, every one in flash where pgm_read_byte reads it, none in .data.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "ConsumerSupport.h"
#include "Producer.h"
#include "cli/RunProgram.h"

namespace {

using namespace consumers;

TEST(AvrArray, HoldsItsArrayInFlashByPROGMEM) {
    struct Case {
        const char* name;
        std::vector<std::string> options;
        const char* text;
    };
    const Case cases[] = {
        {"whole numbers",
         {"--size", "byte", "--label", "gamma8"},
         "#ifndef GAMMA8_H\n#define GAMMA8_H\n\n#include <avr/pgmspace.h>\n#include <stdint.h>\n\n"
         "#define GAMMA8_LEN 4\nstatic const uint8_t gamma8[GAMMA8_LEN] PROGMEM = {\n"
         "    0, 85, 170, 255,\n};\n\n#endif\n"},
        {"singles, which need no <stdint.h>",
         {"--form", "float"},
         "#ifndef TABLE_H\n#define TABLE_H\n\n#include <avr/pgmspace.h>\n\n#define TABLE_LEN 4\n"
         "static const float table[TABLE_LEN] PROGMEM = {\n    0.0f, 85.0f, 170.0f, 255.0f,\n};\n\n"
         "#endif\n"},
        // avr-gcc drops a section given beside PROGMEM; a .progmem section is in flash itself.
        {"a section of flash in place of PROGMEM",
         {"--size", "byte", "--section", ".progmem.tables"},
         "#ifndef TABLE_H\n#define TABLE_H\n\n#include <avr/pgmspace.h>\n#include <stdint.h>\n\n"
         "#define TABLE_LEN 4\n"
         "static const uint8_t table[TABLE_LEN] __attribute__((section(\".progmem.tables\"))) = {\n"
         "    0, 85, 170, 255,\n};\n\n#endif\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments{"--a", "expr:0,0,4,0,255:k*85", "--c", "a", "--preset",
                                           "avr"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const ProgramRun made = runTable(arguments);
        EXPECT_EQ(made.status, 0) << c.name << ": " << made.err;
        EXPECT_EQ(made.out, c.text) << c.name;
    }
}

struct FlashTable {
    const char* label;
    TableRecipe recipe;
    WholeSize size;
    Signedness signedness;
    const char* section;  // none: PROGMEM's
};

// 768 bytes each, 2,304 in all: in RAM they would not fit the ATmega328P's 2,048 bytes.
const FlashTable flashTables[] = {
    {"bytes", {"0,360,768,0,255", ""}, WholeSize::Byte, Signedness::Unsigned, nullptr},
    {"words", {"0,360,384,-32767,32767", ""}, WholeSize::Word, Signedness::Signed, nullptr},
    {"longs", {"0,360,192,-2e9,2e9", ""}, WholeSize::Long, Signedness::Signed, ".progmem.tables"},
};

// Every table read through avr-libc's own readers, each loop of another type of index.
constexpr const char* readingMain =
    "#include <stddef.h>\n#include <stdint.h>\n"
    "#include \"bytes.h\"\n#include \"words.h\"\n#include \"longs.h\"\n"
    "volatile uint32_t sink;\n"
    "int main(void) {\n"
    "    uint32_t sum = 0;\n"
    "    for (int i = 0; i < BYTES_LEN; i++) sum += pgm_read_byte(&bytes[i]);\n"
    "    for (size_t i = 0; i < WORDS_LEN; i++) sum += pgm_read_word(&words[i]);\n"
    "    for (unsigned i = 0; i < LONGS_LEN; i++) sum += pgm_read_dword(&longs[i]);\n"
    "    sink = sum;\n"
    "    return 0;\n}\n";

// The address avr-nm gives a symbol, or -1 where it lists none of the name.
long symbolAddress(const std::string& symbols, const std::string& name) {
    std::istringstream lines(symbols);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string address, kind, symbol;
        if (words >> address >> kind >> symbol && symbol == name)
            return std::stol(address, nullptr, 16);
    }
    return -1;
}

TEST(AvrArray, AvrGccLinksTablesBeyondTheRamIntoFlash) {
    for (const char* tool : {"/usr/bin/avr-gcc", "/usr/bin/avr-objdump", "/usr/bin/avr-objcopy",
                             "/usr/bin/avr-nm", "/usr/bin/avr-size"}) {
        if (!installed(tool))
            GTEST_SKIP() << tool << " is not installed (gcc-avr, binutils-avr and avr-libc); "
                         << "scripts/install-deps installs it";
    }
    const WorkFolder folder;
    ASSERT_FALSE(folder.path().empty());
    std::vector<std::string> references;
    for (const FlashTable& table : flashTables) {
        OutputOptions options;
        options.format = "avr";
        options.size = SizeOptions{table.size, table.signedness, Overflow::Error, {}};
        options.label = table.label;
        options.hex = table.size != WholeSize::Byte;
        if (table.section)
            options.section = table.section;
        Produced produced;
        const Result made = produce(table.recipe, options, produced);
        ASSERT_TRUE(made.ok) << table.label << ": " << made.message;
        ASSERT_EQ(produced.reference.size(), 768u) << table.label;
        writeFile(folder / (std::string(table.label) + ".h"), produced.output);
        references.push_back(produced.reference);
    }
    writeFile(folder / "main.c", readingMain);

    const ToolRun built = run(folder,
                              "/usr/bin/avr-gcc -mmcu=atmega328p -Os -Wall -Wextra -Wsign-compare "
                              "-Werror -c -o main.o main.c && "
                              "/usr/bin/avr-gcc -mmcu=atmega328p -Os -o main.elf main.o");
    ASSERT_EQ(built.status, 0) << built.output;
    EXPECT_EQ(built.output, "");

    const ToolRun objectSections = run(folder, "/usr/bin/avr-objdump -h main.o");
    ASSERT_EQ(objectSections.status, 0) << objectSections.output;
    EXPECT_EQ(sectionSize(objectSections.output, ".progmem.data"), 2 * 768)
        << objectSections.output;
    EXPECT_EQ(sectionSize(objectSections.output, ".progmem.tables"), 768) << objectSections.output;
    EXPECT_LE(sectionSize(objectSections.output, ".data"), 0) << objectSections.output;

    // avr-size's text, data and bss of the program: the tables in its flash, nothing in .data.
    const ToolRun sizes = run(folder, "/usr/bin/avr-size main.elf | tail -n 1");
    ASSERT_EQ(sizes.status, 0) << sizes.output;
    std::istringstream sizeWords(sizes.output);
    long text = 0;
    long data = -1;
    sizeWords >> text >> data;
    EXPECT_GE(text, 3 * 768) << sizes.output;
    EXPECT_EQ(data, 0) << sizes.output;

    // Each table's bytes in the flash image at its symbol's address, as pgm_read_byte reads them.
    const ToolRun symbols = run(folder, "/usr/bin/avr-nm main.elf");
    ASSERT_EQ(symbols.status, 0) << symbols.output;
    const ToolRun image = run(folder, "/usr/bin/avr-objcopy -O binary -j .text main.elf flash.bin");
    ASSERT_EQ(image.status, 0) << image.output;
    const std::string flash = readFile(folder / "flash.bin");
    for (std::size_t k = 0; k < std::size(flashTables); ++k) {
        const long address = symbolAddress(symbols.output, flashTables[k].label);
        ASSERT_GE(address, 0) << flashTables[k].label << "\n" << symbols.output;
        ASSERT_LE(static_cast<std::size_t>(address) + 768, flash.size()) << flashTables[k].label;
        EXPECT_TRUE(sameText(flash.substr(static_cast<std::size_t>(address), 768), references[k]))
            << flashTables[k].label;
    }
}

}  // namespace
