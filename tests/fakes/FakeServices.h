#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "fakes/ServiceCalls.h"
#include "windows/Services.h"

// Services played from a script: the answers to message boxes and the save dialog are set
// beforehand, files live in a map, and every call is recorded for the test to read.
class FakeServices : public Services {
public:
    using Message = MessageCall;
    using Dialog = DialogCall;

    // Script; a box with only OK needs no answer.
    std::deque<MessageAnswer> answers;
    std::optional<std::string> dialogChoice;
    std::map<std::string, std::string> files;
    std::set<std::string> folders;
    bool writeFails = false;

    // Record.
    std::vector<Message> messages;
    std::vector<Dialog> dialogs;
    std::optional<std::string> clipboard;
    std::vector<std::string> errors;
    int writes = 0;

    MessageAnswer messageBox(const std::string& text, MessageButtons buttons, MessageIcon icon,
                             MessageAnswer defaultButton) override {
        messages.push_back({text, buttons, icon, defaultButton});
        if (buttons == MessageButtons::Ok)
            return MessageAnswer::Ok;
        if (answers.empty()) {
            ADD_FAILURE() << "message box without a scripted answer: " << text;
            return defaultButton;
        }
        const MessageAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::optional<std::string> saveDialog(const std::string& filter, int filterIndex) override {
        dialogs.push_back({filter, filterIndex});
        return dialogChoice;
    }

    void setClipboardText(const std::string& text) override { clipboard = text; }

    FileKind fileKind(const std::string& name) override {
        if (folders.contains(name))
            return FileKind::Folder;
        return files.contains(name) ? FileKind::File : FileKind::Missing;
    }

    bool writeFile(const std::string& name, const std::string& bytes) override {
        ++writes;
        if (writeFails || folders.contains(name))
            return false;
        files[name] = bytes;
        return true;
    }

    void setBusyPointer(bool) override {}

    void showError(const std::string& message) override { errors.push_back(message); }
};
