// The C and C++ headers as code uses them: their text, two includes of one header in a unit, loops
// of int and of size_t over the length under the warnings of signedness, and the section that
// gcc puts the array into.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "ConsumerSupport.h"
#include "Producer.h"
#include "cli/RunProgram.h"

namespace {

using namespace consumers;

// Four bytes, 0, 85, 170 and 255, that need no rounding.
const std::vector<std::string> fourBytes{"--a", "expr:0,0,4,0,255:k*85", "--c", "a", "--size",
                                         "byte"};

TEST(ArrayHeader, HoldsItsArrayInAGuardNamedFromTheLabel) {
    struct Case {
        const char* name;
        std::vector<std::string> options;
        const char* text;
    };
    const Case cases[] = {
        {"C",
         {"--preset", "c", "--label", "gamma8"},
         "#ifndef GAMMA8_H\n#define GAMMA8_H\n\n#include <stdint.h>\n\n#define GAMMA8_LEN 4\n"
         "static const uint8_t gamma8[GAMMA8_LEN] = {\n    0, 85, 170, 255,\n};\n\n#endif\n"},
        {"C in a section",
         {"--preset", "c", "--section", ".rodata.tables"},
         "#ifndef TABLE_H\n#define TABLE_H\n\n#include <stdint.h>\n\n#define TABLE_LEN 4\n"
         "static const uint8_t table[TABLE_LEN] __attribute__((section(\".rodata.tables\"))) = {\n"
         "    0, 85, 170, 255,\n};\n\n#endif\n"},
        {"C++",
         {"--preset", "cpp", "--label", "gamma8"},
         "#ifndef GAMMA8_H\n#define GAMMA8_H\n\n#include <array>\n#include <cstdint>\n\n"
         "inline constexpr std::array<std::uint8_t, 4> gamma8{\n    0, 85, 170, 255,\n};\n\n"
         "#endif\n"},
        {"C++ in a section",
         {"--preset", "cpp", "--section", "tables"},
         "#ifndef TABLE_H\n#define TABLE_H\n\n#include <array>\n#include <cstdint>\n\n"
         "inline constexpr std::array<std::uint8_t, 4> table __attribute__((section(\"tables\"))) "
         "{\n    0, 85, 170, 255,\n};\n\n#endif\n"},
    };
    for (const Case& c : cases) {
        const ProgramRun made = runTable(with(fourBytes, c.options));
        EXPECT_EQ(made.status, 0) << c.name << ": " << made.err;
        EXPECT_EQ(made.out, c.text) << c.name;
    }
}

// The comment of --header comes before the guard, where the line that remakes it is looked for.
TEST(ArrayHeader, TheHeaderLineComesFirst) {
    const ProgramRun made = runTable(with(fourBytes, {"--preset", "c", "--header"}));
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_TRUE(made.out.starts_with("// tarvenna-table ")) << made.out;
    EXPECT_NE(made.out.find("\n#ifndef TABLE_H\n#define TABLE_H\n\n#include <stdint.h>\n"),
              std::string::npos)
        << made.out;
}

struct Compiler {
    const char* name;
    const char* tool;
    const char* format;   // the header's
    const char* command;  // builds ./check from the main source
    const char* mainName;
};

void PrintTo(const Compiler& compiler, std::ostream* out) {
    *out << compiler.name;
}

// The C header in C and in C++, as firmware shared with host tools includes it, and the C++ one.
const Compiler compilers[] = {
    {"gcc", "/usr/bin/gcc", "c",
     "/usr/bin/gcc -std=c99 -Wall -Wextra -Wsign-compare -Wpedantic -Werror -o check main.c",
     "main.c"},
    {"clang", "/usr/bin/clang", "c",
     "/usr/bin/clang -std=c99 -Wall -Wextra -Wsign-compare -Wpedantic -Werror -o check main.c",
     "main.c"},
    {"gxx_c_header", "/usr/bin/g++", "c",
     "/usr/bin/g++ -std=c++17 -Wall -Wextra -Wsign-compare -Wpedantic -Werror -o check main.cpp",
     "main.cpp"},
    {"clangxx_c_header", "/usr/bin/clang++", "c",
     "/usr/bin/clang++ -std=c++17 -Wall -Wextra -Wsign-compare -Wpedantic -Werror -o check "
     "main.cpp",
     "main.cpp"},
    {"gxx", "/usr/bin/g++", "cpp",
     "/usr/bin/g++ -std=c++17 -Wall -Wextra -Wsign-compare -Wpedantic -Werror -o check main.cpp",
     "main.cpp"},
    {"clangxx", "/usr/bin/clang++", "cpp",
     "/usr/bin/clang++ -std=c++17 -Wall -Wextra -Wsign-compare -Wpedantic -Werror -o check "
     "main.cpp",
     "main.cpp"},
};

// Each number by a loop of int, then their sum by a loop of size_t, the header included twice.
std::string loopSource(const Compiler& compiler) {
    if (std::string(compiler.format) == "c") {
        return "#include <stddef.h>\n#include <stdio.h>\n#include \"t.h\"\n#include \"t.h\"\n"
               "int main(void) {\n"
               "    long sum = 0;\n"
               "    for (int i = 0; i < T_LEN; i++) printf(\"%d\\n\", t[i]);\n"
               "    for (size_t i = 0; i < T_LEN; i++) sum += t[i];\n"
               "    printf(\"%ld\\n\", sum);\n"
               "    return 0;\n}\n";
    }
    // std::array's own size is a size_t, as every container's is.
    return "#include <cstddef>\n#include <cstdio>\n#include \"t.h\"\n#include \"t.h\"\n"
           "int main() {\n"
           "    long sum = 0;\n"
           "    for (const auto v : t) std::printf(\"%d\\n\", v);\n"
           "    for (std::size_t i = 0; i < t.size(); i++) sum += t[i];\n"
           "    std::printf(\"%ld\\n\", sum);\n}\n";
}

class ArrayHeaderUse : public testing::TestWithParam<Compiler> {};

TEST_P(ArrayHeaderUse, IncludedTwiceAndLoopedOverCleanly) {
    const Compiler& compiler = GetParam();
    if (!installed(compiler.tool))
        GTEST_SKIP() << compiler.tool << " is not installed; scripts/install-deps installs it";
    const WorkFolder folder;
    ASSERT_FALSE(folder.path().empty());
    OutputOptions options;
    options.format = compiler.format;
    options.size = SizeOptions{WholeSize::Word, Signedness::Signed, Overflow::Error, {}};
    options.label = "t";
    Produced produced;
    const Result made = produce({"0,360,300,-30000,30000", ""}, options, produced);
    ASSERT_TRUE(made.ok) << made.message;
    writeFile(folder / "t.h", produced.output);
    writeFile(folder / compiler.mainName, loopSource(compiler));

    const ToolRun built = run(folder, compiler.command);
    ASSERT_EQ(built.status, 0) << built.output << "\n" << produced.output;
    EXPECT_EQ(built.output, "");
    const ToolRun ran = run(folder, "./check");
    ASSERT_EQ(ran.status, 0) << ran.output;
    std::ostringstream expected;
    long sum = 0;
    for (const std::int64_t number :
         numbersOf(produced.reference, WholeSize::Word, Signedness::Signed)) {
        expected << number << "\n";
        sum += number;
    }
    expected << sum << "\n";
    EXPECT_TRUE(sameText(ran.output, expected.str()));
}

INSTANTIATE_TEST_SUITE_P(Compilers, ArrayHeaderUse, testing::ValuesIn(compilers),
                         [](const testing::TestParamInfo<Compiler>& info) {
                             return std::string(info.param.name);
                         });

TEST(ArraySection, GccPutsTheArrayIntoTheSectionNamed) {
    struct Case {
        const char* name;
        const char* format;
        const char* unitName;
        const char* source;  // takes the array's address, so that the array is kept
        const char* command;
    };
    const Case cases[] = {
        {"C", "c", "unit.c",
         "#include \"t.h\"\nconst void *address(void);\nconst void *address(void) { return t; }\n",
         "/usr/bin/gcc -std=c99 -Wall -Wextra -Werror -c -o t.o unit.c"},
        {"C++", "cpp", "unit.cpp",
         "#include \"t.h\"\nconst void *address();\nconst void *address() { return t.data(); }\n",
         "/usr/bin/g++ -std=c++17 -Wall -Wextra -Werror -c -o t.o unit.cpp"},
    };
    for (const char* tool : {"/usr/bin/objdump", "/usr/bin/gcc", "/usr/bin/g++"}) {
        if (!installed(tool))
            GTEST_SKIP() << tool << " is not installed; scripts/install-deps installs it";
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WorkFolder folder;
        ASSERT_FALSE(folder.path().empty());
        // 100 signed words: 200 bytes in the section.
        const ProgramRun made =
            runTable({"--a", "sine:0,360,100,-1000,1000", "--c", "a", "--size", "word", "--preset",
                      c.format, "--label", "t", "--section", ".rodata.tables"});
        ASSERT_EQ(made.status, 0) << made.err;
        writeFile(folder / "t.h", made.out);
        writeFile(folder / c.unitName, c.source);
        const ToolRun built = run(folder, c.command);
        ASSERT_EQ(built.status, 0) << built.output << "\n" << made.out;
        const ToolRun headers = run(folder, "/usr/bin/objdump -h t.o");
        ASSERT_EQ(headers.status, 0) << headers.output;
        EXPECT_EQ(sectionSize(headers.output, ".rodata.tables"), 200) << headers.output;
    }
}

}  // namespace
