#include "output/files/WriteTarget.h"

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

// A link in the folder of this process's descriptors is named by the number of its descriptor.
// Following it would open the file behind the descriptor anew, at its start and without append.
std::optional<int> ownDescriptor(const std::string& link) {
    struct stat descriptors {};
    struct stat folder {};
    if (::stat("/proc/self/fd", &descriptors) != 0 ||
        ::stat(folderOf(link).c_str(), &folder) != 0 || !sameFile(descriptors, folder))
        return std::nullopt;
    const std::string_view number = std::string_view(link).substr(link.rfind('/') + 1);
    int descriptor = -1;
    const auto [end, error] =
        std::from_chars(number.data(), number.data() + number.size(), descriptor);
    if (error != std::errc() || end != number.data() + number.size())
        return std::nullopt;
    return descriptor;
}

bool onKernelFileSystem(const std::string& path) {
    struct statfs system {};
    if (::statfs(path.c_str(), &system) != 0)
        return false;
    for (const long magic : kernelFileSystems) {
        if (system.f_type == magic)
            return true;
    }
    return false;
}

}  // namespace

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

Result findWriteTarget(const std::string& name, WriteTarget& target) {
    std::string path = name;
    for (int links = 0; links <= maxLinks; ++links) {
        struct stat info {};
        const bool exists = ::lstat(path.c_str(), &info) == 0;
        if (!exists && errno != ENOENT)
            return systemFailure(errno);
        // A descriptor that is not open is written to, so the system says it is not.
        if (!exists || S_ISLNK(info.st_mode)) {
            if (const std::optional<int> descriptor = ownDescriptor(path)) {
                target = {TargetKind::Descriptor, path, *descriptor, {}};
                return Result::success();
            }
        }
        if (!exists) {
            target = {TargetKind::NewFile, path, -1, {}};
            return Result::success();
        }
        if (S_ISDIR(info.st_mode))
            return systemFailure(EISDIR);
        if (!S_ISLNK(info.st_mode)) {
            const bool stored = S_ISREG(info.st_mode) && !onKernelFileSystem(path);
            target = {stored ? TargetKind::OldFile : TargetKind::AsItIs, path, -1, info};
            return Result::success();
        }
        std::array<char, PATH_MAX> linked{};
        const ssize_t length = ::readlink(path.c_str(), linked.data(), linked.size());
        if (length < 0)
            return systemFailure(errno);
        if (static_cast<std::size_t>(length) == linked.size())
            return systemFailure(ENAMETOOLONG);
        const std::string next(linked.data(), static_cast<std::size_t>(length));
        path = next.starts_with('/') ? next : folderOf(path) + "/" + next;
    }
    return systemFailure(ELOOP);
}
