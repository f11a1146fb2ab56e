#include <gtest/gtest.h>

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "cli/RunProgram.h"

namespace {

// One command line and how it must end. The cases are written as plain brace lists in the order of
// these fields, so a field moved or put in between shifts the meaning of each entry in the three
// tables.
struct Case {
    const char* name;
    // One entry is one argument, so an empty text or a real line feed can be a value, as in the
    // cases of --seed and --directive. A word after an option that takes a value is that value
    // even when it looks like an option: after --comment, the word --size is the comment, and the
    // size stays unset.
    std::vector<std::string> arguments;
    // 2 throughout the tables, but for the two cases with -o, which have 1. Their steps are good
    // and the table could be made, but / is a folder, and /no/such/folder/t.inc has no folder to
    // be made in.
    int status;
    // Compared to the last byte, so it starts with the program's name and ends with its one line
    // feed. A line feed inside an argument is expected as a backslash and an n, written \\n in the
    // literal, which keeps the message on a single line.
    std::string message;  // all of standard error
};

// Each case ends with its status and its message, and writes nothing to standard output.
void expectEnds(std::span<const Case> cases) {
    // The checks below are EXPECT and not ASSERT, so one wrong case does not hide the cases after
    // it, and a wrong status still shows the message that came with it.
    for (const Case& c : cases) {
        // A failure is reported at the lines of this helper, which are the same for the whole
        // table; the trace adds the name that tells which case it was.
        SCOPED_TRACE(c.name);
        const ProgramRun run = runTable(c.arguments);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.err, c.message);
        // Holds for the write failures too: a table that cannot go to its file is not sent to
        // standard output in its place.
        EXPECT_EQ(run.out, "");
    }
}

// Every failure writes nothing to standard output and one line, naming the program, to standard
// error.
TEST(ExitStatus, EveryFailureHasItsStatusAndItsOneLineMessage) {
    const std::string a = "sine:0,359,8,0,63";
    const Case cases[] = {
        {"a refused step names it as written and gives the window's message",
         {"--a", "sine:0,359,0,0,63", "--c", "a"},
         2,
         "tarvenna-table: --a sine:0,359,0,0,63 (step 1 of 2): The # of Values is lower than 1\n"},
        {"a count past the largest table, which a single would round to the largest",
         {"--a", "sine:0,359,16777217,0,63", "--c", "a"},
         2,
         "tarvenna-table: --a sine:0,359,16777217,0,63 (step 1 of 2): The # of Values is greater "
         "than 16777216\n"},
        {"min not below max",
         {"--b", "rnd:0,0,8,63,63", "--c", "b"},
         2,
         "tarvenna-table: --b rnd:0,0,8,63,63 (step 1 of 2): The Min Value is greater than or "
         "equal to the Max Value\n"},
        {"a value no single holds",
         {"--a", "sine:0,359,8,0,1e39", "--c", "a"},
         2,
         "tarvenna-table: --a sine:0,359,8,0,1e39 (step 1 of 2): The Max Value is out of range\n"},
        {"True RND over too few whole numbers",
         {"--a", "true-rnd:0,0,100,0,10", "--c", "a"},
         2,
         "tarvenna-table: --a true-rnd:0,0,100,0,10 (step 1 of 2): The # of Values is greater "
         "than the range of values\n"},
        {"unequal counts",
         {"--a", a, "--b", "sine:0,359,9,0,63", "--c", "a+b"},
         2,
         "tarvenna-table: --c a+b (step 3 of 3): The # of Values from A and B are not equal\n"},
        {"values that cross each other out",
         {"--a", "sine:0,0,8,0,63", "--b", "sine:0,0,8,0,63", "--c", "a-b"},
         2,
         "tarvenna-table: --c a-b (step 3 of 3): Bad combination. Values cross each other out\n"},
        {"a later step refused after good ones",
         {"--a", a, "--c", "a", "--to-b", "--b", "sine:0,359,-4,0,63"},
         2,
         "tarvenna-table: --b sine:0,359,-4,0,63 (step 4 of 4): The # of Values is lower than 1\n"},
        {"no step at all", {}, 2, "tarvenna-table: no table C: add a --c step\n"},
        {"no --c step", {"--a", a, "--b", a}, 2, "tarvenna-table: no table C: add a --c step\n"},
        {"--c a before any --a",
         {"--b", a, "--c", "a"},
         2,
         "tarvenna-table: --c a (step 2 of 2): no table A: add an --a step before it\n"},
        {"--c b before any --b",
         {"--a", a, "--c", "b"},
         2,
         "tarvenna-table: --c b (step 2 of 2): no table B: add a --b step before it\n"},
        {"--c mix without B",
         {"--a", a, "--c", "mix"},
         2,
         "tarvenna-table: --c mix (step 2 of 2): no table B: add a --b step before it\n"},
        {"--c a-b without A",
         {"--b", a, "--c", "a-b"},
         2,
         "tarvenna-table: --c a-b (step 2 of 2): no table A: add an --a step before it\n"},
        {"--to-a before any --c",
         {"--a", a, "--to-a", "--c", "a"},
         2,
         "tarvenna-table: --to-a (step 2 of 3): no table C: add a --c step before it\n"},
        {"--to-b before any --c",
         {"--to-b"},
         2,
         "tarvenna-table: --to-b: no table C: add a --c step before it\n"},
        {"a value the form cannot hold",
         {"--a", "sine:0,359,8,0,3e9", "--c", "a"},
         2,
         "tarvenna-table: --form rounded: A value of C does not fit the Rounded form\n"},
        {"unknown generator",
         {"--a", "sawtooth:0,359,8,0,63", "--c", "a"},
         2,
         "tarvenna-table: --a sawtooth:0,359,8,0,63 (step 1 of 2): unknown generator "
         "\"sawtooth\": use sine, cosine, triangle, saw, square, rnd, true-rnd, shuffle or expr\n"},
        {"generator in capitals",
         {"--a", "SINE:0,359,8,0,63"},
         2,
         "tarvenna-table: --a SINE:0,359,8,0,63: unknown generator \"SINE\": use sine, cosine, "
         "triangle, saw, square, rnd, true-rnd, shuffle or expr\n"},
        {"a formula without its colon",
         {"--a", "expr:0,359,8,0,63"},
         2,
         "tarvenna-table: --a expr:0,359,8,0,63: expected expr:START,END,COUNT,MIN,MAX:FORMULA\n"},
        {"a formula that does not parse",
         {"--a", "expr:0,360,256,0,255:sin(r"},
         2,
         "tarvenna-table: --a expr:0,360,256,0,255:sin(r: missing parenthesis at position 6\n"},
        {"a formula naming what it does not have",
         {"--b", "expr:0,0,8,0,1:k*q", "--c", "b"},
         2,
         "tarvenna-table: --b expr:0,0,8,0,1:k*q (step 1 of 2): unknown name \"q\" at position "
         "2\n"},
        {"a formula giving two values",
         {"--a", "expr:0,0,8,0,1:k,1", "--c", "a"},
         2,
         "tarvenna-table: --a expr:0,0,8,0,1:k,1 (step 1 of 2): 2 values between commas: the "
         "formula must give "
         "one\n"},
        {"a formula whose value is not finite",
         {"--a", "expr:0,0,8,0,1:1/(k-3)", "--c", "a"},
         2,
         "tarvenna-table: --a expr:0,0,8,0,1:1/(k-3) (step 1 of 2): value inf at index 3 is not "
         "finite\n"},
        {"a formula whose value no single holds",
         {"--a", "expr:0,0,8,0,1:1e39*k", "--c", "a"},
         2,
         "tarvenna-table: --a expr:0,0,8,0,1:1e39*k (step 1 of 2): value 1e+39 at index 1 does not "
         "fit a "
         "single\n"},
        {"a formula's table still checks its fields",
         {"--a", "expr:0,0,8,1,1:k", "--c", "a"},
         2,
         "tarvenna-table: --a expr:0,0,8,1,1:k (step 1 of 2): The Min Value is greater than or "
         "equal to the Max "
         "Value\n"},
        {"a formula for C that does not parse",
         {"--a", a, "--c", "expr:a*"},
         2,
         "tarvenna-table: --c expr:a* (step 2 of 2): unexpected end of expression at position 3\n"},
        {"a formula for C reading b before any --b",
         {"--a", a, "--c", "expr:a+b"},
         2,
         "tarvenna-table: --c expr:a+b (step 2 of 2): no table B: add a --b step before it\n"},
        {"a formula for C reading unequal counts",
         {"--a", a, "--b", "sine:0,359,9,0,63", "--c", "expr:a*b"},
         2,
         "tarvenna-table: --c expr:a*b (step 3 of 3): The # of Values from A and B are not "
         "equal\n"},
        {"a formula for C whose values cross each other out",
         {"--a", a, "--c", "expr:a-a"},
         2,
         "tarvenna-table: --c expr:a-a (step 2 of 2): Bad combination. Values cross each other "
         "out\n"},
        {"shuffle of more values than whole numbers",
         {"--a", "shuffle:0,0,17,0,16", "--c", "a"},
         2,
         "tarvenna-table: --a shuffle:0,0,17,0,16 (step 1 of 2): The # of Values is greater than "
         "the range of "
         "values\n"},
        {"shuffle between fractions",
         {"--a", "shuffle:0,0,4,0,15.5", "--c", "a"},
         2,
         "tarvenna-table: --a shuffle:0,0,4,0,15.5 (step 1 of 2): The Min Value and Max Value of a "
         "shuffle must "
         "be whole numbers\n"},
        {"unknown rounding",
         {"--a", a, "--c", "a", "--size", "byte", "--round", "up"},
         2,
         "tarvenna-table: --round up: use even, away, half-up, floor, ceil or trunc\n"},
        {"no generator",
         {"--a", "0,359,8,0,63"},
         2,
         "tarvenna-table: --a 0,359,8,0,63: expected GEN:START,END,COUNT,MIN,MAX\n"},
        {"four texts",
         {"--a", "sine:0,359,8,0"},
         2,
         "tarvenna-table: --a sine:0,359,8,0: expected five texts START,END,COUNT,MIN,MAX after "
         "the colon, found 4\n"},
        {"six texts",
         {"--b", "rnd:0,359,8,0,63,"},
         2,
         "tarvenna-table: --b rnd:0,359,8,0,63,: expected five texts START,END,COUNT,MIN,MAX "
         "after the colon, found 6\n"},
        {"unknown combination",
         {"--a", a, "--c", "a*b"},
         2,
         "tarvenna-table: --c a*b (step 2 of 2): unknown combination \"a*b\": use a, b, a+b, "
         "a-b, b-a, a+b/2, mix or expr:FORMULA\n"},
        {"unknown form",
         {"--a", a, "--c", "a", "--form", "half"},
         2,
         "tarvenna-table: --form half: use rounded, integer, float, short or double\n"},
        {"seed past 32 bits",
         {"--seed", "4294967296"},
         2,
         "tarvenna-table: --seed 4294967296: not a whole number from 0 to 4294967295\n"},
        {"negative seed",
         {"--seed", "-1"},
         2,
         "tarvenna-table: --seed -1: not a whole number from 0 to 4294967295\n"},
        {"hexadecimal seed",
         {"--seed", "0x10"},
         2,
         "tarvenna-table: --seed 0x10: not a whole number from 0 to 4294967295\n"},
        {"empty seed",
         {"--seed", ""},
         2,
         "tarvenna-table: --seed : not a whole number from 0 to 4294967295\n"},
        {"a misspelt option, whose letters are swapped, before its value",
         {"--a", a, "--c", "a", "--fromat", "mem"},
         2,
         "tarvenna-table: --fromat: unknown option; did you mean --format?\n"},
        {"a misspelt option after a word",
         {"--a", a, "--c", "a", "mem", "--fromat"},
         2,
         "tarvenna-table: --fromat: unknown option; did you mean --format?\n"},
        {"a generator's name taken for an option",
         {"--a", a, "--c", "a", "--sine"},
         2,
         "tarvenna-table: --sine: unknown option; did you mean --size?\n"},
        {"a misspelt option with its value after =",
         {"--a", a, "--c", "a", "--prset=acme"},
         2,
         "tarvenna-table: --prset: unknown option; did you mean --preset?\n"},
        {"an option like none",
         {"--a", a, "--c", "a", "--verbose"},
         2,
         "tarvenna-table: --verbose: unknown option; see --help\n"},
        {"a word that is no option",
         {"table.inc"},
         2,
         "tarvenna-table: unexpected word: table.inc\n"},
        {"words that are no option, in their order",
         {"--a", a, "extra", "--c", "a", "words", "here"},
         2,
         "tarvenna-table: unexpected words: extra words here\n"},
        {"a step without its value",
         {"--a"},
         2,
         "tarvenna-table: --a needs its value, GEN:START,END,COUNT,MIN,MAX\n"},
        {"an option given twice",
         {"--a", a, "--c", "a", "--label", "x", "--label", "y"},
         2,
         "tarvenna-table: --label is given more than once\n"},
        {"a value given to a transfer",
         {"--to-a=yes"},
         2,
         "tarvenna-table: --to-a takes no value\n"},
        {"--comment without --header",
         {"--a", a, "--c", "a", "--comment", "//"},
         2,
         "tarvenna-table: --comment requires --header\n"},
        {"an option's name only as a value",
         {"--a", a, "--c", "a", "--comment", "--size"},
         2,
         "tarvenna-table: --comment requires --header\n"},
        {"a name as a value where a name is wanted",
         {"--a", a, "--c", "a", "--label", "--stats"},
         2,
         "tarvenna-table: --label --stats: not a name: letters, digits and _, no digit first\n"},
        {"a line break in the header's directive",
         {"--a", a, "--c", "a", "--header", "--directive", "DC.B\n"},
         2,
         "tarvenna-table: --directive: holds a control character (\\n), which no line of the "
         "output may hold\n"},
        {"a folder for a file",
         {"--a", a, "--c", "a", "-o", "/"},
         1,
         "tarvenna-table: /: Is a directory\n"},
        {"a file in a missing folder",
         {"--a", a, "--c", "a", "-o", "/no/such/folder/t.inc"},
         1,
         "tarvenna-table: /no/such/folder/t.inc: No such file or directory\n"},
    };
    expectEnds(cases);
}

// The options of whole numbers, of hex, lines, labels, presets and raw bytes, and of the angles.
TEST(ExitStatus, EveryMisuseOfTheOutputOptionsIsAUsageError) {
    const auto with = [](const std::vector<std::string>& more) {
        return ::with({"--a", "sine:0,359,8,0,63", "--c", "a"}, more);
    };
    const Case cases[] = {
        {"a size of the float form", with({"--size", "byte", "--form", "float"}), 2,
         "tarvenna-table: --form float: --size byte holds whole numbers: use --form rounded or "
         "integer\n"},
        {"a size of the short form", with({"--form", "short", "--size", "word"}), 2,
         "tarvenna-table: --form short: --size word holds whole numbers: use --form rounded or "
         "integer\n"},
        {"a value beyond the size",
         {"--a", "sine:0,0,1,299,301", "--c", "a", "--size", "byte"},
         2,
         "tarvenna-table: --size byte: value 300 at index 0 does not fit an unsigned byte\n"},
        {"binary without a size", with({"--binary"}), 2,
         "tarvenna-table: --binary requires --size\n"},
        {"binary words without a byte order", with({"--size", "word", "--binary"}), 2,
         "tarvenna-table: --binary: give the byte order with --endian big or little, or a "
         "--preset\n"},
        {"binary with a header",
         with({"--size", "byte", "--binary", "--endian", "big", "--header"}), 2,
         "tarvenna-table: --header excludes --binary\n"},
        {"binary with a label",
         with({"--size", "byte", "--preset", "acme", "--binary", "--label", "t"}), 2,
         "tarvenna-table: --label excludes --binary\n"},
        {"binary with hex", with({"--size", "byte", "--preset", "acme", "--binary", "--hex"}), 2,
         "tarvenna-table: --hex excludes --binary\n"},
        {"binary with a directive",
         with({"--size", "byte", "--preset", "acme", "--binary", "--directive", "db"}), 2,
         "tarvenna-table: --directive excludes --binary\n"},
        {"binary with an indent",
         with({"--size", "byte", "--preset", "acme", "--binary", "--indent", " "}), 2,
         "tarvenna-table: --indent excludes --binary\n"},
        {"binary with values per line",
         with({"--size", "byte", "--preset", "acme", "--binary", "--per-line", "4"}), 2,
         "tarvenna-table: --per-line excludes --binary\n"},
        {"a byte order without binary", with({"--size", "byte", "--endian", "big"}), 2,
         "tarvenna-table: --format text takes no --endian\n"},
        {"a preset without a size", with({"--preset", "ca65"}), 2,
         "tarvenna-table: --preset requires --size\n"},
        {"hex without a size", with({"--hex"}), 2, "tarvenna-table: --hex requires --size\n"},
        {"values per line of the window's forms", with({"--per-line", "4"}), 2,
         "tarvenna-table: --per-line requires --size\n"},
        {"signed without a size", with({"--signed"}), 2,
         "tarvenna-table: --signed requires --size\n"},
        {"unsigned without a size", with({"--unsigned"}), 2,
         "tarvenna-table: --unsigned requires --size\n"},
        {"an overflow policy without a size", with({"--overflow", "wrap"}), 2,
         "tarvenna-table: --overflow requires --size\n"},
        {"a hex style without hex", with({"--size", "byte", "--hex-style", "h"}), 2,
         "tarvenna-table: --hex-style requires --hex\n"},
        {"signed and unsigned", with({"--size", "byte", "--signed", "--unsigned"}), 2,
         "tarvenna-table: --signed excludes --unsigned\n"},
        {"unknown size", with({"--size", "dword"}), 2,
         "tarvenna-table: --size dword: use byte, word or long\n"},
        {"unknown overflow policy", with({"--size", "byte", "--overflow", "clamp"}), 2,
         "tarvenna-table: --overflow clamp: use error, wrap or saturate\n"},
        {"unknown hex style", with({"--size", "byte", "--hex", "--hex-style", "0X"}), 2,
         "tarvenna-table: --hex-style 0X: use dollar, 0x or h\n"},
        {"unknown byte order", with({"--size", "word", "--binary", "--endian", "network"}), 2,
         "tarvenna-table: --endian network: use big or little\n"},
        {"unknown preset", with({"--size", "byte", "--preset", "vasm"}), 2,
         "tarvenna-table: --preset vasm: use motorola, dasm, ca65, 64tass, acme, nasm, gas, z80, "
         "c, avr, cpp or rust\n"},
        {"unknown angles", with({"--angles", "exakt"}), 2,
         "tarvenna-table: --angles exakt: use accumulated or exact\n"},
        {"no values per line", with({"--size", "byte", "--per-line", "0"}), 2,
         "tarvenna-table: --per-line 0: not a whole number from 1 to 1024\n"},
        {"too many values per line", with({"--size", "byte", "--per-line", "1025"}), 2,
         "tarvenna-table: --per-line 1025: not a whole number from 1 to 1024\n"},
        {"values per line that are no number", with({"--size", "byte", "--per-line", "+8"}), 2,
         "tarvenna-table: --per-line +8: not a whole number from 1 to 1024\n"},
        {"a label with a digit first", with({"--size", "byte", "--label", "2pi"}), 2,
         "tarvenna-table: --label 2pi: not a name: letters, digits and _, no digit first\n"},
        {"a label with a dot, in the window's text", with({"--label", "sin.tab"}), 2,
         "tarvenna-table: --label sin.tab: not a name: letters, digits and _, no digit first\n"},
        {"a preset without a directive for the size", with({"--size", "long", "--preset", "z80"}),
         2, "tarvenna-table: --preset z80: no directive for a long: give one with --directive\n"},
        {"a preset without a directive for the size and signedness",
         with({"--size", "long", "--signed", "--preset", "z80"}), 2,
         "tarvenna-table: --preset z80: no directive for a signed long: give one with "
         "--directive\n"},
        {"an empty directive of a size", with({"--size", "byte", "--directive", ""}), 2,
         "tarvenna-table: --directive: empty, but --size byte needs one\n"},
        {"an indent the preset reads as a label",
         with({"--size", "byte", "--preset", "motorola", "--indent", ""}), 2,
         "tarvenna-table: --preset motorola: the motorola preset needs a blank before each "
         "directive\n"},
        {"a line break in a header's indent",
         with({"--size", "byte", "--indent", "\n", "--header"}), 2,
         "tarvenna-table: --indent: holds a control character (\\n), which no line of the output "
         "may hold\n"},
    };
    expectEnds(cases);
}

// The options of the formats: each refused where CLI11 can say so, else by the format's check.
TEST(ExitStatus, EveryMisuseOfTheFormatsOptionsIsAUsageError) {
    const auto with = [](const std::vector<std::string>& more) {
        return ::with({"--a", "sine:0,359,8,0,63", "--c", "a"}, more);
    };
    const Case cases[] = {
        {"a width of no bits", with({"--size", "byte", "--bits", "0"}), 2,
         "tarvenna-table: --bits 0: not a whole number from 1 to 32\n"},
        {"a width beyond the size", with({"--size", "byte", "--bits", "12"}), 2,
         "tarvenna-table: --bits 12: a byte holds 1 to 8 bits\n"},
        {"a width without a size", with({"--bits", "4"}), 2,
         "tarvenna-table: --bits requires --size\n"},
        {"a number beyond the width", with({"--size", "byte", "--bits", "5", "--format", "mem"}), 2,
         "tarvenna-table: --size byte: value 32 at index 0 does not fit 5 bits of an unsigned "
         "byte\n"},
        {"a base that is no address", with({"--size", "byte", "--format", "ihex", "--base", "0x"}),
         2, "tarvenna-table: --base 0x: not an address: decimal or 0x hex, up to 0xFFFFFFFF\n"},
        {"an image past the last address",
         with({"--size", "byte", "--format", "ihex", "--base", "0xFFFFFFF9"}), 2,
         "tarvenna-table: --format ihex: the table ends beyond address 2^32\n"},
        {"words past the last address",
         with({"--size", "byte", "--format", "mem", "--base", "0xFFFFFFF9"}), 2,
         "tarvenna-table: --format mem: the table ends beyond address 2^32\n"},
        {"bits past the last address",
         with({"--size", "byte", "--format", "memb", "--base", "4294967289"}), 2,
         "tarvenna-table: --format memb: the table ends beyond address 2^32\n"},
        {"a base past 32 bits",
         with({"--size", "byte", "--format", "ihex", "--base", "4294967296"}), 2,
         "tarvenna-table: --base 4294967296: not an address: decimal or 0x hex, up to "
         "0xFFFFFFFF\n"},
        {"an entry past 32 bits",
         with({"--size", "byte", "--format", "srec", "--entry", "0x100000000"}), 2,
         "tarvenna-table: --entry 0x100000000: not an address: decimal or 0x hex, up to "
         "0xFFFFFFFF\n"},
        {"an entry of the raw bytes", with({"--size", "byte", "--binary", "--entry", "0x8000"}), 2,
         "tarvenna-table: --binary excludes --entry\n"},
        {"a base of the raw bytes",
         with({"--size", "byte", "--binary", "--endian", "big", "--base", "12"}), 2,
         "tarvenna-table: --binary excludes --base\n"},
        {"a base of the text", with({"--size", "byte", "--base", "12"}), 2,
         "tarvenna-table: --format text takes no --base\n"},
        {"a base of a coefficient file",
         with({"--size", "byte", "--format", "coe", "--base", "12"}), 2,
         "tarvenna-table: --format coe takes no --base\n"},
        {"a rate of an array", with({"--size", "byte", "--format", "c", "--rate", "8000"}), 2,
         "tarvenna-table: --format c takes no --rate\n"},
        {"a record too long for an S-record",
         with({"--size", "byte", "--format", "srec", "--record-bytes", "251"}), 2,
         "tarvenna-table: --format srec: a record holds 1 to 250 bytes\n"},
        {"a record of no bytes",
         with({"--size", "byte", "--format", "ihex", "--record-bytes", "0"}), 2,
         "tarvenna-table: --record-bytes 0: not a whole number from 1 to 255\n"},
        {"a wavetable of a memory-init file",
         with({"--size", "byte", "--format", "mem", "--wavetable"}), 2,
         "tarvenna-table: --format mem takes no --wavetable\n"},
        {"a wave file of a narrower width",
         with({"--size", "word", "--format", "wav", "--bits", "12"}), 2,
         "tarvenna-table: --format wav: samples fill their size or 24 bits of a long; --bits 12 "
         "does not apply\n"},
        {"a wave file of 24 bits of a long but narrower",
         with({"--size", "long", "--format", "wav", "--bits", "20"}), 2,
         "tarvenna-table: --format wav: samples fill their size or 24 bits of a long; --bits 20 "
         "does not apply\n"},
        {"a wave file of 24 bits of a word",
         with({"--size", "word", "--format", "wav", "--bits", "24"}), 2,
         "tarvenna-table: --bits 24: a word holds 1 to 16 bits\n"},
        {"a wave file without a size or the float form", with({"--format", "wav"}), 2,
         "tarvenna-table: --format wav: give --size for whole-number samples or --form float for "
         "float samples\n"},
        {"a wave file of doubles", with({"--format", "wav", "--form", "double"}), 2,
         "tarvenna-table: --format wav: give --size for whole-number samples or --form float for "
         "float samples\n"},
        {"float samples that wrap",
         with({"--format", "wav", "--form", "float", "--overflow", "wrap"}), 2,
         "tarvenna-table: --overflow wrap: a float sample has no low bits to keep: use error or "
         "saturate\n"},
        {"float samples beyond -1 ... 1", with({"--format", "wav", "--form", "float"}), 2,
         "tarvenna-table: --form float: value 31.5 at index 0 is not within -1 ... 1 of a float "
         "sample; --overflow saturate clamps it\n"},
        {"an overflow policy of a NumPy file without a size",
         with({"--format", "npy", "--overflow", "saturate"}), 2,
         "tarvenna-table: --overflow requires --size\n"},
        {"a rate beyond the header's bytes a second",
         with({"--size", "long", "--format", "wav", "--rate", "2000000000"}), 2,
         "tarvenna-table: --rate 2000000000: 1073741823 Hz at most for 32-bit samples\n"},
        {"a header of an Intel HEX image", with({"--size", "byte", "--format", "ihex", "--header"}),
         2, "tarvenna-table: --format ihex takes no --header\n"},
        {"a memory-init file without a size", with({"--format", "mem"}), 2,
         "tarvenna-table: --format mem requires --size\n"},
        {"doubles as a size", with({"--form", "double", "--size", "byte"}), 2,
         "tarvenna-table: --form double: --size byte holds whole numbers: use --form rounded or "
         "integer\n"},
        {"doubles as the text", with({"--form", "double"}), 2,
         "tarvenna-table: --form double: the text has no doubles: use --form float, or --format c, "
         "cpp, rust or npy\n"},
        {"rounded numbers in a NumPy file without a size",
         with({"--format", "npy", "--form", "rounded"}), 2,
         "tarvenna-table: --format npy without --size holds C's doubles, or singles with --form "
         "float: give --form float or double, or none\n"},
        {"short floats in a NumPy file", with({"--format", "npy", "--form", "short"}), 2,
         "tarvenna-table: --format npy without --size holds C's doubles, or singles with --form "
         "float: give --form float or double, or none\n"},
        {"a language preset and a format",
         with({"--size", "byte", "--preset", "c", "--format", "mem"}), 2,
         "tarvenna-table: --preset c is --format c: give one of them\n"},
        {"a language preset and the raw bytes",
         with({"--size", "byte", "--preset", "rust", "--binary"}), 2,
         "tarvenna-table: --preset rust is --format rust: give one of them\n"},
        {"an array of the rounded form", with({"--preset", "cpp"}), 2,
         "tarvenna-table: an array in C++ takes whole numbers of a size, or the float or double "
         "form\n"},
        {"a byte order of an array", with({"--size", "byte", "--preset", "c", "--endian", "big"}),
         2, "tarvenna-table: --format c takes no --endian\n"},
        {"a section of a blank", with({"--size", "byte", "--preset", "c", "--section", "a b"}), 2,
         "tarvenna-table: --section a b: not a section name: letters, digits, . and _\n"},
        {"a section of a quote",
         with({"--size", "byte", "--preset", "cpp", "--section", ".x\")))"}), 2,
         "tarvenna-table: --section .x\"))): not a section name: letters, digits, . and _\n"},
        {"a section of no name", with({"--size", "byte", "--preset", "c", "--section", ""}), 2,
         "tarvenna-table: --section : not a section name: letters, digits, . and _\n"},
        {"an AVR's table outside flash",
         with({"--size", "byte", "--preset", "avr", "--section", ".rodata.tables"}), 2,
         "tarvenna-table: --section .rodata.tables: an avr table stays in flash, in a section "
         "whose name starts .progmem\n"},
        {"a comment of an array",
         with({"--size", "byte", "--preset", "c", "--header", "--comment", "#"}), 2,
         "tarvenna-table: --format c takes no --comment\n"},
        {"a wavetable frame beyond four digits",
         {"--a", "sine:0,360,10000,0,100", "--c", "a", "--size", "byte", "--format", "wav",
          "--wavetable"},
         2,
         "tarvenna-table: --wavetable: a frame holds 1 to 9999 samples\n"},
    };
    expectEnds(cases);
}

// The other side of the tables above: a script may take any text on standard error as a sign of
// trouble, so a good run must leave it empty. The table itself is only required to be there; its
// bytes are not compared.
TEST(ExitStatus, ASuccessWritesNothingToStandardError) {
    const ProgramRun run = runTable({"--a", "sine:0,359,8,0,63", "--c", "a"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_FALSE(run.out.empty());
}

// 1,000 values over 1,000 whole numbers need about 7,500 draws; the budget of 5,000 repeats
// runs out first.
TEST(ExitStatus, ASpentTrueRndBudgetSaysHowManyValuesItPlaced) {
    // The count equals the distance from min to max, so the step is accepted and fails only while
    // drawing, unlike 100 values over 0 to 10, which end with status 2. With k numbers still free
    // a draw finds one with a chance of k in 1000, so the draws add up to 1000/1000 + 1000/999 +
    // ... + 1000/1, about 7,485. Of these 1,000 place a value, which leaves some 6,500 repeats.
    const std::string step = "true-rnd:0,0,1000,0,1000";
    // The fixed seed makes the draws the same on each run, so the outcome does not hang on luck.
    const ProgramRun run = runTable({"--seed", "1", "--a", step, "--c", "a"});
    EXPECT_EQ(run.status, 3);
    // The values already placed are not written: a table filled in part gives no output at all.
    EXPECT_EQ(run.out, "");
    // The number placed depends on the draws, so it is taken out from between the two fixed parts
    // of the message instead of being written into the test.
    const std::optional<std::string> placed =
        digitsBetween(run.err, "tarvenna-table: --a " + step + " (step 1 of 2): True RND placed ",
                      " of 1000 values before its repeat budget ran out\n");
    // Stops the test here if the message reads otherwise, since the next line reads the number.
    ASSERT_TRUE(placed.has_value()) << run.err;
    EXPECT_LT(std::stoi(*placed), 1000);

    // On side B, and after a good side A: the step that spent it is named.
    const ProgramRun onB = runTable({"--seed", "1", "--a", "sine:0,0,8,0,1", "--b", step});
    // There is no --c step here, which by itself would end with status 2 and the message about
    // table C. The 3 shows that the spent budget is reported first.
    EXPECT_EQ(onB.status, 3);
    EXPECT_TRUE(
        onB.err.starts_with("tarvenna-table: --b " + step + " (step 2 of 2): True RND placed "))
        << onB.err;
}

// Every write to /dev/full fails with the system's error for a full disk. A short text like this
// one can sit in a buffer until it is flushed, so the program may settle its status only once that
// has been done.
TEST(ExitStatus, AFullStandardOutputIsAFailedWrite) {
    RunSetup full;
    full.stdoutFile = "/dev/full";
    const ProgramRun run = runTable({"--a", "sine:0,359,8,0,63", "--c", "a"}, full);
    // The same status as for a file that cannot be written; the message has the words standard
    // output where a file's name would be.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "tarvenna-table: standard output: No space left on device\n");
}

// Text the user asked for is a result and not an error, so it goes to standard output with status
// 0, and no step is needed.
TEST(ExitStatus, HelpAndVersionGoToStandardOutput) {
    const ProgramRun help = runTable({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    // Each part is looked for anywhere in the text, so the order and the wording around it may
    // change freely. A new option is not covered until its name is added to this list.
    for (const char* part : {"Usage: tarvenna-table",
                             "--a GEN:START,END,COUNT,MIN,MAX",
                             "--b",
                             "--c OP",
                             "--to-a",
                             "--to-b",
                             "--angles",
                             "--form",
                             "--directive",
                             "--indent",
                             "--label",
                             "--seed",
                             "--header",
                             "--comment",
                             "--stats",
                             "-o,--output",
                             "--size",
                             "--signed",
                             "--unsigned",
                             "--overflow",
                             "--preset",
                             "--hex",
                             "--hex-style",
                             "--per-line",
                             "--binary",
                             "--endian",
                             "Presets",
                             "Statistics:",
                             "Exit status:",
                             "Examples:"})
        EXPECT_NE(help.out.find(part), std::string::npos) << part;

    const ProgramRun version = runTable({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_TRUE(version.out.starts_with("tarvenna-table ")) << version.out;
    // The name and its blank take 15 characters, so the search starts at the version itself. The
    // first blank or line feed found there must be the last character, which makes the version one
    // word on one line: if it were 1.0, the text would have 19 characters and the line feed would
    // be at 18. With neither character present the search gives npos, and the check fails.
    EXPECT_EQ(version.out.find_first_of(" \n", 15), version.out.size() - 1) << version.out;
}

}  // namespace
