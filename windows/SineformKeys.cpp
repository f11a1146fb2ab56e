// The main window's keys.
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QShortcut>

#include "windows/PictureBox.h"
#include "windows/Sineform.h"

void Sineform::buildShortcuts() {
    const auto bind = [this](const QKeySequence& keys, const char* name,
                             void (Sineform::*handler)()) {
        auto* shortcut = new QShortcut(keys, this);
        shortcut->setObjectName(QString::fromLatin1(name));
        connect(shortcut, &QShortcut::activated, this, handler);
    };
    bind(QKeySequence(Qt::CTRL | Qt::Key_S), "SaveToFileKey", &Sineform::saveToFile);
    bind(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), "SaveToClipboardKey",
         &Sineform::saveToClipboard);
    bind(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_C), "CopyCommandLineKey",
         &Sineform::copyCommandLine);
    bind(QKeySequence(Qt::Key_Menu), "MenuKey", &Sineform::openMenuByKey);
    bind(QKeySequence(Qt::SHIFT | Qt::Key_F10), "ShiftF10Key", &Sineform::openMenuByKey);
}

void Sineform::openMenuByKey() {
    QWidget* target = focusWidget();
    QPoint at;
    for (PictureBox* box : {controls_.Picture1, controls_.Picture2, controls_.Picture3}) {
        if (box->rect().contains(box->mapFromGlobal(QCursor::pos()))) {
            target = box;
            at = box->rect().center();
        }
    }
    if (target == nullptr)
        return;
    QContextMenuEvent event(QContextMenuEvent::Keyboard, at, target->mapToGlobal(at));
    QCoreApplication::sendEvent(target, &event);
}
