#pragma once

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "cli/RunProgram.h"

// A command of the real binary and all it writes to standard output, as a table of cases holds it.
struct OutputCase {
    const char* name;
    std::vector<std::string> arguments;
    std::string expected;  // all of standard output
};

// Each case's command succeeds, says nothing on standard error and writes exactly its output.
inline void expectOutputs(std::span<const OutputCase> cases) {
    for (const OutputCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramRun run = runTable(c.arguments);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out, c.expected);
    }
}
