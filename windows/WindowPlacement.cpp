#include "windows/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

void centreOnScreen(QWidget& window, int offsetDown) {
    // The frame is the platform's; a window not yet shown learns it once it is created.
    window.winId();
    const QMargins frame = window.windowHandle()->frameMargins();
    const QSize outer = window.size().grownBy(frame);
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    const QRect area = screen->geometry();
    const int left = (area.width() - outer.width()) / 2;
    const int top = (area.height() - outer.height()) / 2 + offsetDown;
    window.move(area.left() + left, area.top() + top);
}
