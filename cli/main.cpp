#include <csignal>
#include <cstdio>
#include <string>
#include <string_view>
#include <variant>

#include "cli/Command.h"
#include "cli/ExitStatus.h"
#include "cli/Output.h"
#include "cli/Run.h"
#include "engine/FixedSeedRandomSource.h"

namespace {

int fail(int status, const std::string& message) {
    std::fprintf(stderr, "tarvenna-table: %s\n", message.c_str());
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    // A write past the file-size limit then fails with its reason, as on a full disk.
    std::signal(SIGXFSZ, SIG_IGN);
    const ParsedCommand parsed = parseCommand(argc, argv);
    if (const auto* printout = std::get_if<Printout>(&parsed)) {
        const std::string_view text = printout->text;
        const Result written = writeOutput("-", {&text, 1});
        return written.ok ? exitSuccess : fail(exitWriteFailed, written.message);
    }
    if (const auto* usage = std::get_if<UsageError>(&parsed))
        return fail(exitUsage, usage->message);
    const Command& command = std::get<Command>(parsed);
    const bool binary = command.output.sized && command.output.sized->binary;
    if (Result r = checkBinaryDestination(binary, command.output.destination); !r.ok)
        return fail(exitUsage, r.message);
    const RunEnd end = runCommand(command, command.seed.value_or(seedFromClock()));
    return end.status == exitSuccess ? exitSuccess : fail(end.status, end.message);
}
