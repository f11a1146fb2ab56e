/*
 * Sends output to standard output or through a file writer, in the order start, take for each
 * piece, finish. A failure on the way only stops the pieces; finish is what reports the reason, so
 * it is called after a failure too.
 */
#include "cli/Output.h"

#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "cli/PlainText.h"

OutputDestination::OutputDestination(const std::string& destination) : destination_(destination) {
    if (destination != "-")
        file_.emplace(destination);
}

bool OutputDestination::start() {
    return !file_ || file_->start();
}

bool OutputDestination::take(std::string_view piece) {
    if (file_)
        return file_->take(piece);
    // Pieces already written to standard output stay there when a later one fails, unlike those
    // for a file.
    if (writeAll(STDOUT_FILENO, piece))
        return true;
    failure_ = Result::failure("standard output: " + std::generic_category().message(errno));
    return false;
}

Result OutputDestination::finish() {
    if (!file_)
        return failure_;
    Result written = file_->finish();
    if (!written.ok)
        written.message = shownText(destination_, shownPathLength) + ": " + written.message;
    return written;
}

Result writeOutput(const std::string& destination, std::span<const std::string_view> pieces) {
    OutputDestination output(destination);
    if (output.start()) {
        for (const std::string_view piece : pieces) {
            if (!output.take(piece))
                break;
        }
    }
    return output.finish();
}

Result checkBinaryDestination(const Format* format, const std::string& destination) {
    // The terminal is asked about last, only for a binary format bound for standard output; a null
    // format passes.
    if (!format || !format->binary || destination != "-" || ::isatty(STDOUT_FILENO) == 0)
        return Result::success();
    const std::string option =
        format->name == "bin" ? std::string("--binary") : "--format " + std::string(format->name);
    return Result::failure(option + ": standard output is a terminal: redirect it or give -o");
}
