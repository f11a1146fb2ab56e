/*
 * Answers the modal calls without showing anything: message texts and errors go into one list in
 * call order, which takeMessages hands over and leaves empty.
 */
#include "bench/windows/ScriptedServices.h"

#include <utility>

ScriptedServices::ScriptedServices(std::string saveName) : saveName_(std::move(saveName)) {}

MessageAnswer ScriptedServices::messageBox(const std::string& text, MessageButtons buttons,
                                           MessageIcon, MessageAnswer) {
    // A question returns before the list is touched, so its text is not kept.
    if (buttons == MessageButtons::YesNo)
        return MessageAnswer::Yes;
    messages_.push_back(text);
    return MessageAnswer::Ok;
}

std::optional<std::string> ScriptedServices::saveDialog(const std::string&, int) {
    return saveName_;
}

void ScriptedServices::showError(const std::string& message) {
    messages_.push_back(message);
}

std::vector<std::string> ScriptedServices::takeMessages() {
    return std::exchange(messages_, {});
}
