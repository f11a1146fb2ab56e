#include "windows/WindowPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace {

// Moves the window so that its outer size, with the frame as far as it is known now, stands in
// the middle of its screen; returns that frame.
QMargins placeByFrame(QWidget& window, int offsetDown) {
    const QMargins frame = window.windowHandle()->frameMargins();
    const QSize outer = window.size().grownBy(frame);
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    const QRect area = screen->geometry();
    const int left = (area.width() - outer.width()) / 2;
    const int top = (area.height() - outer.height()) / 2 + offsetDown;
    // The inside is placed by the frame itself: the widget's own record of it may lag behind.
    const QPoint inside(area.left() + left + frame.left(), area.top() + top + frame.top());
    window.setGeometry(QRect(inside, window.size()));
    return frame;
}

// A reparenting window manager frames a window only when it maps it, so the frame the window was
// placed by may have been none: on the first expose after placing, place it again by the real
// frame, once.
class PlacementOnExpose : public QObject {
public:
    PlacementOnExpose(QWidget& window, int offsetDown, const QMargins& placedBy)
        : QObject(&window), window_(window), offsetDown_(offsetDown), placedBy_(placedBy) {
        window.windowHandle()->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Expose || !window_.windowHandle()->isExposed())
            return false;
        watched->removeEventFilter(this);
        if (window_.windowHandle()->frameMargins() != placedBy_)
            placeByFrame(window_, offsetDown_);
        deleteLater();
        return false;
    }

private:
    QWidget& window_;
    int offsetDown_;
    QMargins placedBy_;
};

}  // namespace

void centreOnScreen(QWidget& window, int offsetDown) {
    // The frame is the platform's; a window not yet shown learns it once it is created.
    window.winId();
    new PlacementOnExpose(window, offsetDown, placeByFrame(window, offsetDown));
}
