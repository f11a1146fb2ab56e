/*
 * Shows a picture in a modal window that a timer takes down. showLogoformModal reuses the loaded
 * window or makes one, centres it and runs it; a mouse press only hides it, while the timer hides
 * and deletes it.
 */
#include "windows/logoform.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPointer>

#include "windows/Artwork.h"
#include "windows/WindowPlacement.h"

namespace {

// The one about window of the run while it is loaded.
QPointer<logoform>& current() {
    static QPointer<logoform> window;
    return window;
}

}  // namespace

logoform::logoform()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      picture_(aboutPicture()) {
    setObjectName(QStringLiteral("logoform"));
    setWindowTitle(QStringLiteral("Version 1.1  January 1997"));
    setWindowIcon(logoformIcon());
    setFixedSize(twips(6690), twips(3705));
    setAttribute(Qt::WA_OpaquePaintEvent);

    Timer1.setObjectName(QStringLiteral("Timer1"));
    Timer1.setInterval(Timer1Interval);
    connect(&Timer1, &QTimer::timeout, this, &logoform::Timer1_Timer);
    Timer1.start();
}

void logoform::Timer1_Timer() {
    Timer1.stop();
    // Cleared before the deferred deletion, so that loadedLogoform does not hand out a window
    // about to go.
    if (current() == this)
        current() = nullptr;
    hide();
    // Deletion waits for the event loop, since this runs inside a signal of Timer1, a member of
    // the object.
    deleteLater();
}

void logoform::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, picture_);
}

void logoform::mousePressEvent(QMouseEvent*) {
    hide();
}

// Without a control box there is nothing to close the window from the keyboard.
void logoform::keyPressEvent(QKeyEvent* event) {
    event->ignore();
}

logoform* loadedLogoform() {
    return current().data();
}

void showLogoformModal() {
    if (!current())
        current() = new logoform;
    logoform& window = *current();
    centreOnScreen(window);
    window.exec();
}
