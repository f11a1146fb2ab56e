#pragma once

#include <mutex>
#include <string>

#include "engine/Result.h"

// A new file beside a target that takes the target's place only once it is whole. Where the file
// system offers it, the file has no name until then, so nothing is left behind however the
// process ends. Elsewhere it has a hidden name, which is removed on a failure and, while the
// file exists, when SIGHUP, SIGINT, SIGPIPE or SIGTERM ends the process; then the process still
// ends with that signal's status. One such file exists at a time in a process.
class TemporaryFile {
public:
    TemporaryFile() = default;
    ~TemporaryFile();  // removes the file unless it was placed
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    // Makes the file in the folder of target, with the mode a plain create would give it.
    Result create(const std::string& target);

    int descriptor() const { return fd_; }

    // Syncs and closes the file and gives it the target's name, replacing what has that name.
    Result place();

private:
    Result placeUnnamed();

    std::unique_lock<std::mutex> onlyOne_;
    std::string target_;
    std::string name_;  // the file's hidden name while it has one and is not placed
    int fd_ = -1;
    bool handlersSet_ = false;
};
