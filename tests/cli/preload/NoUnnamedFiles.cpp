// Loaded before the C library into a program under test, it makes every file system look like
// one without files that have no name: open with O_TMPFILE fails as such a file system fails it.
#include <dlfcn.h>
#include <fcntl.h>

#include <cerrno>
#include <cstdarg>

namespace {

using OpenFunction = int (*)(const char*, int, ...);

int openUnlessUnnamed(const char* symbol, const char* path, int flags, std::va_list arguments) {
    if ((flags & O_TMPFILE) == O_TMPFILE) {
        errno = EOPNOTSUPP;
        return -1;
    }
    const mode_t mode = (flags & O_CREAT) != 0 ? va_arg(arguments, mode_t) : 0;
    const auto next = reinterpret_cast<OpenFunction>(::dlsym(RTLD_NEXT, symbol));
    return next(path, flags, mode);
}

}  // namespace

extern "C" int open(const char* path, int flags, ...) {
    std::va_list arguments;
    va_start(arguments, flags);
    const int fd = openUnlessUnnamed("open", path, flags, arguments);
    va_end(arguments);
    return fd;
}

extern "C" int open64(const char* path, int flags, ...) {
    std::va_list arguments;
    va_start(arguments, flags);
    const int fd = openUnlessUnnamed("open64", path, flags, arguments);
    va_end(arguments);
    return fd;
}
