#include "windows/QtServices.h"

#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QStringList>
#include <string_view>

#include "output/files/FileWriter.h"

namespace {

const QString programTitle = QStringLiteral("Tarvenna");

// "description|pattern|..." becomes Qt's filters; "*.*" means every file, with or without a dot.
QStringList nameFilters(const std::string& filter) {
    const QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
    QStringList filters;
    // Takes the parts in pairs; a last description without a pattern is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        const qsizetype open = description.lastIndexOf(QLatin1Char('('));
        // Cuts a pattern already in the description, which would otherwise appear twice: "Text
        // (*.txt)" is cut to "Text" and becomes "Text (*.txt)" again below.
        if (open > 0 && description.endsWith(QLatin1Char(')')))
            description = description.left(open).trimmed();
        QString pattern = parts[i + 1];
        // Qt separates patterns with spaces, so "*.txt;*.asm" becomes "*.txt *.asm".
        pattern.replace(QLatin1Char(';'), QLatin1Char(' '));
        if (pattern == QLatin1String("*.*"))
            pattern = QStringLiteral("*");
        filters.append(description + QStringLiteral(" (") + pattern + QLatin1Char(')'));
    }
    return filters;
}

QMessageBox::StandardButton standardButton(MessageAnswer answer) {
    switch (answer) {
        case MessageAnswer::Yes:
            return QMessageBox::Yes;
        case MessageAnswer::No:
            return QMessageBox::No;
        case MessageAnswer::Ok:
            break;
    }
    return QMessageBox::Ok;
}

}  // namespace

QtServices::~QtServices() {
    // The error window is created without a parent, so nothing else in this class frees it. If it
    // is already gone the pointer is null and delete does nothing.
    delete errorWindow_.data();
}

void QtServices::setMainWindow(QWidget* window) {
    mainWindow_ = window;
}

MessageAnswer QtServices::messageBox(const std::string& text, MessageButtons buttons,
                                     MessageIcon icon, MessageAnswer defaultButton) {
    const QMessageBox::Icon boxIcon =
        icon == MessageIcon::Question ? QMessageBox::Question : QMessageBox::Warning;
    const QMessageBox::StandardButtons boxButtons =
        buttons == MessageButtons::YesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok;
    QMessageBox box(boxIcon, programTitle, QString::fromStdString(text), boxButtons,
                    mainWindow_.data());
    box.setDefaultButton(standardButton(defaultButton));
    // Closing a Yes/No box with Escape counts as No, because Qt takes its single No button as the
    // escape button.
    switch (box.exec()) {
        case QMessageBox::Yes:
            return MessageAnswer::Yes;
        case QMessageBox::No:
            return MessageAnswer::No;
        default:
            return MessageAnswer::Ok;
    }
}

std::optional<std::string> QtServices::saveDialog(const std::string& filter, int filterIndex) {
    const QStringList filters = nameFilters(filter);
    QString selected;
    // The index counts from 1, so 2 selects filters[1]. An index out of range leaves the name
    // empty and preselects nothing.
    if (filterIndex >= 1 && filterIndex <= filters.size())
        selected = filters[filterIndex - 1];
    QFileDialog dialog(mainWindow_.data());
    dialog.setObjectName(QStringLiteral("CommonDialog1"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The dialog accepts the name of an existing file without asking; a caller that wants to ask
    // can check fileKind.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(selected);
    if (!lastSaveName_.isEmpty())
        dialog.selectFile(lastSaveName_);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString name = dialog.selectedFiles().constFirst();
    if (name.isEmpty())
        return std::nullopt;
    // Remembered only on acceptance, so a cancelled dialog leaves the earlier proposal in place
    // for the next one.
    lastSaveName_ = name;
    return name.toStdString();
}

void QtServices::setClipboardText(const std::string& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size())));
}

FileKind QtServices::fileKind(const std::string& name) {
    const QFileInfo info(QString::fromStdString(name));
    if (!info.exists())
        return FileKind::Missing;
    return info.isDir() ? FileKind::Folder : FileKind::File;
}

bool QtServices::writeFile(const std::string& name, std::span<const std::string_view> pieces) {
    return replaceFile(name, pieces).ok;
}

void QtServices::setBusyPointer(bool busy) {
    if (!mainWindow_)
        return;
    if (busy)
        mainWindow_->setCursor(Qt::WaitCursor);
    else
        mainWindow_->unsetCursor();
}

void QtServices::showError(const std::string& message) {
    // Made on first use, and again if the previous window has been destroyed; otherwise the same
    // window gets the new message.
    if (!errorWindow_)
        errorWindow_ = new errorform;
    errorWindow_->setMessage(QString::fromStdString(message));
    if (errorWindow_->isVisible())
        errorWindow_->raise();
    errorWindow_->show();
    errorWindow_->activateWindow();
}

std::optional<SaveAsChoice> QtServices::saveAsDialog(const std::vector<std::string>& filters,
                                                     std::size_t chosen) {
    QStringList names;
    for (const std::string& filter : filters)
        names.append(QString::fromStdString(filter));
    QFileDialog dialog(mainWindow_.data());
    dialog.setObjectName(QStringLiteral("SaveAsDialog"));
    dialog.setWindowTitle(QStringLiteral("Save As"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(names);
    // A name typed without an ending gets the chosen format's.
    const auto endingOf = [](const QString& filter) {
        const qsizetype dot = filter.lastIndexOf(QStringLiteral("*."));
        return dot < 0 ? QString() : filter.mid(dot + 2).chopped(1);
    };
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&](const QString& filter) { dialog.setDefaultSuffix(endingOf(filter)); });
    if (chosen < filters.size()) {
        dialog.selectNameFilter(names[static_cast<qsizetype>(chosen)]);
        dialog.setDefaultSuffix(endingOf(names[static_cast<qsizetype>(chosen)]));
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString name = dialog.selectedFiles().constFirst();
    const auto filter = static_cast<std::size_t>(names.indexOf(dialog.selectedNameFilter()));
    if (name.isEmpty() || filter >= filters.size())
        return std::nullopt;
    return SaveAsChoice{name.toStdString(), filter};
}
