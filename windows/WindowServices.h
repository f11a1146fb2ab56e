#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "output/files/ExportServices.h"

// A file name and the filter it was chosen under, counted from 0.
struct SaveAsChoice {
    std::string name;
    std::size_t filter = 0;
};

// The export's services and what only the window needs besides: the busy pointer and the
// error window.
class WindowServices : public ExportServices {
public:
    virtual void setBusyPointer(bool busy) = 0;

    // Shows a message in the error window.
    virtual void showError(const std::string& message) = 0;

    // The "Save As..." dialog over these filters, "C array (*.h)", with the given one chosen
    // first; it asks before it lets a file be replaced. Nothing when the user cancels.
    virtual std::optional<SaveAsChoice> saveAsDialog(const std::vector<std::string>& filters,
                                                     std::size_t chosen) = 0;
};

// Shows the busy pointer for its lifetime; the default pointer comes back on every path.
class BusyPointer {
public:
    explicit BusyPointer(WindowServices& services) : services_(services) {
        services_.setBusyPointer(true);
    }
    ~BusyPointer() { services_.setBusyPointer(false); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

private:
    WindowServices& services_;
};
