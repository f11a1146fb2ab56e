// Each language's arrays, compiled under strict warnings into a program that writes every
// array's bytes, against the table's own numbers: both ends of each size and signedness in
// decimal and hex (C's and C++'s hex in a section of their own), singles and doubles whose
// decimals are long. Each compiler builds all cases
// in one program; gcc also an array long enough to be written in several pieces.

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "ConsumerSupport.h"
#include "Producer.h"
#include "cli/RunProgram.h"

namespace {

using namespace consumers;

enum class Lang { C, Cpp, Rust };

struct Compiler {
    const char* name;
    Lang lang;
    const char* tool;
    const char* command;  // builds ./check from main.*
    bool manyPieces;      // also builds the array of several pieces
};

void PrintTo(const Compiler& compiler, std::ostream* out) {
    *out << compiler.name;
}

// -Weverything minus the warnings of features older than the language asked for: the
// declaration is C++17 by design, and a C99 program may declare after a statement.
const Compiler compilers[] = {
    {"gcc", Lang::C, "/usr/bin/gcc",
     "/usr/bin/gcc -std=c99 -Wall -Wextra -Wpedantic -Wconversion -Werror -o check main.c", true},
    {"clang", Lang::C, "/usr/bin/clang",
     "/usr/bin/clang -std=c99 -Weverything -Werror -Wno-declaration-after-statement -o check "
     "main.c",
     false},
    {"gxx", Lang::Cpp, "/usr/bin/g++",
     "/usr/bin/g++ -std=c++17 -Wall -Wextra -Wpedantic -Wconversion -Werror -o check main.cpp",
     false},
    {"clangxx", Lang::Cpp, "/usr/bin/clang++",
     "/usr/bin/clang++ -std=c++17 -Weverything -Werror -Wno-c++98-compat "
     "-Wno-c++98-compat-pedantic -o check main.cpp",
     false},
    {"rustc", Lang::Rust, "/usr/bin/rustc",
     "/usr/bin/rustc -D warnings --edition 2021 -o check main.rs", false},
};

const char* formatOf(Lang lang) {
    return lang == Lang::C ? "c" : lang == Lang::Cpp ? "cpp" : "rust";
}

struct ArrayCase {
    std::string label;
    TableRecipe recipe;
    OutputOptions options;
    std::string expected;  // the bytes the program writes for this array
};

// Whole numbers at both ends of every size and signedness, decimal and hex, a float table of a
// sine's singles and a double table of means of two sines.
std::vector<ArrayCase> arrayCases(Lang lang) {
    std::vector<ArrayCase> cases;
    for (const WholeSize size : {WholeSize::Byte, WholeSize::Word, WholeSize::Long}) {
        for (const Signedness signedness : {Signedness::Unsigned, Signedness::Signed}) {
            for (const bool hex : {false, true}) {
                ArrayCase c;
                c.label = "t" + std::to_string(cases.size());
                c.recipe.sineA = sineBeyondEnds(21, wholeSizeBits(size), signedness);
                c.options.format = formatOf(lang);
                c.options.size = SizeOptions{size, signedness, Overflow::Saturate, {}};
                c.options.hex = hex;
                c.options.label = c.label;
                c.options.perLine = hex ? 5 : 8;
                if (hex)
                    c.options.indent = "\t";
                if (hex && lang != Lang::Rust)
                    c.options.section = ".rodata.tables";
                c.options.header = "sine of " + numberKindText(size, signedness);
                cases.push_back(c);
            }
        }
    }
    ArrayCase singles;
    singles.label = "t" + std::to_string(cases.size());
    singles.recipe.sineA = "0,359,37,-3.3,1000.7";
    singles.options.format = formatOf(lang);
    singles.options.form = NumberForm::FloatingPoint;
    singles.options.label = singles.label;
    cases.push_back(singles);
    ArrayCase doubles = singles;
    doubles.label = "t" + std::to_string(cases.size());
    doubles.recipe.sineB = "17,300,37,-1e-3,7e10";
    doubles.options.doublePrecision = true;
    doubles.options.label = doubles.label;
    cases.push_back(doubles);
    return cases;
}

// Signed longs in hex, seven to a line, many enough for the output to be made in several pieces,
// the last piece and its last line short.
ArrayCase manyPiecesCase(Lang lang, std::size_t index) {
    ArrayCase c;
    c.label = "t" + std::to_string(index);
    c.recipe.sineA = sineBeyondEnds(140003, 32, Signedness::Signed);
    c.options.format = formatOf(lang);
    c.options.size = SizeOptions{WholeSize::Long, Signedness::Signed, Overflow::Saturate, {}};
    c.options.hex = true;
    c.options.label = c.label;
    c.options.perLine = 7;
    c.options.header = "sine over several pieces";
    return c;
}

std::string floatsOf(const std::string& doubleBytes) {
    std::string bytes;
    for (std::size_t at = 0; at + 8 <= doubleBytes.size(); at += 8) {
        std::uint64_t bits = 0;
        for (std::size_t k = 0; k < 8; ++k)
            bits |= std::uint64_t{static_cast<unsigned char>(doubleBytes[at + k])} << (8 * k);
        const auto single = static_cast<float>(std::bit_cast<double>(bits));
        const auto singleBits = std::bit_cast<std::uint32_t>(single);
        for (std::size_t k = 0; k < 4; ++k)
            bytes += static_cast<char>((singleBits >> (8 * k)) & 0xFF);
    }
    return bytes;
}

std::string rustName(const std::string& label) {
    std::string upper = label;
    for (char& ch : upper)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return upper;
}

// The program that writes each array's bytes in turn, little endian as the build machines are.
std::string mainSource(Lang lang, const std::vector<ArrayCase>& cases) {
    std::string text;
    switch (lang) {
        case Lang::C:
            text += "#if __BYTE_ORDER__ != __ORDER_LITTLE_ENDIAN__\n#error little endian\n#endif\n";
            text += "#include <stdio.h>\n";
            for (const ArrayCase& c : cases)
                text += "#include \"" + c.label + ".h\"\n";
            text += "int main(void) {\n";
            for (const ArrayCase& c : cases)
                text += "    fwrite(" + c.label + ", sizeof " + c.label + "[0], " +
                        rustName(c.label) + "_LEN, stdout);\n";
            text += "    return 0;\n}\n";
            break;
        case Lang::Cpp:
            text += "#if __BYTE_ORDER__ != __ORDER_LITTLE_ENDIAN__\n#error little endian\n#endif\n";
            text += "#include <cstdio>\n";
            for (const ArrayCase& c : cases)
                text += "#include \"" + c.label + ".h\"\n";
            text += "int main() {\n";
            for (const ArrayCase& c : cases)
                text += "    std::fwrite(" + c.label + ".data(), sizeof " + c.label + "[0], " +
                        c.label + ".size(), stdout);\n";
            text += "}\n";
            break;
        case Lang::Rust:
            text += "use std::io::Write;\n";
            for (const ArrayCase& c : cases)
                text += "include!(\"" + c.label + ".rs\");\n";
            text += "fn main() {\n    let mut out: Vec<u8> = Vec::new();\n";
            for (const ArrayCase& c : cases)
                text += "    for v in " + rustName(c.label) +
                        ".iter() { out.extend_from_slice(&v.to_le_bytes()); }\n";
            text += "    std::io::stdout().write_all(&out).unwrap();\n}\n";
            break;
    }
    return text;
}

class ArrayCompile : public testing::TestWithParam<Compiler> {};

TEST_P(ArrayCompile, CompilesCleanToTheTablesOwnBytes) {
    const Compiler& compiler = GetParam();
    if (!installed(compiler.tool))
        GTEST_SKIP() << compiler.tool << " is not installed; scripts/install-deps installs it";
    const WorkFolder folder;
    ASSERT_FALSE(folder.path().empty());

    std::vector<ArrayCase> cases = arrayCases(compiler.lang);
    if (compiler.manyPieces)
        cases.push_back(manyPiecesCase(compiler.lang, cases.size()));
    std::string expected;
    std::string sources;
    for (ArrayCase& c : cases) {
        Produced produced;
        const Result made = produce(c.recipe, c.options, produced);
        ASSERT_TRUE(made.ok) << c.label << ": " << made.message;
        const bool singles = !c.options.size && !c.options.doublePrecision;
        c.expected = singles ? floatsOf(produced.reference) : produced.reference;
        expected += c.expected;
        writeFile(folder / (c.label + (compiler.lang == Lang::Rust ? ".rs" : ".h")),
                  produced.output);
        sources += produced.output;
    }
    const char* mainName = compiler.lang == Lang::C     ? "main.c"
                           : compiler.lang == Lang::Cpp ? "main.cpp"
                                                        : "main.rs";
    writeFile(folder / mainName, mainSource(compiler.lang, cases));

    const ToolRun built = run(folder, compiler.command);
    ASSERT_EQ(built.status, 0) << shown(built.output) << "\n" << shown(sources);
    EXPECT_EQ(built.output, "") << shown(sources);
    const ToolRun ran = run(folder, "./check > out.bin");
    ASSERT_EQ(ran.status, 0) << ran.output;
    const std::string written = readFile(folder / "out.bin");
    ASSERT_EQ(written.size(), expected.size());
    std::size_t at = 0;
    for (const ArrayCase& c : cases) {
        EXPECT_TRUE(written.compare(at, c.expected.size(), c.expected) == 0)
            << c.label << " differs:\n"
            << shown(readFile(folder / (c.label + (compiler.lang == Lang::Rust ? ".rs" : ".h"))));
        at += c.expected.size();
    }
}

INSTANTIATE_TEST_SUITE_P(Compilers, ArrayCompile, testing::ValuesIn(compilers),
                         [](const testing::TestParamInfo<Compiler>& info) {
                             return std::string(info.param.name);
                         });

struct KeywordCase {
    const char* name;
    const char* preset;
    const char* label;
    bool refused;
};

// Each language's own keywords are refused with a usage error, a keyword of another language is
// not; whole numbers and floats alike.
TEST(ArrayLabels, AKeywordOfTheLanguageIsRefused) {
    const KeywordCase cases[] = {
        {"c_int", "c", "int", true},
        {"c_restrict", "c", "restrict", true},
        {"c_class_is_a_name", "c", "class", false},
        {"cpp_class", "cpp", "class", true},
        {"cpp_constexpr", "cpp", "constexpr", true},
        {"cpp_fn_is_a_name", "cpp", "fn", false},
        {"rust_fn", "rust", "fn", true},
        {"rust_Self", "rust", "Self", true},
        {"rust_underscore", "rust", "_", true},
        {"rust_int_is_a_name", "rust", "int", false},
        {"c_digit_first", "c", "1table", true},
    };
    for (const KeywordCase& c : cases) {
        for (const std::vector<std::string>& numbers :
             {std::vector<std::string>{"--size", "byte"},
              std::vector<std::string>{"--form", "double"}}) {
            std::vector<std::string> arguments{
                "--a", "sine:0,360,4,0,255", "--c", "a", "--preset", c.preset, "--label", c.label};
            arguments.insert(arguments.end(), numbers.begin(), numbers.end());
            const ProgramRun ran = runTable(arguments);
            EXPECT_EQ(ran.status, c.refused ? 2 : 0) << c.name << ": " << ran.err;
            if (c.refused) {
                EXPECT_NE(ran.err.find(c.label), std::string::npos) << c.name << ": " << ran.err;
                EXPECT_EQ(ran.out, "") << c.name;
            }
        }
    }
}

}  // namespace
