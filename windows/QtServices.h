#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include "windows/WindowServices.h"
#include "windows/errorform.h"

// The services on Qt: message boxes and the save dialog over the main window, the system
// clipboard, files written whole through a temporary file, and the error window.
class QtServices : public WindowServices {
public:
    QtServices() = default;
    ~QtServices() override;
    QtServices(const QtServices&) = delete;
    QtServices& operator=(const QtServices&) = delete;

    // The window that owns the dialogs and shows the busy pointer.
    void setMainWindow(QWidget* window);

    MessageAnswer messageBox(const std::string& text, MessageButtons buttons, MessageIcon icon,
                             MessageAnswer defaultButton) override;
    std::optional<std::string> saveDialog(const std::string& filter, int filterIndex) override;
    void setClipboardText(const std::string& text) override;
    FileKind fileKind(const std::string& name) override;
    bool writeFile(const std::string& name, std::span<const std::string_view> pieces) override;
    void setBusyPointer(bool busy) override;
    void showError(const std::string& message) override;
    std::optional<SaveAsChoice> saveAsDialog(const std::vector<std::string>& filters,
                                             std::size_t chosen) override;

    // The error window while it is loaded, else null.
    errorform* errorWindow() const { return errorWindow_.data(); }

private:
    QPointer<QWidget> mainWindow_;
    QPointer<errorform> errorWindow_;
    QString lastSaveName_;
};
