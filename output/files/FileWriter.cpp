#include "output/files/FileWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

#include "output/files/FilePermissions.h"

namespace {

Result systemFailure(int error) {
    return Result::failure(std::generic_category().message(error));
}

}  // namespace

FileOutput::~FileOutput() {
    if (ownDescriptor_)
        ::close(fd_);
}

bool FileOutput::failed(Result failure) {
    failure_ = std::move(failure);
    return false;
}

bool FileOutput::start() {
    if (Result found = findWriteTarget(path_, target_); !found.ok)
        return failed(found);
    switch (target_.kind) {
        case TargetKind::Descriptor:
            fd_ = target_.descriptor;
            return true;
        case TargetKind::AsItIs:
            fd_ = ::open(path_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
            if (fd_ < 0)
                return failed(systemFailure(errno));
            ownDescriptor_ = true;
            return true;
        case TargetKind::NewFileThroughLink:
            if (Result made = file_.createThroughLink(path_); !made.ok)
                return failed(made);
            fd_ = file_.descriptor();
            return true;
        case TargetKind::NewFile:
        case TargetKind::OldFile:
            break;
    }
    const bool old = target_.kind == TargetKind::OldFile;
    if (old) {
        if (Result writable = openAsTheShell(); !writable.ok)
            return failed(writable);
        // A new file takes one name only; the others would keep the old text.
        if (target_.old.st_nlink > 1)
            return failed(Result::failure(
                "has other hard links, which a replacement would leave with the old text"));
    }
    // Until it is whole and has the old file's mode, a replacement is the writer's alone.
    if (Result made = file_.create(target_.path, old ? 0600 : 0666); !made.ok)
        return failed(made);
    fd_ = file_.descriptor();
    return true;
}

// The shell's > opens the file itself: the kernel then refuses a read-only file to all but root,
// and another's file in a sticky folder where fs.protected_regular says so.
Result FileOutput::openAsTheShell() const {
    const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0)
        return systemFailure(errno);
    ::close(fd);
    return Result::success();
}

bool FileOutput::take(std::string_view piece) {
    return writeAll(fd_, piece) || failed(systemFailure(errno));
}

Result FileOutput::finish() {
    if (!failure_.ok)
        return failure_;
    switch (target_.kind) {
        case TargetKind::Descriptor:
            return Result::success();
        case TargetKind::AsItIs:
            ownDescriptor_ = false;
            return ::close(std::exchange(fd_, -1)) == 0 ? Result::success() : systemFailure(errno);
        case TargetKind::NewFile:
        case TargetKind::NewFileThroughLink:
            return file_.place();
        case TargetKind::OldFile:
            break;
    }
    if (Result taken = takePermissions(file_.descriptor(), target_.path, target_.old); !taken.ok)
        return taken;
    return file_.place();
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return false;
        // A descriptor that takes no byte of a non-empty write has no room left.
        if (written == 0) {
            errno = ENOSPC;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

Result replaceFile(const std::string& path, std::span<const std::string_view> pieces) {
    FileOutput file(path);
    if (file.start()) {
        for (const std::string_view piece : pieces) {
            if (!file.take(piece))
                break;
        }
    }
    return file.finish();
}
