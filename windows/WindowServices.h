#pragma once

#include <string>

#include "output/files/ExportServices.h"

// The export's services and what only the window needs besides: the busy pointer and the
// error window.
class WindowServices : public ExportServices {
public:
    virtual void setBusyPointer(bool busy) = 0;

    // Shows a message in the error window.
    virtual void showError(const std::string& message) = 0;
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
