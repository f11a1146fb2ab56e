#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cli/RunProgram.h"

namespace {

namespace fs = std::filesystem;

// Start and end angle are both 0, so each of the four values is the middle of 0 ... 63, 31.5,
// which is written as 32.
const std::vector<std::string> four{"--a", "sine:0,0,4,0,63", "--c", "a"};

// The message leaves out the leading "tarvenna-table: " and the final line feed, which
// expectRefused adds before it compares.
struct Refusal {
    const char* name;
    std::vector<std::string> arguments;
    std::string message;  // all of standard error
};

// Each run also names a file to write, which a refusal never makes.
class UserText : public ::testing::Test {
protected:
    // mkdtemp replaces the X's in the string itself, so it needs a writable buffer, and the folder
    // is taken over only after it succeeded. Each test thus works in a directory of its own.
    UserText() {
        std::string name = (fs::temp_directory_path() / "tarvenna-text-XXXXXX").string();
        if (::mkdtemp(name.data()) != nullptr)
            folder = name;
    }
    // The error code overload keeps a failed removal from throwing out of the destructor.
    ~UserText() override {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    // Adds -o to the arguments, so the run would have a file to write if it got that far. The
    // folder must be empty beforehand; the cases of one test share it, and a file left by one
    // would fail the next as well.
    void expectRefused(const Refusal& refusal) const {
        SCOPED_TRACE(refusal.name);
        const fs::path file = folder / "t.asm";
        const ProgramRun run = runTable(with(refusal.arguments, {"-o", file.string()}));
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "tarvenna-table: " + refusal.message + "\n");
        EXPECT_EQ(run.out, "");
        // Looking at the whole folder also finds a leftover under another name than t.asm.
        EXPECT_TRUE(fs::is_empty(folder));
    }

    fs::path folder;
};

TEST_F(UserText, AControlCharacterInATextOfTheOutputIsRefused) {
    const std::vector<std::string> nasm = with(four, {"--size", "byte", "--preset", "nasm"});
    const auto holds = [](const std::string& option, const std::string& shown) {
        return option + ": holds a control character (" + shown +
               "), which no line of the output may hold";
    };
    const Refusal refusals[] = {
        {"a statement after a line feed", with(nasm, {"--directive", "db 0xEE\ndb"}),
         holds("--directive", "\\n")},
        {"a carriage return", with(nasm, {"--directive", "db\r"}), holds("--directive", "\\r")},
        {"a vertical tab", with(nasm, {"--directive", "\vdb"}), holds("--directive", "\\v")},
        {"a form feed", with(nasm, {"--directive", "d\fb"}), holds("--directive", "\\f")},
        {"an escape", with(nasm, {"--directive", "\x1b[2Jdb"}), holds("--directive", "\\x1b")},
        {"a delete", with(nasm, {"--directive", "db\x7f"}), holds("--directive", "\\x7f")},
        // CSI, which some terminals obey as they obey ESC [, in UTF-8 and as a raw byte.
        {"a C1 control in the directive",
         with(nasm, {"--directive",
                     "dc\xc2\x9b"
                     "2J"}),
         holds("--directive", "\\xc2\\x9b")},
        {"a raw C1 byte in the directive",
         with(nasm, {"--directive",
                     "dc\x9b"
                     "2J"}),
         holds("--directive", "\\x9b")},
        {"a C1 control in the indent", with(nasm, {"--indent", "\xc2\x85"}),
         holds("--indent", "\\xc2\\x85")},
        {"a raw C1 byte in the comment", with(nasm, {"--header", "--comment", ";\x9d"}),
         holds("--comment", "\\x9d")},
        {"a C1 control in a step",
         {"--a", "sine:0,0,4,0,63\xc2\x9b", "--c", "a"},
         "--a sine:0,0,4,0,63\\xc2\\x9b (step 1 of 2): holds a control character (\\xc2\\x9b), "
         "which no line of the output may hold"},
        {"a byte outside UTF-8", with(nasm, {"--directive", "db\xff"}),
         "--directive: holds a byte that is not UTF-8 (\\xff), which no line of the output may "
         "hold"},
        {"a surrogate's UTF-8 form", with(nasm, {"--directive", "db\xed\xa0\x80"}),
         "--directive: holds a byte that is not UTF-8 (\\xed), which no line of the output may "
         "hold"},
        {"a statement in the indent", with(nasm, {"--indent", "\tdb 1,2,3\n\t"}),
         holds("--indent", "\\n")},
        {"the window's text, without a size", with(four, {"--directive", "DC.B\x01"}),
         holds("--directive", "\\x01")},
        {"a line break in the comment", with(nasm, {"--header", "--comment", ";\n"}),
         holds("--comment", "\\n")},
        {"an empty comment", with(four, {"--header", "--comment", ""}),
         "--comment: empty or blank, but the --header line needs what starts a comment, such as ;"},
        {"a comment of blanks", with(four, {"--header", "--comment", " \t"}),
         "--comment: empty or blank, but the --header line needs what starts a comment, such as ;"},
        {"a line break in a label", with(nasm, {"--label", "t\nt"}),
         "--label t\\nt: not a name: letters, digits and _, no digit first"},
        {"a line break in a step, which the header line repeats",
         {"--a", "sine:0,0,4,0,63\n", "--c", "a", "--header"},
         "--a sine:0,0,4,0,63\\n (step 1 of 2): holds a control character (\\n), which no line "
         "of the output may hold"},
    };
    for (const Refusal& refusal : refusals)
        expectRefused(refusal);
}

// A tab is a blank to an assembler: the presets indent with one, and nasm assembles the text
// with tabs in every text that allows them.
TEST_F(UserText, TabsStayInTheTextsAndAssemble) {
    const fs::path source = folder / "t.asm";
    const ProgramRun run = runTable({"--a", "sine:0,0,4\t,0,63", "--c", "a", "--size", "byte",
                                     "--preset", "nasm", "--indent", "\t\t", "--directive", "db\t",
                                     "--header", "--comment", "\t;", "-o", source.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(contents(source),
              "\t; tarvenna-table --a 'sine:0,0,4\t,0,63' --c a --precision double --size byte "
              "--preset nasm "
              "--directive 'db\t' --indent '\t\t' --header --comment '\t;'\n"
              "\t\tdb\t 32, 32, 32, 32\n");
    const fs::path bytes = folder / "t.bin";
    const ProgramRun nasm =
        runProgram({"/usr/bin/nasm", "-f", "bin", "-o", bytes.string(), source.string()});
    ASSERT_EQ(nasm.status, 0) << nasm.err;
    EXPECT_EQ(contents(bytes), "    ");
}

TEST_F(UserText, AFieldTextThatIsNoNumberIsRefused) {
    // Puts the step on side A and copies it to C, which makes the bad step number 1 of 2 in the
    // messages.
    const auto step = [](const std::string& value) {
        return std::vector<std::string>{"--a", value, "--c", "a"};
    };
    // The fields are START, END, COUNT, MIN and MAX, and the message names the leftmost bad one,
    // as "a,b,c,d,e" shows. Hexadecimal and nan are refused too, though common C number parsers
    // would read them: 0x167 would be 359.
    const Refusal refusals[] = {
        {"the letter O for a zero", step("sine:0,36O,16,0,63"),
         "--a sine:0,36O,16,0,63 (step 1 of 2): END \"36O\" is not a number"},
        {"hexadecimal", step("sine:0,0x167,16,0,63"),
         "--a sine:0,0x167,16,0,63 (step 1 of 2): END \"0x167\" is not a number"},
        {"a start", step("sine:zero,359,16,0,63"),
         "--a sine:zero,359,16,0,63 (step 1 of 2): START \"zero\" is not a number"},
        {"a count with a word", step("rnd:0,0,9 values,0,63"),
         "--a rnd:0,0,9 values,0,63 (step 1 of 2): COUNT \"9 values\" is not a number"},
        {"a minimum of blanks", step("sine:0,359,16, ,63"),
         "--a sine:0,359,16, ,63 (step 1 of 2): MIN \" \" is not a number"},
        {"not a number", step("true-rnd:0,0,16,0,nan"),
         "--a true-rnd:0,0,16,0,nan (step 1 of 2): MAX \"nan\" is not a number"},
        {"an exponent without digits", step("sine:0,359,16,0,6e"),
         "--a sine:0,359,16,0,6e (step 1 of 2): MAX \"6e\" is not a number"},
        {"the first of several", step("sine:a,b,c,d,e"),
         "--a sine:a,b,c,d,e (step 1 of 2): START \"a\" is not a number"},
        {"on side B",
         {"--b", "sine:0,359,16,0,6 3", "--c", "b"},
         "--b sine:0,359,16,0,6 3 (step 1 of 2): MAX \"6 3\" is not a number"},
    };
    for (const Refusal& refusal : refusals)
        expectRefused(refusal);

    // Empty texts keep the last values; blanks around a number, signs, points and exponents read.
    const ProgramRun kept = runTable({"--a", "sine:0,0,2,0,63", "--a", "sine:,,,,", "--a",
                                      "sine: -0 ,+0.,2e0,.0e1, 63.\t", "--c", "a"});
    EXPECT_EQ(kept.status, 0) << kept.err;
    // All three steps describe the same table: ",,,," keeps 0, 0, 2, 0 and 63, and the last step
    // spells them as -0, +0., 2e0, .0e1 and 63. again. Two values of 31.5 come out as 32.
    EXPECT_EQ(kept.out, "DC.B  32,  32\n");
}

TEST_F(UserText, AMessageIsOneLineThatShowsControlCharactersAndCutsLongTexts) {
    const std::string long130k(130000, '9');
    std::vector<std::string> manySteps = with(four, {"--b", "sine:0,359,-4,0,63"});
    manySteps.resize(manySteps.size() + 9997, "--to-b");
    const std::string sixty9s(60, '9');
    const Refusal refusals[] = {
        {"a line feed in a word", with(four, {"--form", "x\ny"}),
         "--form x\\ny: use rounded, integer, float, short or double"},
        {"an escape sequence", with(four, {"--form", "\x1b]0;owned\x07"}),
         "--form \\x1b]0;owned\\a: use rounded, integer, float, short or double"},
        {"a C1 control",
         with(four, {"--form",
                     "\xc2\x9b"
                     "31m"}),
         "--form \\xc2\\x9b31m: use rounded, integer, float, short or double"},
        {"a raw C1 byte in a field",
         {"--a",
          "sine:0,\x9b"
          "5,16,0,63",
          "--c", "a"},
         "--a sine:0,\\x9b5,16,0,63 (step 1 of 2): holds a control character (\\x9b), which no "
         "line of the output may hold"},
        {"a raw C1 byte in a word",
         with(four, {"--form",
                     "\x9b"
                     "31m"}),
         "--form \\x9b31m: use rounded, integer, float, short or double"},
        {"a tab", with(four, {"--form", "\tfloat"}),
         "--form \\tfloat: use rounded, integer, float, short or double"},
        {"UTF-8 as it is", with(four, {"--form", "rundé"}),
         "--form rundé: use rounded, integer, float, short or double"},
        {"a field of 130,000 characters",
         {"--a", "sine:0," + long130k + "x,16,0,63", "--c", "a"},
         "--a sine:0," + std::string(53, '9') +
             "... (129956 more characters) (step 1 of 2): END \"" + sixty9s +
             "... (129941 more characters)\" is not a number"},
        {"a word of 130,000 characters", with(four, {"--size", long130k}),
         "--size " + sixty9s + "... (129940 more characters): use byte, word or long"},
        {"an argument no option takes", with(four, {std::string(3000, 'x')}),
         "unexpected word: " + std::string(60, 'x') + "... (2940 more characters)"},
        {"one of 10,000 steps", manySteps,
         "--b sine:0,359,-4,0,63 (step 3 of 10000): The # of Values is lower than 1"},
    };
    for (const Refusal& refusal : refusals)
        expectRefused(refusal);

    // The writer's file name, escaped.
    const std::string name = (folder / "\x1b[31mred\n" / "t.inc").string();
    const ProgramRun run = runTable(with(four, {"-o", name}));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "tarvenna-table: " + folder.string() +
                           "/\\x1b[31mred\\n/t.inc: No such file or directory\n");
}

// Too little memory for the tables is exit status 2, as --help and the manual page say.
TEST(UserMemory, TooLittleMemoryIsAUsageErrorAsTheHelpSays) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit";
#endif
    RunSetup small;
    // 200 << 20 is 209715200, or 12.5 bytes for each of the 16777216 values. A single and a double
    // per value would already take 12.
    small.memoryLimit = 200u << 20;
    const ProgramRun run = runTable({"--a", "sine:0,359,16777216,0,63", "--c", "a"}, small);
    EXPECT_EQ(run.status, 2);
    // Where it runs out depends on the limit: a step or the rendering.
    EXPECT_TRUE(run.err.starts_with("tarvenna-table: --")) << run.err;
    EXPECT_TRUE(run.err.ends_with(": Not enough memory for 16777216 values\n")) << run.err;
    EXPECT_EQ(run.out, "");

    const std::string help = runTable({"--help"}).out;
    const std::size_t two = help.find("\n  2  ");
    const std::size_t three = help.find("\n  3  ");
    // Cuts out the text between the entries for status 2 and 3, so that "memory" elsewhere in the
    // help does not count. A missing entry 2 gives npos, which is below nothing and stops the test
    // before substr could throw.
    ASSERT_LT(two, three);
    EXPECT_NE(help.substr(two, three - two).find("memory"), std::string::npos);

    std::ifstream page(std::string(TARVENNA_SOURCE_DIR) + "/cli/tarvenna-table.1");
    const std::string manual{std::istreambuf_iterator<char>(page),
                             std::istreambuf_iterator<char>()};
    const std::size_t manualTwo = manual.find(".B 2\n");
    const std::size_t manualThree = manual.find(".B 3\n");
    // If the page could not be read, both positions are npos and therefore equal, and the test
    // stops here.
    ASSERT_LT(manualTwo, manualThree);
    EXPECT_NE(manual.substr(manualTwo, manualThree - manualTwo).find("memory"), std::string::npos);
}

}  // namespace
