#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "cli/RunProgram.h"

namespace {

// The last of the values as a signed big-endian long.
std::int32_t lastLong(const std::string& bytes) {
    std::uint32_t bits = 0;
    for (std::size_t k = bytes.size() - 4; k < bytes.size(); ++k)
        bits = bits << 8 | static_cast<unsigned char>(bytes[k]);
    return static_cast<std::int32_t>(bits);
}

// 0 ... 360 degrees over 2^20 values, a million times the sine. Accumulated in single precision,
// as the window does, the last angle is 354.844 degrees, whose sine is -0.089866. Worked out on
// its own it is the single nearest 360 - 360 / 2^20, which is 360 - 11 / 2^15 degrees; its sine
// is -0.0000059, and -5.9 rounds to -6.
TEST(Angles, ExactAnglesDoNotDriftOnALongSweep) {
    const std::vector<std::string> sweep = {
        "--precision", "single",   "--a",    "sine:0,360,1048576,-1000000,1000000",
        "--c",         "a",        "--size", "long",
        "--binary",    "--endian", "big"};
    const ProgramRun window = runTable(sweep);
    ASSERT_EQ(window.status, 0) << window.err;
    ASSERT_EQ(window.out.size(), 4u * 1048576);
    EXPECT_EQ(lastLong(window.out), -89866);

    std::vector<std::string> exact = sweep;
    exact.insert(exact.end(), {"--angles", "exact"});
    const ProgramRun run = runTable(exact);
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.out.size(), 4u * 1048576);
    EXPECT_EQ(lastLong(run.out), -6);
    // The first angles are the same either way.
    EXPECT_EQ(run.out.substr(0, 64), window.out.substr(0, 64));

    std::vector<std::string> accumulated = sweep;
    accumulated.insert(accumulated.end(), {"--angles", "accumulated"});
    EXPECT_EQ(runTable(accumulated).out, window.out);
}

}  // namespace
