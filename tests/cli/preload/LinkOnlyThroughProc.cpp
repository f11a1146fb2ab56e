// Loaded before the C library into a program under test, it stands for a kernel that lets only
// a privileged process link a descriptor itself: linkat with AT_EMPTY_PATH fails as such a
// kernel fails it, and a file without a name can then be linked only through /proc.
#include <dlfcn.h>
#include <fcntl.h>

#include <cerrno>

extern "C" int linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags) {
    if ((flags & AT_EMPTY_PATH) != 0) {
        errno = ENOENT;
        return -1;
    }
    using LinkFunction = int (*)(int, const char*, int, const char*, int);
    const auto next = reinterpret_cast<LinkFunction>(::dlsym(RTLD_NEXT, "linkat"));
    return next(fromFolder, from, toFolder, to, flags);
}
