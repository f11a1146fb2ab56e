#include "cli/Output.h"

#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "cli/PlainText.h"
#include "output/FileWriter.h"

Result writeOutput(const std::string& destination, std::span<const std::string_view> pieces) {
    if (destination != "-") {
        Result written = replaceFile(destination, pieces);
        if (!written.ok)
            written.message = shownText(destination, shownPathLength) + ": " + written.message;
        return written;
    }
    for (const std::string_view piece : pieces) {
        if (!writeAll(STDOUT_FILENO, piece))
            return Result::failure("standard output: " + std::generic_category().message(errno));
    }
    return Result::success();
}

Result checkBinaryDestination(const Format* format, const std::string& destination) {
    if (!format || !format->binary || destination != "-" || ::isatty(STDOUT_FILENO) == 0)
        return Result::success();
    const std::string option =
        format->name == "bin" ? std::string("--binary") : "--format " + std::string(format->name);
    return Result::failure(option + ": standard output is a terminal: redirect it or give -o");
}
