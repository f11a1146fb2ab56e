// Word and long tables split into tables of their bytes, read back by the assemblers and the
// compiler that take them, joined again and held against the raw words of --binary.

#include <string>
#include <vector>

#include "ConsumerSupport.h"
#include "cli/RunProgram.h"

namespace {

using namespace consumers;

struct Reader {
    const char* name;
    std::vector<std::string> options;  // after the table's own
    const char* tool;
    const char* file;
    const char* prologue;
    std::string command;  // leaves the parts' bytes, one table after the other, in parts.bin
};

const Reader readers[] = {
    {"ca65",
     {"--preset", "ca65"},
     "/usr/bin/ca65",
     "table.s",
     "",
     "printf '%s\\n' 'MEMORY { M: start = 0, size = $100000, file = %O; }' "
     "'SEGMENTS { CODE: load = M, type = rw; }' > table.cfg && "
     "ca65 -o table.o table.s && ld65 -C table.cfg -o parts.bin table.o"},
    {"64tass",
     {"--preset", "64tass"},
     "/usr/bin/64tass",
     "table.s",
     "",
     "64tass -q -Wall -Werror --nostart -o parts.bin table.s"},
    {"nasm",
     {"--preset", "nasm"},
     "/usr/bin/nasm",
     "table.asm",
     "",
     "nasm -f bin -w+error -o parts.bin table.asm"},
    {"gcc",
     {"--preset", "c"},
     "/usr/bin/gcc",
     "table.h",
     "",
     "printf '#include <stdio.h>\\n#include \"table.h\"\\nint main(void) { PRINT }\\n' > main.c && "
     "/usr/bin/gcc -std=c99 -Wall -Wextra -Werror -o main main.c && ./main > parts.bin"},
};

struct Split {
    const char* size;
    std::vector<std::string> parts;  // in the order --split names them
};

// Each C array printed as its bytes, in the order the parts were named.
std::string printParts(const std::vector<std::string>& parts) {
    std::string print;
    for (const std::string& part : parts)
        print += "fwrite(t_" + part + ", 1, sizeof t_" + part + ", stdout); ";
    return print;
}

TEST(SplitTables, EachConsumerJoinsThemIntoTheWords) {
    const Split splits[] = {
        {"word", {"lo", "hi"}}, {"word", {"hi", "lo"}}, {"long", {"b2", "b0", "b3", "b1"}}};
    for (const Reader& reader : readers) {
        SCOPED_TRACE(reader.name);
        if (!installed(reader.tool)) {
            std::cout << reader.tool << " is not installed; scripts/install-deps installs it\n";
            continue;
        }
        for (const Split& split : splits) {
            const std::vector<std::string> table = {
                "--a",     "sine:0,360,20,-30000,30000",
                "--b",     "rnd:0,0,20,-70000,70000",
                "--seed",  "5",
                "--c",     split.size == std::string("word") ? "a" : "a+b",
                "--size",  split.size,
                "--signed"};
            std::string list;
            for (const std::string& part : split.parts)
                list += (list.empty() ? "" : ",") + part;
            const ProgramRun words = runTable(with(table, {"--binary", "--endian", "little"}));
            ASSERT_EQ(words.status, 0) << words.err;
            const ProgramRun source =
                runTable(with(with(table, reader.options), {"--split", list, "--label", "t"}));
            ASSERT_EQ(source.status, 0) << source.err;

            const WorkFolder folder;
            writeFile(folder / reader.file, reader.prologue + source.out);
            std::string command = reader.command;
            if (const std::size_t at = command.find("PRINT"); at != std::string::npos)
                command.replace(at, 5, printParts(split.parts));
            const ToolRun built = run(folder, command);
            ASSERT_EQ(built.status, 0) << built.output << "\n" << source.out;

            // Byte b of word k stands at k of the part that holds b.
            const std::string bytes = readFile(folder / "parts.bin");
            const std::size_t width = split.parts.size();
            ASSERT_EQ(bytes.size(), words.out.size());
            const std::size_t count = bytes.size() / width;
            std::string joined(bytes.size(), '\0');
            for (std::size_t p = 0; p < width; ++p) {
                const std::string& name = split.parts[p];
                const std::size_t byte = name == "lo" ? 0 : name == "hi" ? 1 : name[1] - '0';
                for (std::size_t k = 0; k < count; ++k)
                    joined[k * width + byte] = bytes[p * count + k];
            }
            EXPECT_EQ(joined, words.out) << list;
        }
    }
}

// A byte has no parts to split into, and a word's are lo and hi alone; the text formats without
// labels take no --split.
TEST(SplitTables, RefusesWhatDoesNotSplit) {
    const struct Case {
        std::vector<std::string> options;
        std::string message;
    } cases[] = {
        {{"--size", "byte", "--split", "lo,hi"}, "--split lo,hi: --size byte is one byte already"},
        {{"--size", "word", "--split", "b0,b1"},
         "--split b0,b1: --size word splits into lo,hi (in either order)"},
        {{"--size", "long", "--split", "b0,b1,b2"},
         "--split b0,b1,b2: --size long splits into b0,b1,b2,b3 (in any order)"},
        {{"--size", "word", "--split", "lo,lo"},
         "--split lo,lo: use lo,hi for words or b0,b1,b2,b3 for longs, each part once"},
        {{"--size", "word", "--split", "lo,hi", "--format", "mem"},
         "--format mem takes no --split"},
    };
    for (const Case& c : cases) {
        const ProgramRun run = runTable(with({"--a", "sine:0,360,4,0,200", "--c", "a"}, c.options));
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "tarvenna-table: " + c.message + "\n");
    }
}

}  // namespace
