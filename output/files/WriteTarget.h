#pragma once

#include <sys/stat.h>

#include <string>

#include "engine/Result.h"

// What a file name leads to once its symbolic links are followed, which decides how it is
// written: an old or a new file is replaced whole, anything else is written as it is.
enum class TargetKind {
    Descriptor,  // one of this process's open descriptors, e.g. /dev/stdout or /dev/fd/3
    AsItIs,   // a device, a FIFO, a terminal, or a file the kernel makes up such as /proc/version
    NewFile,  // nothing there yet, e.g. the missing file a dangling link names
    OldFile,  // a regular file, to be replaced
};

struct WriteTarget {
    TargetKind kind = TargetKind::NewFile;
    std::string path;     // the name the links end at
    int descriptor = -1;  // for Descriptor
    struct stat old {};   // for OldFile
};

// The folder a name is in: "." for a bare name.
std::string folderOf(const std::string& path);

// Follows the links of name one by one as the kernel would; a failure is the system's reason,
// e.g. "Too many levels of symbolic links" or "Is a directory".
Result findWriteTarget(const std::string& name, WriteTarget& target);
