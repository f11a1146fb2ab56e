#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cli/RunProgram.h"

namespace {

// The run with the work of large tables shared by `threads` threads.
ProgramRun runWithThreads(const std::vector<std::string>& arguments, const std::string& threads) {
    RunSetup setup;
    setup.environment = runprogram::environmentFor({});
    setup.environment->push_back("TARVENNA_THREADS=" + threads);
    return runTable(arguments, setup);
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

struct Case {
    const char* name;
    std::vector<std::string> arguments;
};

// Counts near and across the size where the work is split (65536 values a thread), with ranges
// whose ends fall inside a line, in every form and size and after every kind of step.
const Case cases[] = {
    {"RoundedSineJustBelowTwoRanges", {"--a", "sine:0,360,131071,0,63", "--c", "a"}},
    {"RoundedSineAtTwoRanges", {"--a", "sine:0,360,131072,0,63", "--c", "a"}},
    {"RoundedSineOddLines", {"--a", "sine:0,1000,327683,-40,63", "--c", "a"}},
    {"IntegerMeanOfSineAndSaw",
     {"--a", "sine:0,720,262147,-9.5,63", "--b", "saw:0,360,262147,0,9", "--c", "a+b/2", "--form",
      "integer"}},
    {"FloatMix",
     {"--a", "sine:0,3600,196611,0,1", "--b", "cosine:0,360,196611,-1,1", "--c", "mix", "--form",
      "float"}},
    {"ShortFloatExactAngles",
     {"--angles", "exact", "--a", "triangle:0,360000,300007,-3.3,7.7", "--c", "a", "--form",
      "short"}},
    {"SeededRandomLessSine",
     {"--seed", "7", "--a", "rnd:0,0,262147,0,256", "--b", "sine:0,360,262147,0,255", "--c",
      "a-b"}},
    {"TransferBackAndCopy",
     {"--a", "sine:0,360,262147,0,63", "--b", "square:0,720,262147,0,9", "--c", "b-a", "--to-a",
      "--c", "a", "--form", "float"}},
    {"WordsInHex", {"--a", "sine:0,360,200003,0,65535", "--c", "a", "--size", "word", "--hex"}},
    {"SignedLongs", {"--a", "sine:0,360,200003,-1e9,1e9", "--c", "a", "--size", "long"}},
    {"LittleEndianBytes",
     {"--a", "sine:0,360,300001,0,255", "--c", "a", "--size", "byte", "--binary", "--endian",
      "little"}},
    // The other formats, in pieces of 65,536 numbers, whole lines or records: around one piece
    // and the split, a line or a number's bytes across two pieces, with their headers and labels.
    {"MemWordsJustPastOnePiece",
     {"--a", "sine:0,360,65537,0,65535", "--c", "a", "--size", "word", "--format", "mem", "--base",
      "0x100", "--header"}},
    {"MembTwelveBitsAtTwoRanges",
     {"--a", "sine:0,360,131072,-3000,3000", "--c", "a", "--size", "word", "--bits", "12",
      "--format", "memb"}},
    {"MifSignedJustBelowTwoRanges",
     {"--a", "sine:0,360,131071,-30000,30000", "--c", "a", "--size", "word", "--format", "mif",
      "--header"}},
    {"CoeBytesOverFourPieces",
     {"--a", "sine:0,360,200003,0,255", "--c", "a", "--size", "byte", "--format", "coe"}},
    {"VhdlLinesOfSevenPastTwoRanges",
     {"--a", "sine:0,360,131075,0,65535", "--c", "a", "--size", "word", "--format", "vhdl",
      "--per-line", "7", "--label", "sine_rom", "--header"}},
    {"CSignedLongsInHex",
     {"--a", "sine:0,360,131073,-2e9,2e9", "--c", "a", "--size", "long", "--format", "c", "--hex",
      "--label", "wave", "--header"}},
    {"CppFloatsOnePiece",
     {"--a", "sine:0,360,65536,-3,7", "--c", "a", "--format", "cpp", "--form", "float"}},
    {"RustDoublesLinesOfFive",
     {"--a", "sine:0,360,196613,-3,7", "--c", "a", "--format", "rust", "--form", "double",
      "--per-line", "5"}},
    {"IntelHexWordsCutByOddSegments",
     {"--a", "sine:0,360,131075,0,65535", "--c", "a", "--size", "word", "--format", "ihex",
      "--base", "0x12345", "--record-bytes", "15", "--endian", "big"}},
    {"SRecordsWordsCutByOddPieces",
     {"--a", "sine:0,360,131075,-30000,30000", "--c", "a", "--size", "word", "--format", "srec",
      "--record-bytes", "7", "--endian", "little", "--header"}},
    {"WaveSignedBytesPadded",
     {"--a", "sine:0,360,131073,-128,127", "--c", "a", "--size", "byte", "--format", "wav"}},
    {"WaveUnsignedWords",
     {"--a", "sine:0,360,200003,0,65535", "--c", "a", "--size", "word", "--format", "wav"}},
    {"WaveFloatsAtTwoRanges",
     {"--a", "sine:0,360,131072,-1,1", "--c", "a", "--format", "wav", "--form", "float"}},
    {"WaveFloatsSaturatedJustPastTwoRanges",
     {"--a", "sine:0,360,131073,-1.25,1.25", "--c", "a", "--format", "wav", "--form", "float",
      "--overflow", "saturate"}},
    {"Wave24BitsJustBelowTwoRangesPadded",
     {"--a", "sine:0,360,131071,-8388608,8388607", "--c", "a", "--size", "long", "--bits", "24",
      "--format", "wav"}},
    {"Wave24BitsUnsignedJustPastTwoRanges",
     {"--a", "sine:0,360,131073,0,16777215", "--c", "a", "--size", "long", "--bits", "24",
      "--format", "wav"}},
    {"NpySignedLongs",
     {"--a", "sine:0,360,131073,-2e9,2e9", "--c", "a", "--size", "long", "--format", "npy"}},
    {"NpyDoubles",
     {"--a", "sine:0,360,131071,-3,7", "--c", "a", "--format", "npy", "--form", "double"}},
    {"CsvFloatsLabelled",
     {"--a", "sine:0,360,140003,-3,7", "--c", "a", "--format", "csv", "--form", "float", "--label",
      "y"}},
    {"ListSignedWords",
     {"--a", "sine:0,360,140003,-30000,30000", "--c", "a", "--size", "word", "--format", "list"}},
    {"NpyDoublesWithoutAForm", {"--a", "sine:0,360,131072,-3,7", "--c", "a", "--format", "npy"}},
    {"NpySinglesJustPastTwoRanges",
     {"--a", "sine:0,360,131073,-3,7", "--c", "a", "--format", "npy", "--form", "float"}},
    // Frames of a wavetable cut by pieces: rows of a C array and of a NumPy file, a wave's chunk.
    {"CFramesOfAThousandInLinesOfSeven",
     {"--a", "sine:0,360,140000,0,255", "--frame-size", "1000", "--c", "a", "--size", "byte",
      "--format", "c", "--per-line", "7"}},
    {"RustFramesOfFloats",
     {"--a", "expr:0,0,139264,-1,1:sin(2*pi*j/w)*f/frames", "--frame-size", "2048", "--c", "a",
      "--format", "rust", "--form", "float"}},
    {"NpyFramesOfDoubles",
     {"--a", "sine:0,360,140000,-3,7", "--frame-size", "700", "--c", "a", "--format", "npy"}},
    {"WaveFramesOfWords",
     {"--a", "sine:0,3600,139264,-30000,30000", "--frame-size", "2048", "--c", "a", "--size",
      "word", "--format", "wav", "--wavetable"}},
    {"BytesRefusedAtTheirFirstMisfit",
     {"--a", "sine:180,540,300001,0,300", "--c", "a", "--size", "byte"}},
    {"RefusedBeyondRounded", {"--a", "sine:0,360,327683,0,3e9", "--c", "a"}},
    {"FloatWaveRefusedBeyondOne",
     {"--a", "sine:0,360,300001,-1,1.5", "--c", "a", "--format", "wav", "--form", "float"}},
};

TEST(Threads, ManyThreadsWriteTheBytesOfOne) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramRun one = runWithThreads(c.arguments, "1");
        const ProgramRun many = runWithThreads(c.arguments, "5");
        EXPECT_EQ(many.status, one.status);
        EXPECT_EQ(many.err, one.err);
        EXPECT_EQ(many.out.size(), one.out.size());
        EXPECT_TRUE(many.out == one.out);
    }
}

// Eight ranges or more sum the accumulated angles once for each block's first angle and then
// again in every range; counts that end inside a block, for sine and for another wave.
TEST(Threads, ManyRangesSumTheAnglesOfOne) {
    const std::vector<std::vector<std::string>> commands = {
        {"--a", "sine:0,360,589829,0,63", "--c", "a", "--form", "float"},
        {"--a", "triangle:-90,7200.5,600011,-1,1", "--c", "a", "--form", "float"},
    };
    for (const std::vector<std::string>& arguments : commands) {
        SCOPED_TRACE(arguments[1]);
        const ProgramRun one = runWithThreads(arguments, "1");
        const ProgramRun many = runWithThreads(arguments, "9");
        ASSERT_EQ(one.status, 0) << one.err;
        EXPECT_EQ(many.status, 0) << many.err;
        EXPECT_TRUE(many.out == one.out);
    }
}

// Formulas on every core, each worker with its own parser: around the split and a chunk's end,
// in both precisions, for A and for C, and a refusal named by its first index however the
// ranges fall.
TEST(Threads, FormulasOnAnyNumberOfThreadsWriteTheBytesOfOne) {
    const std::vector<std::vector<std::string>> commands = {
        {"--a", "expr:0,360,131071,0,127:mid + range/2*sin(r)", "--c", "a", "--size", "byte"},
        {"--a", "expr:0,360,131072,0,1:sin(r)^3", "--c", "a", "--format", "npy", "--form",
         "double"},
        {"--precision", "single", "--a", "expr:0,360,135173,-1,1:cos(3*r) + u", "--c", "a",
         "--form", "float"},
        {"--a", "sine:0,360,200003,0,255", "--b", "expr:0,0,200003,0,1:k % 7", "--c",
         "expr:a*b + k/n", "--size", "word"},
        {"--a", "expr:0,0,200003,0,1:k == 50000 || k == 150000 ? 1/0 : k", "--c", "a"},
        {"--a", "expr:0,0,200003,0,1:k", "--c", "expr:k == 190000 ? 0/0 : a", "--size", "long"},
    };
    for (const std::vector<std::string>& arguments : commands) {
        SCOPED_TRACE(arguments[arguments.size() > 6 && arguments[0] == "--precision" ? 3 : 1]);
        const ProgramRun one = runWithThreads(arguments, "1");
        for (const char* threads : {"2", "5", "15"}) {
            const ProgramRun many = runWithThreads(arguments, threads);
            EXPECT_EQ(many.status, one.status) << threads;
            EXPECT_EQ(many.err, one.err) << threads;
            EXPECT_TRUE(many.out == one.out) << threads;
        }
    }
    const ProgramRun refused = runWithThreads(
        {"--a", "expr:0,0,200003,0,1:k == 50000 || k == 150000 ? 1/0 : k", "--c", "a"}, "5");
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err,
              "tarvenna-table: --a expr:0,0,200003,0,1:k == 50000 || k == 150000 ? 1/0 : k (step 1 "
              "of 2): value inf at index 50000 is not finite\n");
}

TEST(Threads, TheLargestTableOnEveryCoreIsTheOneThreadText) {
    const std::vector<std::string> arguments = {"--a", "sine:0,360,16777216,0,63", "--c", "a"};
    const ProgramRun one = runWithThreads(arguments, "1");
    const ProgramRun all = runWithThreads(arguments, "15");
    ASSERT_EQ(one.status, 0) << one.err;
    ASSERT_EQ(all.status, 0) << all.err;
    // 2^21 lines of eight numbers.
    EXPECT_EQ(std::count(one.out.begin(), one.out.end(), '\n'), 1 << 21);
    EXPECT_TRUE(all.out == one.out);
}

// The same output to standard output and, piece by piece, to a file.
TEST(Threads, AFileGetsTheBytesOfStandardOutput) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "threads-file.out";
    const std::vector<std::vector<std::string>> commands = {
        {"--a", "sine:0,360,300007,0,63", "--c", "a", "--label", "sine"},
        {"--a", "sine:0,360,300007,0,65535", "--c", "a", "--size", "word", "--binary", "--endian",
         "big"},
    };
    for (const std::vector<std::string>& command : commands) {
        const ProgramRun toStdout = runWithThreads(command, "5");
        std::vector<std::string> toFile = command;
        toFile.insert(toFile.end(), {"-o", file.string()});
        const ProgramRun written = runWithThreads(toFile, "5");
        ASSERT_EQ(written.status, 0) << written.err;
        EXPECT_TRUE(written.out.empty());
        EXPECT_TRUE(readFile(file) == toStdout.out);
    }
    std::filesystem::remove(file);
}

// A value that does not fit near the end of a large table: nothing on standard output, and an
// old file stays as it was.
TEST(Threads, ALateRefusalWritesNothing) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "threads-old.out";
    writeFile(file, "old\n");
    // The sines pass 255, 65535, 1 and the largest single only in their last values.
    const std::vector<std::vector<std::string>> commands = {
        {"--a", "sine:-90,89.9,400000,0,256", "--c", "a", "--size", "byte"},
        {"--a", "sine:-90,89.9,400000,0,256", "--c", "a", "--size", "byte", "--binary", "--endian",
         "little"},
        {"--a", "sine:-90,89.9,400000,0,3e9", "--c", "a"},
        {"--a", "sine:-90,89.9,400000,0,65536", "--c", "a", "--size", "word", "--format", "mem"},
        {"--a", "sine:-90,89.9,400000,0,65536", "--c", "a", "--size", "word", "--format", "wav"},
        {"--a", "sine:-90,89.9,400000,-1,1.00001", "--c", "a", "--format", "wav", "--form",
         "float"},
        {"--a", "sine:-90,89.9,400000,-1,3.4029e38", "--c", "a", "--format", "npy", "--form",
         "float"},
    };
    for (const std::vector<std::string>& command : commands) {
        const ProgramRun toStdout = runWithThreads(command, "5");
        EXPECT_EQ(toStdout.status, 2);
        EXPECT_TRUE(toStdout.out.empty());
        std::vector<std::string> toFile = command;
        toFile.insert(toFile.end(), {"-o", file.string()});
        EXPECT_EQ(runWithThreads(toFile, "5").status, 2);
        EXPECT_EQ(readFile(file), "old\n");
    }
    std::filesystem::remove(file);
}

}  // namespace
