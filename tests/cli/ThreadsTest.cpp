#include <gtest/gtest.h>

#include <algorithm>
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
    {"BytesRefusedAtTheirFirstMisfit",
     {"--a", "sine:180,540,300001,0,300", "--c", "a", "--size", "byte"}},
    {"RefusedBeyondRounded", {"--a", "sine:0,360,327683,0,3e9", "--c", "a"}},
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

}  // namespace
