#include "cli/Program.h"

#include <cstdio>
#include <new>
#include <string>
#include <string_view>
#include <variant>

#include "cli/Check.h"
#include "cli/Command.h"
#include "cli/ExitStatus.h"
#include "cli/Output.h"
#include "cli/PlainText.h"
#include "cli/Run.h"
#include "engine/MersenneRandomSource.h"

namespace {

int fail(int status, const std::string& message) {
    std::fprintf(stderr, "tarvenna-table: %s\n", messageLine(message).c_str());
    return status;
}

int run(int argc, const char* const* argv, std::span<const Format> formatTable) {
    const ParsedCommand parsed = parseCommand(argc, argv, formatTable);
    if (const auto* printout = std::get_if<Printout>(&parsed)) {
        const std::string_view text = printout->text;
        const Result written = writeOutput("-", {&text, 1});
        return written.ok ? exitSuccess : fail(exitWriteFailed, written.message);
    }
    if (const auto* usage = std::get_if<UsageError>(&parsed))
        return fail(exitUsage, usage->message);
    const Command& command = std::get<Command>(parsed);
    if (command.check) {
        const RunEnd end = runCheck(command, command.seed.value_or(seedFromClock()), formatTable);
        return end.status == exitSuccess ? exitSuccess : fail(end.status, end.message);
    }
    const Format* const format = findFormat(command.output.format, formatTable);
    if (Result r = checkBinaryDestination(format, command.destination); !r.ok)
        return fail(exitUsage, r.message);
    const RunEnd end = runCommand(command, command.seed.value_or(seedFromClock()), formatTable);
    return end.status == exitSuccess ? exitSuccess : fail(end.status, end.message);
}

}  // namespace

int runProgram(int argc, const char* const* argv, std::span<const Format> formatTable) {
    // The steps and the output report too little memory for their tables themselves; this is
    // for the rest, such as arguments of gigabytes.
    try {
        return run(argc, argv, formatTable);
    } catch (const std::bad_alloc&) {
        return fail(exitUsage, "not enough memory");
    }
}
