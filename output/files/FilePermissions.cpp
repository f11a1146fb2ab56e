#include "output/files/FilePermissions.h"

#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>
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

// One extended attribute of the old file, copied whole; one the file does not have, or a file
// system without them, leaves nothing to copy.
Result takeAttribute(int fd, const std::string& oldPath, const char* name) {
    std::vector<char> value;
    ssize_t size = 0;
    do {
        size = ::getxattr(oldPath.c_str(), name, nullptr, 0);
        if (size > 0) {
            value.resize(static_cast<std::size_t>(size));
            size = ::getxattr(oldPath.c_str(), name, value.data(), value.size());
        }
    } while (size < 0 && errno == ERANGE);
    if (size < 0)
        return errno == ENODATA || errno == ENOTSUP ? Result::success() : systemFailure(errno);
    return ::fsetxattr(fd, name, value.data(), static_cast<std::size_t>(size), 0) == 0
               ? Result::success()
               : systemFailure(errno);
}

// The names of the old file's extended attributes, each ending in a zero.
std::vector<char> attributeNames(const std::string& oldPath) {
    std::vector<char> names;
    ssize_t size = 0;
    do {
        size = ::listxattr(oldPath.c_str(), nullptr, 0);
        if (size > 0) {
            names.resize(static_cast<std::size_t>(size));
            size = ::listxattr(oldPath.c_str(), names.data(), names.size());
        }
    } while (size < 0 && errno == ERANGE);
    names.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
    return names;
}

// The group bits of a file with an ACL are its mask, so the mode alone would give the owning
// group what only the named users had; the ACL itself gives back both. The kernel keeps an access
// ACL as this attribute only when it says more than the mode, and takes it back as it gave it.
// The user's own attributes (user.*) go with the file as cp --preserve=xattr takes them; the
// others belong to the system (security.*, trusted.*), which sets them on a new file itself.
Result takeAttributes(int fd, const std::string& oldPath) {
    if (Result r = takeAttribute(fd, oldPath, "system.posix_acl_access"); !r.ok)
        return r;
    const std::vector<char> names = attributeNames(oldPath);
    for (std::size_t at = 0; at < names.size();) {
        const char* const name = names.data() + at;
        at += std::strlen(name) + 1;
        if (std::string_view(name).starts_with("user.")) {
            if (Result r = takeAttribute(fd, oldPath, name); !r.ok)
                return r;
        }
    }
    return Result::success();
}

}  // namespace

Result takePermissions(int fd, const std::string& oldPath, const struct stat& old) {
    // Set-user-ID and set-group-ID stay only on a file that still has the old owner and group.
    const mode_t special = S_ISUID | S_ISGID;
    const mode_t mode = takeOwner(fd, old) ? old.st_mode & 07777 : old.st_mode & 07777 & ~special;
    // Before the mode, which may take the owner's own right to set them; a mode set after the ACL
    // gives its mask the old group bits, which were the old mask.
    if (Result r = takeAttributes(fd, oldPath); !r.ok)
        return r;
    return takeMode(fd, mode) ? Result::success() : systemFailure(errno);
}
