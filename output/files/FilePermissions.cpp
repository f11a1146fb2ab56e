#include "output/files/FilePermissions.h"

#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <vector>

namespace {

Result systemFailure(int error) {
    return Result::failure(std::generic_category().message(error));
}

// Only root may give the file to the old owner; a user may still give it a group they are in.
// Otherwise the file is the writer's own, as any file they make.
bool takeOwner(int fd, const struct stat& old) {
    return ::fchown(fd, old.st_uid, old.st_gid) == 0 ||
           ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) == 0;
}

// A file system that cannot set modes (FAT) gives every file the same one, so only a real
// difference needs the change.
bool takeMode(int fd, mode_t mode) {
    struct stat made {};
    if (::fstat(fd, &made) != 0)
        return false;
    return (made.st_mode & 07777) == mode || ::fchmod(fd, mode) == 0;
}

// The group bits of a file with an ACL are its mask, so the mode alone would give the owning
// group what only the named users had; the ACL itself gives back both. The kernel keeps an access
// ACL as this attribute only when it says more than the mode, and takes it back as it gave it, so
// the attribute is copied whole. A file system without ACLs has none to copy.
Result takeAccessList(int fd, const std::string& oldPath) {
    const char* const name = "system.posix_acl_access";
    std::vector<char> list;
    ssize_t size = 0;
    do {
        size = ::getxattr(oldPath.c_str(), name, nullptr, 0);
        if (size > 0) {
            list.resize(static_cast<std::size_t>(size));
            size = ::getxattr(oldPath.c_str(), name, list.data(), list.size());
        }
    } while (size < 0 && errno == ERANGE);
    if (size < 0)
        return errno == ENODATA || errno == ENOTSUP ? Result::success() : systemFailure(errno);
    if (size == 0)
        return Result::success();
    return ::fsetxattr(fd, name, list.data(), static_cast<std::size_t>(size), 0) == 0
               ? Result::success()
               : systemFailure(errno);
}

}  // namespace

Result takePermissions(int fd, const std::string& oldPath, const struct stat& old) {
    // Set-user-ID and set-group-ID stay only on a file that still has the old owner and group.
    const mode_t special = S_ISUID | S_ISGID;
    const mode_t mode = takeOwner(fd, old) ? old.st_mode & 07777 : old.st_mode & 07777 & ~special;
    if (!takeMode(fd, mode))
        return systemFailure(errno);
    return takeAccessList(fd, oldPath);
}
