// Memory-init files read back by the tools that load them into FPGA memories: $readmemh and
// $readmemb under Icarus Verilog and Verilator, srec_cat's .mif and VMEM readers, GHDL for the
// VHDL packages (VHDL-93's under both standards); .coe has no reader in Debian and is parsed here
// as Xilinx publishes the format. Widths of 1, 8, 12, 16 and 32 bits, signed and unsigned, at both
// ends of each, and one table long enough for its output to be made in several pieces, the last one
// short.

#include <gtest/gtest.h>

#include <charconv>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "ConsumerSupport.h"
#include "Producer.h"
#include "output/numbers/SizedBytes.h"

namespace {

using namespace consumers;

// One table at one width, carried through a whole test. make() writes its text in a format and
// fills in words; the test then lets a tool load the text and print what it holds, and
// printedWords() picks the case's lines out by name for comparison with words. So make() has to
// run before anything is compared.
struct WidthCase {
    std::string name;  // also the file's and the VHDL label's
    unsigned bits = 8;
    Signedness signedness = Signedness::Unsigned;
    // Reaches the output only for mem and memb, where it is the address of the first word.
    std::uint64_t base = 0;
    std::size_t count = 21;
    std::vector<std::uint64_t> words;  // the numbers in the width, as the tools read them
};

// The smallest whole size that holds the width: 1 and 8 bits go in a byte, 12 and 16 in a word, 32
// in a long.
WholeSize sizeFor(unsigned bits) {
    return bits <= 8 ? WholeSize::Byte : bits <= 16 ? WholeSize::Word : WholeSize::Long;
}

// Yields t0 to t9, each width unsigned and then signed, followed by the long table. For example,
// t4 is 12 bits unsigned and t5 is 12 bits signed.
std::vector<WidthCase> widthCases() {
    std::vector<WidthCase> cases;
    for (const unsigned bits : {1u, 8u, 12u, 16u, 32u}) {
        for (const Signedness signedness : {Signedness::Unsigned, Signedness::Signed}) {
            WidthCase c;
            c.name = "t" + std::to_string(cases.size());
            c.bits = bits;
            c.signedness = signedness;
            cases.push_back(c);
        }
    }
    // This is t9, 32 bits signed; it has to be changed before the long table is added, or back()
    // would be that one.
    cases.back().base = 3;
    WidthCase pieces;
    pieces.name = "pieces";
    pieces.bits = 16;
    pieces.signedness = Signedness::Signed;
    pieces.count = 140003;
    cases.push_back(pieces);
    return cases;
}

// The format's text of the case, and the words its numbers are in the width.
Result make(WidthCase& c, const std::string& format, std::string& text) {
    OutputOptions options;
    options.format = format;
    options.size = SizeOptions{sizeFor(c.bits), c.signedness, Overflow::Saturate, c.bits};
    if (format == "vhdl" || format == "vhdl93")
        options.label = c.name;
    if (format == "mem" || format == "memb")
        options.base = c.base ? std::optional<std::uint64_t>(c.base) : std::nullopt;
    options.header = "width " + std::to_string(c.bits);
    TableRecipe recipe{sineBeyondEnds(c.count, c.bits, c.signedness), ""};
    Produced produced;
    if (Result r = produce(recipe, options, produced); !r.ok)
        return r;
    const std::vector<std::int64_t> numbers =
        numbersOf(produced.reference, sizeFor(c.bits), c.signedness);
    const std::int64_t lowest =
        c.signedness == Signedness::Signed ? -(std::int64_t{1} << (c.bits - 1)) : 0;
    const std::int64_t highest =
        (std::int64_t{1} << (c.bits - (c.signedness == Signedness::Signed))) - 1;
    if (*std::min_element(numbers.begin(), numbers.end()) != lowest ||
        *std::max_element(numbers.begin(), numbers.end()) != highest)
        return Result::failure(c.name + ": the table does not reach both ends of the width");
    const std::uint64_t mask = (std::uint64_t{1} << c.bits) - 1;
    c.words.clear();
    for (const std::int64_t number : numbers)
        c.words.push_back(static_cast<std::uint64_t>(number) & mask);
    text = std::move(produced.output);
    return Result::success();
}

// "name hex" lines (or with a base of 2 "name binary"), as the testbenches print them, by case
// name. A word the tool left unknown (x or z digits) is all 64 bits set, no word of the widths.
std::vector<std::uint64_t> printedWords(const std::string& output, const std::string& name,
                                        int base = 16) {
    std::vector<std::uint64_t> words;
    std::istringstream lines(output);
    std::string first;
    std::string word;
    while (lines >> first >> word) {
        if (first != name)
            continue;
        std::uint64_t value = 0;
        const auto [end, failed] =
            std::from_chars(word.data(), word.data() + word.size(), value, base);
        words.push_back(
            failed == std::errc{} && end == word.data() + word.size() ? value : ~std::uint64_t{0});
    }
    return words;
}

// Each case gets two memories, NAMEh for $readmemh and NAMEb for $readmemb, each loaded from the
// file named after it with .mem. The test has to write the files under just these names.
std::string verilogBench(const std::vector<WidthCase>& cases) {
    std::string text = "module tb;\n  integer k;\n";
    for (const WidthCase& c : cases)
        for (const char* kind : {"h", "b"})
            text += "  reg [" + std::to_string(c.bits - 1) + ":0] " + c.name + kind +
                    " [0:" + std::to_string(c.count + c.base - 1) + "];\n";
    text += "  initial begin\n";
    for (const WidthCase& c : cases) {
        for (const char* kind : {"h", "b"}) {
            const std::string memory = c.name + kind;
            text +=
                "    $readmem" + std::string(kind) + "(\"" + memory + ".mem\", " + memory + ");\n";
            // Printing starts at the base, since the slots below it are never loaded. For t9 the
            // memory is [0:23] and the loop prints 3 to 23, the 21 words of the table.
            text += "    for (k = " + std::to_string(c.base) + "; k < " +
                    std::to_string(c.count + c.base) + "; k = k + 1) $display(\"" + memory +
                    " %h\", " + memory + "[k]);\n";
        }
    }
    text += "    $finish;\n  end\nendmodule\n";
    return text;
}

class MemoryInit : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(folder.path().empty());
        cases = widthCases();
    }
    // Writes each case's text of the format into NAME + suffix.
    void writeAll(const std::string& format, const std::string& suffix) {
        for (WidthCase& c : cases) {
            std::string text;
            const Result made = make(c, format, text);
            ASSERT_TRUE(made.ok) << made.message;
            writeFile(folder / (c.name + suffix), text);
        }
    }
    void expectPrinted(const std::string& output, const std::string& suffix, int base = 16) {
        for (const WidthCase& c : cases)
            EXPECT_EQ(printedWords(output, c.name + suffix, base), c.words)
                << c.name + suffix << ", " << c.bits << " bits " << signednessName(c.signedness);
    }
    WorkFolder folder;
    std::vector<WidthCase> cases;
};

TEST_F(MemoryInit, ReadmemUnderIcarusVerilog) {
    if (!installed("/usr/bin/iverilog"))
        GTEST_SKIP() << "iverilog is not installed; scripts/install-deps installs it";
    writeAll("mem", "h.mem");
    writeAll("memb", "b.mem");
    writeFile(folder / "tb.v", verilogBench(cases));
    const ToolRun ran =
        run(folder, "/usr/bin/iverilog -Wall -o tb.vvp tb.v && /usr/bin/vvp -n tb.vvp");
    ASSERT_EQ(ran.status, 0) << shown(ran.output);
    // The exit status alone does not show a load that the simulator merely warned about, so the
    // text is searched too.
    const std::size_t warning = ran.output.find("WARNING");
    EXPECT_EQ(warning, std::string::npos)
        << shown(ran.output.substr(std::min(warning, ran.output.size())));
    expectPrinted(ran.output, "h");
    expectPrinted(ran.output, "b");
}

TEST_F(MemoryInit, ReadmemUnderVerilator) {
    if (!installed("/usr/bin/verilator"))
        GTEST_SKIP() << "verilator is not installed; scripts/install-deps installs it";
    writeAll("mem", "h.mem");
    writeAll("memb", "b.mem");
    writeFile(folder / "tb.v", verilogBench(cases));
    // The build's messages go to a log that is printed only if the build fails, which keeps them
    // from mixing with the name and word pairs.
    const ToolRun ran = run(folder,
                            "/usr/bin/verilator --binary -j 4 --Mdir obj tb.v >build.log "
                            "2>&1 || { cat build.log; exit 1; }; obj/Vtb");
    ASSERT_EQ(ran.status, 0) << shown(ran.output);
    expectPrinted(ran.output, "h");
    expectPrinted(ran.output, "b");
}

// srec_cat reads whole bytes: the widths of 8, 16 and 32 bits; it lays a .mif word out little
// endian and a VMEM word big endian.
TEST_F(MemoryInit, MifAndMemUnderSrecCat) {
    if (!installed("/usr/bin/srec_cat"))
        GTEST_SKIP() << "srec_cat is not installed; scripts/install-deps installs it";
    // Leaves t2, t3, t6, t7, t8 and the long table. t9 has a whole number of bytes but goes
    // because of its base: the expected bytes start at the first word.
    std::erase_if(cases, [](const WidthCase& c) { return c.bits % 8 != 0 || c.base != 0; });
    writeAll("mif", ".mif");
    writeAll("mem", ".mem");
    for (const WidthCase& c : cases) {
        for (const auto& [suffix, reader, order] :
             {std::tuple{".mif", "-Memory_Initialization_File", ByteOrder::Little},
              std::tuple{".mem", "-VMem", ByteOrder::Big}}) {
            // The words are laid out in the byte order of the reader: 1234 at 16 bits is expected
            // as 34 12 from the .mif and as 12 34 from the .mem.
            std::string expected;
            const unsigned bytes = c.bits / 8;
            for (const std::uint64_t word : c.words)
                for (unsigned k = 0; k < bytes; ++k)
                    expected += static_cast<char>(
                        (word >> (8 * (order == ByteOrder::Big ? bytes - 1 - k : k))) & 0xFF);
            const ToolRun ran = run(folder, "/usr/bin/srec_cat " + c.name + suffix + " " + reader +
                                                " -o out.bin -binary");
            ASSERT_EQ(ran.status, 0) << ran.output << shown(readFile(folder / (c.name + suffix)));
            EXPECT_TRUE(sameText(readFile(folder / "out.bin"), expected))
                << c.name << suffix << "\n"
                << shown(readFile(folder / (c.name + suffix)));
        }
    }
}

TEST_F(MemoryInit, VhdlPackageUnderGhdl) {
    if (!installed("/usr/bin/ghdl"))
        GTEST_SKIP() << "ghdl is not installed; scripts/install-deps installs it";
    writeAll("vhdl", ".vhd");
    std::string bench = "library ieee;\nuse ieee.std_logic_1164.all;\nuse std.textio.all;\n";
    std::string files;
    // The use clauses have to stand before the entity, so the cases are gone through once for them
    // and again for the loops in the process.
    for (const WidthCase& c : cases) {
        bench += "use work." + c.name + "_pkg.all;\n";
        files += c.name + ".vhd ";
    }
    bench +=
        "entity tb is\nend entity;\narchitecture run of tb is\nbegin\n  process\n"
        "    variable l : line;\n  begin\n";
    // Looping over the table's own range makes the package's length part of the check: a wrong
    // bound changes the number of lines printed.
    for (const WidthCase& c : cases)
        bench += "    for k in " + c.name + "'range loop\n      write(l, string'(\"" + c.name +
                 " \") & to_hstring(" + c.name +
                 "(k)));\n      writeline(output, l);\n"
                 "    end loop;\n";
    // Without this wait the process would start over and print for ever; with it no events are
    // left and the simulation ends.
    bench += "    wait;\n  end process;\nend architecture;\n";
    writeFile(folder / "tb.vhd", bench);
    // The packages are analysed before the testbench that uses them. to_hstring needs the 2008
    // standard, and all three steps have to name the same one.
    const ToolRun ran = run(folder, "/usr/bin/ghdl -a --std=08 " + files +
                                        "tb.vhd && /usr/bin/ghdl -e --std=08 tb && "
                                        "/usr/bin/ghdl -r --std=08 tb");
    ASSERT_EQ(ran.status, 0) << shown(ran.output);
    expectPrinted(ran.output, "");
}

// VHDL-93 has no to_hstring: the testbench prints each word's std_logic values, which any
// unknown value leaves no binary number.
std::string vhdl93Bench(const std::vector<WidthCase>& cases) {
    std::string bench = "library ieee;\nuse ieee.std_logic_1164.all;\nuse std.textio.all;\n";
    for (const WidthCase& c : cases)
        bench += "use work." + c.name + "_pkg.all;\n";
    bench +=
        "entity tb is\nend entity;\narchitecture run of tb is\n"
        "  function bits(v : std_logic_vector) return string is\n"
        "    variable s : string(1 to v'length);\n"
        "    variable k : integer := 1;\n"
        "  begin\n"
        "    for i in v'range loop\n"
        "      s(k) := std_logic'image(v(i))(2);\n"
        "      k := k + 1;\n"
        "    end loop;\n"
        "    return s;\n"
        "  end function;\n"
        "begin\n  process\n    variable l : line;\n  begin\n";
    for (const WidthCase& c : cases)
        bench += "    for k in " + c.name + "'range loop\n      write(l, string'(\"" + c.name +
                 " \") & bits(" + c.name +
                 "(k)));\n      writeline(output, l);\n"
                 "    end loop;\n";
    bench += "    wait;\n  end process;\nend architecture;\n";
    return bench;
}

// The VHDL-93 package and its testbench, analysed, elaborated and run under both standards.
TEST_F(MemoryInit, Vhdl93PackageUnderGhdlInBothStandards) {
    if (!installed("/usr/bin/ghdl"))
        GTEST_SKIP() << "ghdl is not installed; scripts/install-deps installs it";
    writeAll("vhdl93", ".vhd");
    std::string files;
    for (const WidthCase& c : cases)
        files += c.name + ".vhd ";
    writeFile(folder / "tb.vhd", vhdl93Bench(cases));
    for (const std::string standard : {"93", "08"}) {
        SCOPED_TRACE("--std=" + standard);
        const std::string ghdl = "/usr/bin/ghdl ";
        const std::string std = " --std=" + standard + " ";
        const ToolRun ran = run(folder, ghdl + "-a" + std + files + "tb.vhd && " + ghdl + "-e" +
                                            std + "tb && " + ghdl + "-r" + std + "tb");
        ASSERT_EQ(ran.status, 0) << shown(ran.output);
        expectPrinted(ran.output, "", 2);
    }
}

// As Xilinx's coefficient file is published: "keyword=value;" lines, ';' starts a comment, the
// vector's values separated by commas or blanks up to the closing ';'.
struct CoeFile {
    unsigned radix = 0;
    std::vector<std::uint64_t> vector;
};

// Reads in two passes: comment lines are dropped first, then the rest is cut into statements. The
// radix has to come before the vector, because the values are converted as soon as they are met.
CoeFile parseCoe(const std::string& text) {
    std::string content;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        // A comment starts with the same character that ends a statement, so it has to go before
        // the text is split at semicolons.
        if (line.find_first_not_of(" \t") != std::string::npos &&
            line[line.find_first_not_of(" \t")] == ';')
            continue;
        content += line + "\n";
    }
    CoeFile coe;
    std::istringstream statements(content);
    for (std::string statement; std::getline(statements, statement, ';');) {
        const std::size_t equals = statement.find('=');
        // Passes over what follows the last semicolon, which is just a line end.
        if (equals == std::string::npos)
            continue;
        std::string key = statement.substr(0, equals);
        // Trims the line end left over from the statement before, without which the second keyword
        // would not match.
        key.erase(0, key.find_first_not_of(" \t\n"));
        key.erase(key.find_last_not_of(" \t\n") + 1);
        std::string value = statement.substr(equals + 1);
        if (key == "memory_initialization_radix")
            coe.radix = static_cast<unsigned>(std::stoul(value));
        if (key == "memory_initialization_vector") {
            // With commas made blank, one stream read handles both separators: "0A,0B" gives 10
            // and 11 at radix 16.
            for (char& ch : value)
                if (ch == ',')
                    ch = ' ';
            std::istringstream words(value);
            for (std::string word; words >> word;)
                coe.vector.push_back(std::stoull(word, nullptr, static_cast<int>(coe.radix)));
        }
    }
    return coe;
}

// No outside tool takes part, so this test is never skipped.
TEST_F(MemoryInit, CoeByThePublishedFormat) {
    for (WidthCase& c : cases) {
        std::string text;
        const Result made = make(c, "coe", text);
        ASSERT_TRUE(made.ok) << made.message;
        const CoeFile coe = parseCoe(text);
        EXPECT_EQ(coe.radix, 16u) << shown(text);
        EXPECT_EQ(coe.vector, c.words) << shown(text);
        // The last two characters have to be the closing semicolon and a line end, which the
        // parser itself would not insist on.
        EXPECT_EQ(text.back(), '\n');
        EXPECT_EQ(text[text.size() - 2], ';');
    }
}

}  // namespace
