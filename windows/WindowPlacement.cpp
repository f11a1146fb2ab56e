#include "windows/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void centreOnScreen(QWidget& window, int offsetDown) {
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    const QRect area = screen->geometry();
    const QSize outer = window.frameGeometry().size();
    const int left = (area.width() - outer.width()) / 2;
    const int top = (area.height() - outer.height()) / 2 + offsetDown;
    window.move(area.left() + left, area.top() + top);
}
