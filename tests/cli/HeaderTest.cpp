#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/RunProgram.h"
#include "output/Formats.h"
#include "output/OutputOption.h"

namespace {

// The newline is kept, and runInShell counts on it. In text without a newline, find gives npos,
// adding 1 wraps it to 0, and the result is empty.
std::string firstLine(const std::string& text) {
    return text.substr(0, text.find('\n') + 1);
}

// The header line without its comment, as a POSIX shell command that finds tarvenna-table on the
// PATH.
ProgramRun runInShell(const std::string& header, const std::string& comment) {
    // Skips the mark and the one space after it, so a line with the mark ";" loses two characters,
    // and then drops the newline. The line therefore has to hold the mark, the space and at least
    // one more character.
    std::string command = header.substr(comment.size() + 1);
    command.pop_back();
    // The header names the program without a folder. Putting the folder of the tested program
    // first on the PATH makes the shell find that one before any other of the same name.
    const std::string folder = tableProgram.substr(0, tableProgram.rfind('/'));
    RunSetup shell;
    shell.environment = {"PATH=" + folder + ":/usr/bin:/bin", "LC_ALL=C"};
    // The command goes to the shell as one argument, so splitting it into words and removing the
    // quotes is the shell's work, as it would be for a user who pastes the line.
    return runProgram({"/bin/sh", "-c", command}, shell);
}

// The mark is the one expected in the output, whether it comes from --comment, the preset, the
// format or the default. It may hold a space, as "# ;" does, so its length cannot be read off the
// header line and is given here.
struct Case {
    const char* name;
    std::vector<std::string> arguments;
    std::string comment;
};

// Run again, the line makes the same bytes, itself included; so does its own line once more.
TEST(Header, ItsLineRunInAShellRemakesTheSameBytes) {
    // The clock-seeded cases match on the second run only if the line holds the seed that the
    // first run drew. In the case with shell specials, a word left without proper quoting would
    // have $HOME replaced, `id` run or "*" lose its quotes, and the directive in the output would
    // change.
    const Case cases[] = {
        {"a clock-seeded True RND", {"--a", "true-rnd:0,0,40,0,100", "--c", "a", "--header"}, ";"},
        {"random steps on both sides and every option",
         {"--a",       "rnd:0,0,20,-50,50",
          "--b",       "sine:0,719,20,0,9",
          "--c",       "mix",
          "--to-a",    "--a",
          "rnd:,,,,",  "--c",
          "a+b/2",     "--form",
          "short",     "--directive",
          "dc.w",      "--seed",
          "0",         "--header",
          "--comment", "//"},
         "//"},
        {"words a shell would read otherwise",
         {"--a", "sine:0, 359\t,9,0,63", "--c", "a", "--directive", "it's $HOME `id` \"*\" \\",
          "--header", "--comment", "# ;"},
         "# ;"},
        {"whole numbers with every option of their text",
         {"--angles",
          "exact",
          "--a",
          "sine:0,359,20,-40000,40000",
          "--b",
          "rnd:0,0,20,0,9",
          "--c",
          "a-b",
          "--size",
          "word",
          "--signed",
          "--overflow",
          "wrap",
          "--preset",
          "nasm",
          "--directive",
          ".short",
          "--indent",
          "  ",
          "--hex",
          "--hex-style",
          "h",
          "--per-line",
          "3",
          "--label",
          "sintab",
          "--header",
          "--comment",
          ";"},
         ";"},
        {"the preset's comment and label",
         {"--a", "sine:0,359,9,0,63", "--c", "a", "--size", "byte", "--preset", "gas", "--label",
          "t", "--header"},
         "#"},
        {"the window's text with a label and an indent",
         {"--a", "rnd:0,0,9,-5,5", "--c", "a", "--form", "integer", "--label", "t", "--indent",
          "\t", "--header"},
         ";"},
        {"formulas with spaces, colons, ?: and a shell's specials on both sides and for C",
         {"--a", "expr:0,360,16,0,255:k < n/2 ? mid + range/2*sin(r) : floor(255*u^2.8 + 0.5)",
          "--b", "expr:0,360,16,-1,1:clamp(tri(r) * 2, -1, 1)", "--c", "expr:a*b/(1 + k)",
          "--header"},
         ";"},
        {"a clock-seeded shuffle, a wave and a rounding",
         {"--a", "shuffle:0,0,16,0,64", "--b", "triangle:0,359,16,0,63", "--c", "a+b", "--size",
          "byte", "--round", "half-up", "--header"},
         ";"},
        {"an empty directive and empty texts",
         {"--a", "sine:0,359,9,0,63", "--a", "sine:,,,,", "--c", "a", "--directive", "",
          "--header"},
         ";"},
        {"a C array of a narrower width with the options of its text",
         {"--a",        "sine:0,360,9,-100,100",
          "--c",        "a",
          "--size",     "byte",
          "--bits",     "7",
          "--overflow", "saturate",
          "--preset",   "c",
          "--hex",      "--per-line",
          "4",          "--indent",
          "\t",         "--label",
          "tab",        "--header"},
         "//"},
        {"a Rust array of doubles",
         {"--a", "sine:0,360,9,-1,1", "--b", "sine:5,300,9,0,1e-3", "--c", "a+b/2", "--form",
          "double", "--format", "rust", "--header"},
         "//"},
        {"a memory-init file from a base address",
         {"--a", "sine:0,360,9,0,4095", "--c", "a", "--size", "word", "--unsigned", "--bits", "12",
          "--format", "mem", "--base", "4096", "--header"},
         "//"},
        {"a VHDL package under a label",
         {"--a", "sine:0,360,9,-8,7", "--c", "a", "--size", "byte", "--bits", "4", "--format",
          "vhdl", "--label", "rom", "--header"},
         "--"},
        {"a coefficient file",
         {"--a", "sine:0,360,9,0,255", "--c", "a", "--size", "byte", "--format", "coe", "--header"},
         ";"},
    };
    for (const Case& c : cases) {
        // The checks below do not print the case themselves; the trace adds its name to each
        // failure in this round of the loop.
        SCOPED_TRACE(c.name);
        const ProgramRun made = runTable(c.arguments);
        ASSERT_EQ(made.status, 0) << made.err;
        const std::string header = firstLine(made.out);
        EXPECT_TRUE(header.starts_with(c.comment + " tarvenna-table ")) << header;

        const ProgramRun again = runInShell(header, c.comment);
        EXPECT_EQ(again.status, 0) << again.err;
        // The whole output is compared, header included, so the line has to reproduce itself as
        // well as the table.
        EXPECT_EQ(again.out, made.out);
    }
}

// An S-record image holds the line in its header record, which the options of images go into.
TEST(Header, TheSRecordHeaderRemakesTheSameImage) {
    const ProgramRun made = runTable({"--a", "sine:0,360,40,-30000,30000", "--c", "a", "--size",
                                      "word", "--format", "srec", "--base", "0x1FFF0",
                                      "--record-bytes", "7", "--endian", "big", "--header"});
    ASSERT_EQ(made.status, 0) << made.err;
    const std::string record = firstLine(made.out);
    ASSERT_TRUE(record.starts_with("S0")) << record;
    // The count, two address bytes, the data, the checksum, in hex digits.
    std::string text;
    for (std::size_t at = 8; at + 4 < record.size(); at += 2)
        text += static_cast<char>(std::stoi(record.substr(at, 2), nullptr, 16));
    EXPECT_EQ(text,
              "tarvenna-table --a sine:0,360,40,-30000,30000 --c a --precision double --size word "
              "--format srec "
              "--endian big --base 0x1FFF0 --record-bytes 7 --header");
    const ProgramRun again = runInShell("# " + text + "\n", "#");
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.out, made.out);
}

// Every format that holds a header line, with every option of a list that it takes: the line,
// run again, makes the same bytes.
TEST(Header, EveryFormatsLineRemakesItsBytes) {
    const struct Given {
        OutputOption option;
        std::vector<std::string> arguments;
    } options[] = {
        {OutputOption::Indent, {"--indent", "  "}},
        {OutputOption::Label, {"--label", "t"}},
        {OutputOption::Hex, {"--hex"}},
        {OutputOption::PerLine, {"--per-line", "3"}},
        {OutputOption::Section, {"--section", ".progmem.t"}},
        {OutputOption::ByteOrder, {"--endian", "big"}},
        {OutputOption::Base, {"--base", "0x10"}},
        {OutputOption::Entry, {"--entry", "0x1234"}},
        {OutputOption::RecordBytes, {"--record-bytes", "5"}},
    };
    for (const Format& format : formats()) {
        if (!format.takes.has(OutputOption::Header))
            continue;
        SCOPED_TRACE(std::string(format.name));
        std::vector<std::string> arguments = {
            "--seed", "3",    "--a",      "rnd:0,0,11,-9,9",        "--c",     "a",
            "--size", "word", "--format", std::string(format.name), "--header"};
        for (const Given& given : options) {
            if (format.takes.has(given.option))
                arguments = with(arguments, given.arguments);
        }
        const ProgramRun made = runTable(arguments);
        ASSERT_EQ(made.status, 0) << made.err;
        std::string line = firstLine(made.out);
        if (line.starts_with("S0")) {
            std::string text;
            for (std::size_t at = 8; at + 4 < line.size(); at += 2)
                text += static_cast<char>(std::stoi(line.substr(at, 2), nullptr, 16));
            line = text + "\n";
        }
        const std::size_t program = line.find("tarvenna-table ");
        ASSERT_NE(program, std::string::npos) << line;
        const ProgramRun again = runInShell("#" + line.substr(program), "");
        EXPECT_EQ(again.status, 0) << again.err;
        EXPECT_EQ(again.out, made.out);
    }
}

TEST(Header, HoldsTheSeedOnlyWhereAStepDrawsOrOneWasGiven) {
    const std::vector<std::string> sine{"--a", "sine:0,359,9,0,63", "--c", "a", "--header"};
    const ProgramRun plain = runTable(sine);
    EXPECT_EQ(firstLine(plain.out),
              "; tarvenna-table --a sine:0,359,9,0,63 --c a --precision single --header\n");
    EXPECT_EQ(runTable(sine).out, plain.out);

    std::vector<std::string> seeded = sine;
    seeded.insert(seeded.end(), {"--seed", "12", "-o", "-"});
    EXPECT_EQ(
        firstLine(runTable(seeded).out),
        "; tarvenna-table --a sine:0,359,9,0,63 --c a --precision single --seed 12 --header\n");

    // Options at their defaults, --stats and -o are left out; the others come in one order.
    const ProgramRun sized = runTable({"--label",
                                       "t",
                                       "--hex",
                                       "--preset",
                                       "ca65",
                                       "--size",
                                       "byte",
                                       "--overflow",
                                       "error",
                                       "--per-line",
                                       "8",
                                       "--angles",
                                       "accumulated",
                                       "--form",
                                       "rounded",
                                       "--stats",
                                       "--header",
                                       "--a",
                                       "sine:0,359,9,0,63",
                                       "--c",
                                       "a",
                                       "-o",
                                       "-"});
    EXPECT_EQ(
        firstLine(sized.out),
        "; tarvenna-table --a sine:0,359,9,0,63 --c a --precision double --angles accumulated "
        "--size byte --preset ca65 --hex "
        "--label t --header\n");

    const ProgramRun random = runTable({"--header", "--b", "rnd:0,0,9,0,63", "--c", "b"});
    EXPECT_TRUE(digitsBetween(
        firstLine(random.out),
        "; tarvenna-table --b rnd:0,0,9,0,63 --c b --precision single --seed ", " --header\n"))
        << random.out;
}

}  // namespace
