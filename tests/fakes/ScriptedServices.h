#pragma once

#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "fakes/ServiceCalls.h"
#include "output/files/ExportServices.h"

// Services whose modal parts are played from a script: message boxes and the save dialog take
// the front answer of their queue, or the standing answer once the queue is empty, and record
// what they were asked. Everything else is Base's, the program's real services or the in-memory
// ones below. A box or dialog that finds no answer is recorded in unscripted.
template <class Base>
class Scripted : public Base {
public:
    using Message = MessageCall;
    using Dialog = DialogCall;

    // Script; a box with only OK needs no answer.
    std::deque<MessageAnswer> answers;
    std::optional<MessageAnswer> standingAnswer;
    std::deque<std::optional<std::string>> dialogNames;
    std::optional<std::string> standingName;

    // Record.
    std::vector<Message> messages;
    std::vector<Dialog> dialogs;
    std::vector<std::string> unscripted;

    MessageAnswer messageBox(const std::string& text, MessageButtons buttons, MessageIcon icon,
                             MessageAnswer defaultButton) override {
        messages.push_back({text, buttons, icon, defaultButton});
        if (buttons == MessageButtons::Ok)
            return MessageAnswer::Ok;
        if (!answers.empty()) {
            const MessageAnswer answer = answers.front();
            answers.pop_front();
            return answer;
        }
        if (standingAnswer)
            return *standingAnswer;
        unscripted.push_back("message box: " + text);
        return defaultButton;
    }

    std::optional<std::string> saveDialog(const std::string& filter, int filterIndex) override {
        dialogs.push_back({filter, filterIndex});
        if (!dialogNames.empty()) {
            std::optional<std::string> name = dialogNames.front();
            dialogNames.pop_front();
            return name;
        }
        if (standingName)
            return standingName;
        unscripted.push_back("save dialog");
        return std::nullopt;
    }
};

// The clipboard and files in memory, for the export without a window system.
class MemoryServices : public ExportServices {
public:
    std::map<std::string, std::string> files;
    std::set<std::string> folders;
    bool writeFails = false;
    std::optional<std::string> clipboard;
    int writes = 0;

    MessageAnswer messageBox(const std::string&, MessageButtons, MessageIcon,
                             MessageAnswer defaultButton) override {
        return defaultButton;
    }
    std::optional<std::string> saveDialog(const std::string&, int) override { return {}; }

    void setClipboardText(const std::string& text) override { clipboard = text; }

    FileKind fileKind(const std::string& name) override {
        if (folders.contains(name))
            return FileKind::Folder;
        return files.contains(name) ? FileKind::File : FileKind::Missing;
    }

    bool writeFile(const std::string& name, std::span<const std::string_view> pieces) override {
        ++writes;
        if (writeFails || folders.contains(name))
            return false;
        std::string& file = files[name];
        file.clear();
        for (const std::string_view piece : pieces)
            file += piece;
        return true;
    }
};
