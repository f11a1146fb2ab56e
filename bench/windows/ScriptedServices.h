#pragma once

#include <string>
#include <vector>

#include "windows/QtServices.h"

// The program's own services with the modal parts answered by script: the save dialog returns
// one file name, the overwrite question is answered Yes, and messages are kept instead of shown.
// The clipboard, the files and the busy pointer stay the real ones.
class ScriptedServices : public QtServices {
public:
    explicit ScriptedServices(std::string saveName);

    MessageAnswer messageBox(const std::string& text, MessageButtons buttons, MessageIcon icon,
                             MessageAnswer defaultButton) override;
    std::optional<std::string> saveDialog(const std::string& filter, int filterIndex) override;
    void showError(const std::string& message) override;

    // Every message box text and error message since the last call, in order.
    std::vector<std::string> takeMessages();

private:
    std::string saveName_;
    std::vector<std::string> messages_;
};
