#include "output/FileWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <random>
#include <system_error>

namespace {

// Leaves room for the dot and the suffix within the 255 bytes a file name may have.
constexpr std::size_t maxStemLength = 200;
constexpr int creationAttempts = 100;

Result systemFailure(int error) {
    return Result::failure(std::generic_category().message(error));
}

// The file a symbolic link names is the one replaced, so the link keeps pointing at the table.
bool resolve(const std::string& path, std::string& resolved) {
    const std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr),
                                                           &std::free);
    if (!real)
        return false;
    resolved = real.get();
    return true;
}

// A new hidden file beside target. O_EXCL never opens a file or link that is already there; the
// mode 0666 lets the umask and a default ACL of the folder apply as for any new file.
int createTemporary(const std::string& target, std::string& name) {
    static constexpr std::string_view letters =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::minstd_rand random(static_cast<std::minstd_rand::result_type>(
        std::chrono::steady_clock::now().time_since_epoch().count() ^ ::getpid()));
    std::uniform_int_distribution<std::size_t> pick(0, letters.size() - 1);

    const std::size_t slash = target.rfind('/');
    const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
    const std::string stem =
        target.substr(0, start) + "." + target.substr(start, maxStemLength) + ".";
    for (int attempt = 0; attempt < creationAttempts; ++attempt) {
        name = stem;
        for (int i = 0; i < 6; ++i)
            name += letters[pick(random)];
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// A file system that cannot set modes (FAT) gives every file the same one, so only a real
// difference needs the change.
bool takeMode(int fd, mode_t mode) {
    struct stat made {};
    if (::fstat(fd, &made) != 0)
        return false;
    return (made.st_mode & 07777) == mode || ::fchmod(fd, mode) == 0;
}

}  // namespace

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
    struct stat old {};
    const bool exists = ::stat(path.c_str(), &old) == 0;
    if (!exists && errno != ENOENT)
        return systemFailure(errno);
    if (exists && S_ISDIR(old.st_mode))
        return systemFailure(EISDIR);
    if (exists && !S_ISREG(old.st_mode))
        return Result::failure("Not a regular file");
    std::string target = path;
    if (exists && !resolve(path, target))
        return systemFailure(errno);

    std::string temporary;
    const int fd = createTemporary(target, temporary);
    if (fd < 0)
        return systemFailure(errno);
    int error = 0;
    if (exists && !takeMode(fd, old.st_mode & 07777))
        error = errno;
    for (const std::string_view piece : pieces) {
        if (!error && !writeAll(fd, piece))
            error = errno;
    }
    if (!error && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && !error)
        error = errno;
    if (!error && ::rename(temporary.c_str(), target.c_str()) != 0)
        error = errno;
    if (error) {
        ::unlink(temporary.c_str());
        return systemFailure(error);
    }
    return Result::success();
}
