#include "output/assembler/SizedText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FullSizeOptions.h"
#include "output/assembler/AssemblerPresets.h"

namespace {

// The text of the values under a syntax, or the message of the first failure.
std::string textOf(const std::vector<double>& values, WholeSize size, const AssemblerSyntax& syntax,
                   const SizedTextOptions& options) {
    SizedNumbers numbers;
    // makeSizedText takes checked numbers, not raw values, so sizing has to come first. The prefix
    // keeps a failure here from passing for one of makeSizedText's messages, which rows expect
    // word for word.
    if (Result r = checkSized(values, sizeOptions(size), numbers); !r.ok)
        return "sizing failed: " + r.message;
    std::string text;
    if (Result r = makeSizedText(numbers, syntax, options, text); !r.ok)
        return r.message;
    return text;
}

const AssemblerSyntax& preset(const char* name) {
    const AssemblerSyntax* const found = findPreset(name);
    EXPECT_NE(found, nullptr) << name;
    return *found;
}

// Default options, so the rows using them pin the defaults too: nine longs are expected as a line
// of 8 and a line of 1.
SizedTextOptions decimal() {
    return {};
}

// Hex rows expect the full width of the size, two digits a byte, with negatives as two's
// complement: -2 as a word is 65536 - 2 = 65534, written FFFE.
SizedTextOptions hex() {
    SizedTextOptions options;
    options.hex = true;
    return options;
}

// n is passed on unchecked, so that rows can step just outside the accepted 1 ... 1024 with 0 and
// 1025.
SizedTextOptions perLine(std::size_t n) {
    SizedTextOptions options;
    options.perLine = n;
    return options;
}

SizedTextOptions labelled(const char* label, const char* header) {
    SizedTextOptions options;
    options.label = label;
    options.header = header;
    return options;
}

// The values must fit the size, or textOf stops at the sizing step and the syntax is never
// exercised. The name is printed only when the result differs.
struct Case {
    const char* name;
    std::vector<double> values;
    WholeSize size;  // signed once a value is negative
    const char* preset;
    SizedTextOptions options;
    const char* expected;  // text or message
};

// Seven is no multiple of three, so at 3 a line the split is 3, 3 and 1.
const std::vector<double> seven = {1, 2, 3, 4, 5, 6, 7};

// clang-format off
const Case cases[] = {
    {"a short last line", seven, WholeSize::Byte, "dasm", perLine(3),
     "\tdc.b 1, 2, 3\n\tdc.b 4, 5, 6\n\tdc.b 7\n"},
    {"a count that is a multiple of per-line leaves no empty line", {1, 2, 3, 4, 5, 6},
     WholeSize::Byte, "dasm", perLine(3), "\tdc.b 1, 2, 3\n\tdc.b 4, 5, 6\n"},
    {"one per line", {1, 2, 3}, WholeSize::Word, "nasm", perLine(1), "\tdw 1\n\tdw 2\n\tdw 3\n"},
    {"eight per line by default", {1, 2, 3, 4, 5, 6, 7, 8, 9}, WholeSize::Long, "acme",
     decimal(), "\t!32 1, 2, 3, 4, 5, 6, 7, 8\n\t!32 9\n"},
    {"1024 per line", {1, 2}, WholeSize::Byte, "gas", perLine(1024), "\t.byte 1, 2\n"},
    {"motorola has no blank after a comma", {-1, 2, 300}, WholeSize::Word, "motorola",
     decimal(), "\tdc.w -1,2,300\n"},

    {"header and label, label without colon", {5, 6}, WholeSize::Byte, "dasm",
     labelled("sine", "tarvenna-table --a sine:0,359,2,0,63 --c a"),
     "; tarvenna-table --a sine:0,359,2,0,63 --c a\nsine\n\tdc.b 5, 6\n"},
    {"header and label in GNU as", {5}, WholeSize::Byte, "gas", labelled("sine", "made"),
     "# made\nsine:\n\t.byte 5\n"},
    {"each line break in the header starts a comment line", {5}, WholeSize::Byte, "ca65",
     labelled("", "a\r\nb\nc\rd\n\ne"), "; a\n; b\n; c\n; d\n;\n; e\n\t.byte 5\n"},
    {"header and label alone without values", {}, WholeSize::Byte, "nasm",
     labelled("t", "none"), "; none\nt:\n"},
    {"label of letters, digits and _", {5}, WholeSize::Byte, "z80", labelled("_sin2_a", ""),
     "_sin2_a:\n\tdefb 5\n"},

    {"64tass takes negatives in its signed directives", {-1, -128, 127}, WholeSize::Byte,
     "64tass", decimal(), "\t.char -1, -128, 127\n"},
    {"64tass unsigned byte", {255, 0}, WholeSize::Byte, "64tass", decimal(), "\t.byte 255, 0\n"},
    {"64tass signed word", {-32768}, WholeSize::Word, "64tass", decimal(), "\t.sint -32768\n"},
    {"64tass signed long", {-2147483648.0}, WholeSize::Long, "64tass", decimal(),
     "\t.dint -2147483648\n"},
    {"64tass unsigned long", {4294967295.0}, WholeSize::Long, "64tass", decimal(),
     "\t.dword 4294967295\n"},
    {"ca65 writes a signed byte as its two's complement", {-1, -128, 127}, WholeSize::Byte,
     "ca65", decimal(), "\t.byte 255, 128, 127\n"},
    {"ca65 writes a signed word as its two's complement", {-1, -32768}, WholeSize::Word, "ca65",
     decimal(), "\t.word 65535, 32768\n"},
    {"ca65 writes a signed long as its two's complement", {-2147483648.0}, WholeSize::Long,
     "ca65", decimal(), "\t.dword 2147483648\n"},

    {"dollar hex of a signed byte", {-1, 10, 127}, WholeSize::Byte, "acme", hex(),
     "\t!8 $FF, $0A, $7F\n"},
    {"0x hex of a word", {-2, 255}, WholeSize::Word, "gas", hex(), "\t.2byte 0xFFFE, 0x00FF\n"},
    {"h hex with a 0 before a letter", {255, 10, 160, 9}, WholeSize::Byte, "z80", hex(),
     "\tdefb 0FFh, 0Ah, 0A0h, 09h\n"},
    {"h hex of a signed word", {-32768, -1}, WholeSize::Word, "z80", hex(),
     "\tdefw 8000h, 0FFFFh\n"},
    {"hex of a signed long in ca65", {-1}, WholeSize::Long, "ca65", hex(),
     "\t.dword $FFFFFFFF\n"},

    {"z80 has no 32-bit directive", {1}, WholeSize::Long, "z80", decimal(),
     "the z80 preset has no directive for an unsigned long"},
    {"nor a signed one", {-1}, WholeSize::Long, "z80", decimal(),
     "the z80 preset has no directive for a signed long"},
    {"no values per line", {1}, WholeSize::Byte, "dasm", perLine(0),
     "the values per line must be 1 ... 1024"},
    {"too many values per line", {1}, WholeSize::Byte, "dasm", perLine(1025),
     "the values per line must be 1 ... 1024"},
    {"a label starting with a digit", {1}, WholeSize::Byte, "dasm", labelled("1st", ""),
     "the label \"1st\" is not a name: letters, digits and _, no digit first"},
    {"a label with a blank", {1}, WholeSize::Byte, "nasm", labelled("my table", ""),
     "the label \"my table\" is not a name: letters, digits and _, no digit first"},
    {"a label with a dot", {1}, WholeSize::Byte, "gas", labelled("a.b", ""),
     "the label \"a.b\" is not a name: letters, digits and _, no digit first"},
};
// clang-format on

TEST(SizedText, WritesLinesOfTheDirectiveAndNumbers) {
    // EXPECT rather than ASSERT, so one differing row doesn't hide the results of the rows after
    // it.
    for (const Case& c : cases)
        EXPECT_EQ(textOf(c.values, c.size, preset(c.preset), c.options), c.expected) << c.name;
}

TEST(SizedText, IndentIsTheSyntaxsAndMustBeBlankWhereAColumn1DirectiveIsALabel) {
    // A copy, because preset returns a reference to a const syntax; the indent is then changed on
    // this copy alone.
    AssemblerSyntax motorola = preset("motorola");
    motorola.indent = "    ";
    EXPECT_EQ(textOf({1, 2}, WholeSize::Byte, motorola, decimal()), "    dc.b 1,2\n");
    motorola.indent = "";
    EXPECT_EQ(textOf({1}, WholeSize::Byte, motorola, decimal()),
              "the motorola preset needs a blank before each directive");
    // A character that isn't blank is refused as well, so a check that the indent merely has some
    // length would not be enough.
    motorola.indent = "x";
    EXPECT_EQ(textOf({1}, WholeSize::Byte, motorola, decimal()),
              "the motorola preset needs a blank before each directive");

    // The counterpart: nasm accepts a directive in column 1, so the rule has to depend on the
    // syntax and can't be applied to every preset.
    AssemblerSyntax nasm = preset("nasm");
    nasm.indent = "";
    EXPECT_EQ(textOf({1}, WholeSize::Byte, nasm, decimal()), "db 1\n");
}

TEST(SizedText, FailureLeavesTheTextAsItWas) {
    const std::vector<double> values{1.0};
    SizedNumbers numbers;
    // 1 fits a long, so sizing succeeds and the failure below can only come from makeSizedText, as
    // the z80 preset has no directive for that size.
    ASSERT_TRUE(checkSized(values, sizeOptions(WholeSize::Long), numbers).ok);
    // Text already present would show both a string cleared too early and a partial result
    // appended to it.
    std::string text = "before";
    EXPECT_FALSE(makeSizedText(numbers, preset("z80"), decimal(), text).ok);
    EXPECT_EQ(text, "before");
}

}  // namespace
