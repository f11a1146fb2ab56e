#pragma once

#include <sys/types.h>

#include <mutex>
#include <string>

#include "engine/Result.h"

// A new file beside a target that takes the target's place only once it is whole. Where the file
// system offers it, the file has no name until then, so nothing is left behind however the
// process ends. Elsewhere it has a hidden name, which is removed on a failure and, while the
// file exists, when a signal ends the process that is not a fault of its own (HUP, INT, QUIT,
// PIPE, ALRM, TERM, USR1, USR2, PROF, VTALRM, XCPU, and XFSZ unless ignored); then the process
// still ends with that signal's status. One such file exists at a time in a process.
class TemporaryFile {
public:
    TemporaryFile() = default;
    ~TemporaryFile();  // removes the file unless it was placed
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    // Makes the file in the folder of target with this mode, which the umask and a default ACL of
    // the folder narrow as for any new file.
    Result create(const std::string& target, mode_t mode);
    // Makes the missing file a dangling link names by opening the link, so the kernel follows it
    // as the user; the file has that name at once and is removed as a hidden one would be.
    Result createThroughLink(const std::string& link);

    int descriptor() const { return fd_; }

    // Syncs and closes the file and gives it the target's name, replacing what has that name.
    Result place();

private:
    void takeSignals();
    Result placeUnnamed();

    std::unique_lock<std::mutex> onlyOne_;
    std::string target_;
    std::string name_;  // the file's hidden name while it has one and is not placed
    int fd_ = -1;
    bool handlersSet_ = false;
};
