#pragma once

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <fstream>
#include <string>

// One of the kernel's settings under /proc/sys given a value for a test and put back after it,
// such as fs.protected_symlinks, by which a link in a sticky folder that all may write in is
// followed only by its owner or the folder's. Setting one takes root. The setting is the whole
// machine's, and test programs run at once: each holds a lock on the setting's own lock file
// while it has changed it, so that one never puts back what another still needs; each setting
// has a lock of its own, so one test may change two.
class KernelSetting {
public:
    KernelSetting(std::string path, const std::string& value) : path_(std::move(path)) {
        const std::string lockName =
            "/tmp/tarvenna-kernel-setting-" + path_.substr(path_.rfind('/') + 1) + ".lock";
        lock_ = ::open(lockName.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (lock_ >= 0)
            ::flock(lock_, LOCK_EX);
        std::ifstream(path_) >> saved_;
        set_ = !saved_.empty() && static_cast<bool>(std::ofstream(path_) << value);
    }
    ~KernelSetting() {
        if (set_)
            std::ofstream(path_) << saved_;
        if (lock_ >= 0)
            ::close(lock_);
    }
    KernelSetting(const KernelSetting&) = delete;
    KernelSetting& operator=(const KernelSetting&) = delete;
    bool set() const { return set_; }

private:
    std::string path_;
    std::string saved_;
    bool set_ = false;
    int lock_ = -1;
};
