/*
 * Draws into an image in memory and copies it, framed, to the widget. The drawing methods change
 * image_ and call update, which only schedules a paint event, so many pixels set in a row can
 * share one repaint. Coordinates count from the image's corner, inside the border.
 */
#include "windows/PictureBox.h"

#include <qdrawutil.h>
#include <QLineF>
#include <QPainter>
#include <QPen>
#include <cmath>

namespace {

QColor qColour(Colour colour) {
    return {colour.red, colour.green, colour.blue};
}

}  // namespace

PictureBox::PictureBox(QWidget* parent)
    : QWidget(parent), image_(areaWidth, areaHeight, QImage::Format_RGB32) {
    image_.fill(Qt::black);
    // Qt no longer clears the background, so paintEvent must cover the widget itself; frame and
    // image do so at 177 x 121.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::clear() {
    image_.fill(Qt::black);
    update();
}

// Fractional pixel coordinates go to the nearest pixel, halves to even.
void PictureBox::setPixel(float x, float y, Colour colour) {
    if (!std::isfinite(x) || !std::isfinite(y))
        return;
    const float column = std::nearbyint(x);
    const float row = std::nearbyint(y);
    // Checked before the casts, since a float outside int's range must not be converted. Column
    // 172.5 rounds to 172 and is drawn; 173 is dropped.
    if (column < 0 || row < 0 || column >= areaWidth || row >= areaHeight)
        return;
    image_.setPixel(static_cast<int>(column), static_cast<int>(row), qColour(colour).rgb());
    update();
}

void PictureBox::drawLine(float x1, float y1, float x2, float y2, Colour colour) {
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2))
        return;
    QPainter painter(&image_);
    painter.setPen(QPen(qColour(colour), lineWidth_, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(
        QLineF(std::nearbyint(x1), std::nearbyint(y1), std::nearbyint(x2), std::nearbyint(y2)));
    update();
}

void PictureBox::setLineWidth(int pixels) {
    lineWidth_ = pixels;
}

Colour PictureBox::foreground() const {
    return {255, 255, 255};
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    qDrawWinPanel(&painter, rect(), palette(), true);
    painter.drawImage(border, border, image_);
}
