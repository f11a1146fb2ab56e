#pragma once

#include <fstream>
#include <string>

// One of the kernel's settings under /proc/sys given a value for a test and put back after it,
// such as fs.protected_symlinks, by which a link in a sticky folder that all may write in is
// followed only by its owner or the folder's. Setting one takes root.
class KernelSetting {
public:
    KernelSetting(std::string path, const std::string& value) : path_(std::move(path)) {
        std::ifstream(path_) >> saved_;
        set_ = !saved_.empty() && static_cast<bool>(std::ofstream(path_) << value);
    }
    ~KernelSetting() {
        if (set_)
            std::ofstream(path_) << saved_;
    }
    KernelSetting(const KernelSetting&) = delete;
    KernelSetting& operator=(const KernelSetting&) = delete;
    bool set() const { return set_; }

private:
    std::string path_;
    std::string saved_;
    bool set_ = false;
};
