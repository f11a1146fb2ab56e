#include "output/FilePermissions.h"

#include <acl/libacl.h>
#include <sys/acl.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <system_error>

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
// group what only the named users had; the ACL itself gives back both. A file system without
// ACLs has none to copy.
Result takeAccessList(int fd, const std::string& oldPath) {
    const std::unique_ptr<void, decltype(&acl_free)> list(
        acl_get_file(oldPath.c_str(), ACL_TYPE_ACCESS), &acl_free);
    if (!list)
        return errno == ENOTSUP ? Result::success() : systemFailure(errno);
    const auto acl = static_cast<acl_t>(list.get());
    if (acl_equiv_mode(acl, nullptr) == 0)
        return Result::success();
    return acl_set_fd(fd, acl) == 0 ? Result::success() : systemFailure(errno);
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
