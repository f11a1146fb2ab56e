#pragma once

#include <fstream>
#include <string>

// The kernel's fs.protected_symlinks set to 1 for a test and put back after it: in a sticky folder
// that all may write in, a link is then followed only by its owner or the folder's. Setting it
// takes root.
class ProtectedLinks {
public:
    ProtectedLinks() {
        std::ifstream(setting) >> saved_;
        set_ = !saved_.empty() && static_cast<bool>(std::ofstream(setting) << "1");
    }
    ~ProtectedLinks() {
        if (set_)
            std::ofstream(setting) << saved_;
    }
    ProtectedLinks(const ProtectedLinks&) = delete;
    ProtectedLinks& operator=(const ProtectedLinks&) = delete;
    bool set() const { return set_; }

private:
    static constexpr const char* setting = "/proc/sys/fs/protected_symlinks";
    std::string saved_;
    bool set_ = false;
};
