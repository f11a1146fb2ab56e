#pragma once

#include <sys/stat.h>

#include <string>

#include "engine/Result.h"

// What a file name leads to once the kernel has followed its symbolic links, which decides how it
// is written: an old or a new file is replaced whole, anything else is written as it is.
enum class TargetKind {
    Descriptor,  // one of this process's open descriptors, e.g. /dev/stdout or /dev/fd/3
    AsItIs,   // a device, a FIFO, a terminal, or a file the kernel makes up such as /proc/version
    NewFile,  // nothing there yet
    NewFileThroughLink,  // nothing at the end of a dangling link: made by opening the link
    OldFile,             // a regular file, to be replaced
};

struct WriteTarget {
    TargetKind kind = TargetKind::NewFile;
    std::string path;     // the name, or for an old file behind a link the kernel's name of it
    int descriptor = -1;  // for Descriptor
    struct stat old {};   // for OldFile
};

// The folder a name is in: "." for a bare name.
std::string folderOf(const std::string& path);

// The kernel follows the links of name as the user, so a link it would not follow for the shell
// (fs.protected_symlinks) is refused here too; a failure is the system's reason, e.g. "Too many
// levels of symbolic links", "Is a directory" or "Permission denied".
Result findWriteTarget(const std::string& name, WriteTarget& target);
