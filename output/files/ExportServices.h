#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

enum class MessageButtons { Ok, YesNo };
enum class MessageIcon { Exclamation, Question };
enum class MessageAnswer { Ok, Yes, No };
enum class FileKind { Missing, File, Folder };

// What the export needs of the system: the message boxes, the save dialog, the clipboard and
// files. File names are UTF-8; texts for files and the clipboard are 8-bit text in the system's
// code page.
class ExportServices {
public:
    virtual ~ExportServices() = default;

    // A message box titled with the program's name; returns the button pressed.
    virtual MessageAnswer messageBox(const std::string& text, MessageButtons buttons,
                                     MessageIcon icon, MessageAnswer defaultButton) = 0;

    // The save dialog with a filter list ("description|pattern|..."), the filter index counted
    // from 1; the chosen file name, or nothing when the user cancels.
    virtual std::optional<std::string> saveDialog(const std::string& filter, int filterIndex) = 0;

    virtual void setClipboardText(const std::string& text) = 0;

    virtual FileKind fileKind(const std::string& name) = 0;

    // Writes the pieces, one after another, as the whole new content of the file, replacing an
    // old file only once all is written; false on any failure, with the old file left whole.
    virtual bool writeFile(const std::string& name, std::span<const std::string_view> pieces) = 0;
};
