#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "cli/RunProgram.h"
#include "output/Formats.h"

namespace {

namespace fs = std::filesystem;

// Eight bytes from 0 to 100: every format can hold them.
const std::vector<std::string> eightBytes{"--a", "sine:0,360,8,0,100", "--c", "a", "--size",
                                          "byte"};

// One option of the output as a user gives it, with what it needs to be given at all.
struct GivenOption {
    std::string_view flag;
    std::vector<std::string> arguments;
};

const GivenOption givenOptions[] = {
    {"--preset", {"--preset", "gas"}},
    {"--directive", {"--directive", "DB"}},
    {"--indent", {"--indent", "  "}},
    {"--label", {"--label", "t"}},
    {"--header", {"--header"}},
    {"--comment", {"--header", "--comment", "#"}},
    {"--hex", {"--hex"}},
    {"--hex-style", {"--hex", "--hex-style", "0x"}},
    {"--per-line", {"--per-line", "4"}},
    // A name every array takes, an AVR's among them, which keeps its tables in flash.
    {"--section", {"--section", ".progmem.t"}},
    {"--endian", {"--endian", "big"}},
    {"--base", {"--base", "16"}},
    {"--entry", {"--entry", "0x20"}},
    {"--record-bytes", {"--record-bytes", "8"}},
    {"--rate", {"--rate", "8000"}},
    {"--wavetable", {"--wavetable"}},
};

// What each format has a use for, from what it writes: the text is assembler source in a
// preset's syntax; the raw bytes and the images have a byte order, the images an address and
// records and an entry address, the S-record image a header record; the arrays a name and lines of
// values, those of C and C++ a linker section too; the memory-init files a comment at the top,
// the readmem files an address and the VHDL packages a name and lines; the wave file a rate and a
// clm chunk; the NumPy file nothing but its numbers; the CSV a name for its column, the list
// nothing but its numbers.
struct Takes {
    std::string_view format;
    std::vector<std::string_view> flags;
};

const Takes designed[] = {
    {"text",
     {"--preset", "--directive", "--indent", "--label", "--header", "--comment", "--hex",
      "--hex-style", "--per-line"}},
    {"bin", {"--preset", "--endian"}},
    {"c", {"--indent", "--label", "--header", "--hex", "--per-line", "--section"}},
    {"avr", {"--indent", "--label", "--header", "--hex", "--per-line", "--section"}},
    {"cpp", {"--indent", "--label", "--header", "--hex", "--per-line", "--section"}},
    {"rust", {"--indent", "--label", "--header", "--hex", "--per-line"}},
    {"mem", {"--header", "--base"}},
    {"memb", {"--header", "--base"}},
    {"mif", {"--header"}},
    {"coe", {"--header"}},
    {"vhdl", {"--label", "--header", "--per-line"}},
    {"vhdl93", {"--label", "--header", "--per-line"}},
    {"ihex", {"--preset", "--endian", "--base", "--entry", "--record-bytes"}},
    {"srec", {"--preset", "--header", "--endian", "--base", "--entry", "--record-bytes"}},
    {"wav", {"--rate", "--wavetable"}},
    {"npy", {}},
    {"csv", {"--label"}},
    {"list", {}},
};

// Without a size, of the wave file's options: the float wave's rate, clm chunk and what becomes of
// a sample beyond -1 ... 1; the other formats that hold C's values without a size take none.
const Takes designedWithoutSize[] = {
    {"text", {}}, {"c", {}},    {"avr", {}},
    {"cpp", {}},  {"rust", {}}, {"wav", {"--rate", "--wavetable", "--overflow"}},
    {"npy", {}},  {"csv", {}},  {"list", {}},
};

const GivenOption waveOptions[] = {
    {"--rate", {"--rate", "8000"}},
    {"--wavetable", {"--wavetable"}},
    {"--overflow", {"--overflow", "saturate"}},
};

bool takes(const Takes& format, std::string_view flag) {
    return std::find(format.flags.begin(), format.flags.end(), flag) != format.flags.end();
}

// A comment is the header's and a hex style the hex numbers': where the format refuses the
// option they belong to, that is the one named.
std::string_view refusedFlag(const Takes& format, const GivenOption& option) {
    if (option.flag == "--comment" && !takes(format, "--header"))
        return "--header";
    if (option.flag == "--hex-style" && !takes(format, "--hex"))
        return "--hex";
    return option.flag;
}

const Takes* designOf(std::string_view format) {
    const auto found = std::find_if(std::begin(designed), std::end(designed),
                                    [format](const Takes& row) { return row.format == format; });
    return found == std::end(designed) ? nullptr : &*found;
}

class FormatOptions : public ::testing::Test {
protected:
    FormatOptions() {
        std::string name = (fs::temp_directory_path() / "tarvenna-table-XXXXXX").string();
        if (::mkdtemp(name.data()) != nullptr)
            folder = name;
    }
    ~FormatOptions() override {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    // A refused run: status 2, its one line, nothing on standard output and no file.
    void expectRefused(const std::vector<std::string>& arguments, const std::string& message) {
        const fs::path file = folder / "table.out";
        const ProgramRun run = runTable(with(arguments, {"-o", file.string()}));
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "tarvenna-table: " + message + "\n");
        EXPECT_EQ(run.out, "");
        EXPECT_TRUE(fs::is_empty(folder)) << "a refused run left a file";
        std::error_code ignored;
        fs::remove(file, ignored);
    }

    fs::path folder;
};

TEST_F(FormatOptions, EveryFormatRefusesEachOptionItHasNoUseFor) {
    ASSERT_FALSE(folder.empty());
    for (const Format& format : formats()) {
        const Takes* design = designOf(format.name);
        ASSERT_NE(design, nullptr) << "no design for --format " << format.name;
        for (const GivenOption& option : givenOptions) {
            if (takes(*design, option.flag))
                continue;
            SCOPED_TRACE("--format " + std::string(format.name) + " " + std::string(option.flag));
            expectRefused(
                with(with(eightBytes, {"--format", std::string(format.name)}), option.arguments),
                "--format " + std::string(format.name) + " takes no " +
                    std::string(refusedFlag(*design, option)));
        }
    }
}

TEST(FormatOptionsTaken, EveryFormatWritesWithEachOptionItTakes) {
    for (const Format& format : formats()) {
        const Takes* design = designOf(format.name);
        ASSERT_NE(design, nullptr) << "no design for --format " << format.name;
        for (const GivenOption& option : givenOptions) {
            if (!takes(*design, option.flag))
                continue;
            SCOPED_TRACE("--format " + std::string(format.name) + " " + std::string(option.flag));
            const ProgramRun run = runTable(
                with(with(eightBytes, {"--format", std::string(format.name)}), option.arguments));
            EXPECT_EQ(run.status, 0);
            EXPECT_EQ(run.err, "");
            EXPECT_NE(run.out, "");
        }
    }
}

// A byte reads the same in either order, so a table of bytes is written in every format of
// bytes without --endian; words and longs have no order but the one given, or the preset's.
TEST_F(FormatOptions, OnlyNumbersWiderThanABytesAskForTheByteOrder) {
    ASSERT_FALSE(folder.empty());
    const std::vector<std::string> byteFormats[] = {
        {"--binary"},         {"--format", "bin"}, {"--format", "ihex"},
        {"--format", "srec"}, {"--format", "wav"}, {"--format", "npy"},
    };
    for (const std::vector<std::string>& format : byteFormats) {
        SCOPED_TRACE(format.back());
        const ProgramRun run = runTable(with(with(eightBytes, format), {"-o", "-"}));
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        EXPECT_NE(run.out, "");
    }
    const struct {
        std::vector<std::string> format;
        const char* named;
    } refusals[] = {
        {{"--binary"}, "--binary"},
        {{"--format", "bin"}, "--binary"},
        {{"--format", "ihex"}, "--format ihex"},
        {{"--format", "srec"}, "--format srec"},
    };
    for (const char* size : {"word", "long"}) {
        for (const auto& refusal : refusals) {
            SCOPED_TRACE(std::string(size) + " " + refusal.format.back());
            expectRefused(
                with({"--a", "sine:0,360,8,0,100", "--c", "a", "--size", size}, refusal.format),
                std::string(refusal.named) +
                    ": give the byte order with --endian big or little, or a --preset");
        }
    }
}

TEST_F(FormatOptions, WithoutASizeOnlyTheFloatWaveTakesTheWaveOptions) {
    ASSERT_FALSE(folder.empty());
    const std::vector<std::string> floats{"--a",  "sine:0,360,8,-1,1", "--c", "a", "--form",
                                          "float"};
    for (const Format& format : formats()) {
        if (format.size == SizeNeed::Required)
            continue;
        const auto design =
            std::find_if(std::begin(designedWithoutSize), std::end(designedWithoutSize),
                         [&format](const Takes& row) { return row.format == format.name; });
        ASSERT_NE(design, std::end(designedWithoutSize))
            << "no design for --format " << format.name;
        for (const GivenOption& option : waveOptions) {
            SCOPED_TRACE("--format " + std::string(format.name) + " " + std::string(option.flag));
            const std::vector<std::string> arguments =
                with(with(floats, {"--format", std::string(format.name)}), option.arguments);
            if (takes(*design, option.flag)) {
                const ProgramRun run = runTable(arguments);
                EXPECT_EQ(run.status, 0);
                EXPECT_EQ(run.err, "");
                EXPECT_NE(run.out, "");
            } else if (option.flag == "--overflow") {
                expectRefused(arguments, "--overflow requires --size");
            } else {
                expectRefused(arguments, "--format " + std::string(format.name) + " takes no " +
                                             std::string(option.flag));
            }
        }
    }
}

TEST_F(FormatOptions, OptionsThatMeanNothingTogetherAreRefusedNamingBoth) {
    ASSERT_FALSE(folder.empty());
    struct Case {
        const char* name;
        std::vector<std::string> options;
        const char* message;
    };
    const Case cases[] = {
        {"a rounding of the integer form's floors",
         {"--form", "integer", "--round", "ceil"},
         "--round ceil: --form integer writes the floor of each value; give one of them"},
        {"even the default rounding, given",
         {"--form", "integer", "--round", "even", "--format", "c"},
         "--round even: --form integer writes the floor of each value; give one of them"},
        {"a header of the raw bytes by name",
         {"--format", "bin", "--header", "--endian", "little"},
         "--format bin takes no --header"},
        {"a header of the raw bytes",
         {"--binary", "--header", "--endian", "little"},
         "--header excludes --binary"},
        {"a style the preset's assembler does not read",
         {"--preset", "gas", "--hex", "--hex-style", "dollar"},
         "--hex-style dollar: gas reads 0x only"},
        {"a style of two the assembler reads",
         {"--preset", "nasm", "--hex", "--hex-style", "dollar"},
         "--hex-style dollar: nasm reads 0x or h"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectRefused(with(eightBytes, c.options), c.message);
    }
}

TEST(FormatOptionsTaken, EachOfTwoOptionsAloneIsWritten) {
    const std::vector<std::string> cases[] = {
        {"--form", "integer"},
        {"--form", "rounded", "--round", "ceil"},
        {"--round", "floor"},
        {"--preset", "z80", "--hex", "--hex-style", "dollar"},
    };
    for (const std::vector<std::string>& options : cases) {
        SCOPED_TRACE(options[1]);
        const ProgramRun run = runTable(with(eightBytes, options));
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
    }
}

}  // namespace
