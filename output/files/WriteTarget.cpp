#include "output/files/WriteTarget.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <climits>
#include <optional>
#include <system_error>

namespace {

// The kernel gives up on a name after as many links.
constexpr int maxLinks = 40;

// File systems whose regular files are the kernel's interfaces, not stored files: nothing can
// be made beside them, so they are written as they are and the system says what it thinks.
constexpr std::array<long, 7> kernelFileSystems{
    PROC_SUPER_MAGIC, SYSFS_MAGIC,   CGROUP_SUPER_MAGIC, CGROUP2_SUPER_MAGIC,
    DEBUGFS_MAGIC,    TRACEFS_MAGIC, SECURITYFS_MAGIC,
};

Result systemFailure(int error) {
    return Result::failure(std::generic_category().message(error));
}

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// A path open only to be looked at, closed when it goes.
class PathDescriptor {
public:
    explicit PathDescriptor(int fd) : fd_(fd) {}
    ~PathDescriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    PathDescriptor(const PathDescriptor&) = delete;
    PathDescriptor& operator=(const PathDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// A name in the folder of this process's descriptors is the number of one.
std::optional<int> descriptorNamed(const std::string& name) {
    struct stat descriptors {};
    struct stat folder {};
    if (::stat("/proc/self/fd", &descriptors) != 0 ||
        ::stat(folderOf(name).c_str(), &folder) != 0 || !sameFile(descriptors, folder))
        return std::nullopt;
    const std::string_view number = std::string_view(name).substr(name.rfind('/') + 1);
    int descriptor = -1;
    const auto [end, error] =
        std::from_chars(number.data(), number.data() + number.size(), descriptor);
    if (error != std::errc() || end != number.data() + number.size())
        return std::nullopt;
    return descriptor;
}

// Opening a descriptor's entry anew would open the file behind it at its start and without
// append, so such a name is written through the descriptor. The links are read only to find
// that number; whether they may be followed at all is the kernel's to say.
std::optional<int> descriptorBehind(const std::string& name) {
    std::string path = name;
    for (int links = 0; links <= maxLinks; ++links) {
        struct stat info {};
        const bool exists = ::lstat(path.c_str(), &info) == 0;
        if (exists && !S_ISLNK(info.st_mode))
            return std::nullopt;
        if (const std::optional<int> descriptor = descriptorNamed(path))
            return descriptor;
        std::array<char, PATH_MAX> linked{};
        const ssize_t length = exists ? ::readlink(path.c_str(), linked.data(), linked.size()) : -1;
        if (length < 0 || static_cast<std::size_t>(length) == linked.size())
            return std::nullopt;
        const std::string next(linked.data(), static_cast<std::size_t>(length));
        path = next.starts_with('/') ? next : folderOf(path) + "/" + next;
    }
    return std::nullopt;
}

bool onKernelFileSystem(int fd) {
    struct statfs system {};
    if (::fstatfs(fd, &system) != 0)
        return false;
    for (const long magic : kernelFileSystems) {
        if (system.f_type == magic)
            return true;
    }
    return false;
}

bool isLink(const std::string& name) {
    struct stat info {};
    return ::lstat(name.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

// The name under which the kernel opened fd, checked to still name that file, so that the new
// file is made beside the one the links led to.
Result kernelName(int fd, const struct stat& opened, std::string& name) {
    std::array<char, PATH_MAX> path{};
    const std::string entry = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t length = ::readlink(entry.c_str(), path.data(), path.size());
    if (length < 0)
        return systemFailure(errno);
    if (static_cast<std::size_t>(length) == path.size())
        return systemFailure(ENAMETOOLONG);
    name.assign(path.data(), static_cast<std::size_t>(length));
    struct stat named {};
    if (!name.starts_with('/') || ::lstat(name.c_str(), &named) != 0 || !sameFile(named, opened))
        return systemFailure(ENOENT);
    return Result::success();
}

}  // namespace

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

Result findWriteTarget(const std::string& name, WriteTarget& target) {
    const PathDescriptor found(::open(name.c_str(), O_PATH | O_CLOEXEC));
    const int error = errno;
    if (found.get() < 0 && error != ENOENT)
        return systemFailure(error);
    // A descriptor that is not open is written to, so the system says it is not.
    if (const std::optional<int> descriptor = descriptorBehind(name)) {
        target = {TargetKind::Descriptor, name, *descriptor, {}};
        return Result::success();
    }
    if (found.get() < 0) {
        target = {
            isLink(name) ? TargetKind::NewFileThroughLink : TargetKind::NewFile, name, -1, {}};
        return Result::success();
    }
    struct stat info {};
    if (::fstat(found.get(), &info) != 0)
        return systemFailure(errno);
    if (S_ISDIR(info.st_mode))
        return systemFailure(EISDIR);
    if (!S_ISREG(info.st_mode) || onKernelFileSystem(found.get())) {
        target = {TargetKind::AsItIs, name, -1, info};
        return Result::success();
    }
    target = {TargetKind::OldFile, name, -1, info};
    return isLink(name) ? kernelName(found.get(), info, target.path) : Result::success();
}
