#pragma once

#include <optional>
#include <string>

enum class MessageButtons { Ok, YesNo };
enum class MessageIcon { Exclamation, Question };
enum class MessageAnswer { Ok, Yes, No };
enum class FileKind { Missing, File, Folder };

// The windowing and system services the export and the handlers rely on. File names are UTF-8;
// texts for files and the clipboard are 8-bit text in the system's code page.
class Services {
public:
    virtual ~Services() = default;

    // A message box titled with the program's name; returns the button pressed.
    virtual MessageAnswer messageBox(const std::string& text, MessageButtons buttons,
                                     MessageIcon icon, MessageAnswer defaultButton) = 0;

    // The save dialog with a filter list ("description|pattern|..."), the filter index counted
    // from 1; the chosen file name, or nothing when the user cancels.
    virtual std::optional<std::string> saveDialog(const std::string& filter, int filterIndex) = 0;

    virtual void setClipboardText(const std::string& text) = 0;

    virtual FileKind fileKind(const std::string& name) = 0;

    // Writes bytes as the whole new content of the file, replacing an old file only once all
    // is written; false on any failure, with the old file left whole.
    virtual bool writeFile(const std::string& name, const std::string& bytes) = 0;

    virtual void setBusyPointer(bool busy) = 0;

    // Shows a message in the error window.
    virtual void showError(const std::string& message) = 0;
};

// Shows the busy pointer for its lifetime; the default pointer comes back on every path.
class BusyPointer {
public:
    explicit BusyPointer(Services& services) : services_(services) {
        services_.setBusyPointer(true);
    }
    ~BusyPointer() { services_.setBusyPointer(false); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

private:
    Services& services_;
};
