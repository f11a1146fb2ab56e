#include "cli/Output.h"

#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "output/FileWriter.h"

namespace {

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return false;
        // Output that takes no byte of a non-empty write has no room left.
        if (written == 0) {
            errno = ENOSPC;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

Result writeOutput(const std::string& destination, std::span<const std::string_view> pieces) {
    if (destination != "-") {
        Result written = replaceFile(destination, pieces);
        if (!written.ok)
            written.message = destination + ": " + written.message;
        return written;
    }
    for (const std::string_view piece : pieces) {
        if (!writeAll(STDOUT_FILENO, piece))
            return Result::failure("standard output: " + std::generic_category().message(errno));
    }
    return Result::success();
}
