#include "output/FileWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "output/FilePermissions.h"
#include "output/TemporaryFile.h"
#include "output/WriteTarget.h"

namespace {

Result systemFailure(int error) {
    return Result::failure(std::generic_category().message(error));
}

bool writePieces(int fd, std::span<const std::string_view> pieces) {
    for (const std::string_view piece : pieces) {
        if (!writeAll(fd, piece))
            return false;
    }
    return true;
}

Result writeAsItIs(const std::string& path, std::span<const std::string_view> pieces) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return systemFailure(errno);
    int error = writePieces(fd, pieces) ? 0 : errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    return error == 0 ? Result::success() : systemFailure(error);
}

Result writeReplacement(const WriteTarget& target, std::span<const std::string_view> pieces) {
    const bool old = target.kind == TargetKind::OldFile;
    // The shell's > opens the file itself, which a read-only file refuses to all but root.
    if (old && ::faccessat(AT_FDCWD, target.path.c_str(), W_OK, AT_EACCESS) != 0)
        return systemFailure(errno);
    TemporaryFile file;
    if (Result made = file.create(target.path); !made.ok)
        return made;
    if (old) {
        if (Result taken = takePermissions(file.descriptor(), target.path, target.old); !taken.ok)
            return taken;
    }
    if (!writePieces(file.descriptor(), pieces))
        return systemFailure(errno);
    return file.place();
}

}  // namespace

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        // An interrupted call wrote nothing, so the same bytes are tried again.
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return false;
        // A descriptor that takes no byte of a non-empty write has no room left.
        if (written == 0) {
            errno = ENOSPC;
            return false;
        }
        // After 3 of 10 bytes are taken, the loop goes on with the last 7.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

Result replaceFile(const std::string& path, std::span<const std::string_view> pieces) {
    WriteTarget target;
    if (Result found = findWriteTarget(path, target); !found.ok)
        return found;
    switch (target.kind) {
        case TargetKind::Descriptor:
            return writePieces(target.descriptor, pieces) ? Result::success()
                                                          : systemFailure(errno);
        case TargetKind::AsItIs:
            return writeAsItIs(path, pieces);
        case TargetKind::NewFile:
        case TargetKind::OldFile:
            return writeReplacement(target, pieces);
    }
    return Result::success();
}
