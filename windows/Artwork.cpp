/*
 * Paints the about picture and the window icons with QPainter. Each icon design is a function of a
 * painter and a size, with its coordinates given as fractions of that size; iconImage runs it and
 * reduces the colours, and iconOf gathers the results into a QIcon. sinePath supplies the wave for
 * the about picture and for two of the icons. Pixmaps and text need a running QGuiApplication,
 * while sineformIconImage uses neither and returns a plain image.
 */
#include "windows/Artwork.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVector>
#include <cmath>
#include <functional>
#include <numbers>

namespace {

constexpr int aboutWidth = 447;
constexpr int aboutHeight = 250;

// The sixteen colours of the classic icon palette.
QVector<QRgb> sixteenColours() {
    return {qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
            qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
            qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
            qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
}

// One period of a sine wave across a box, as a path.
QPainterPath sinePath(const QRectF& box, double periods) {
    QPainterPath path;
    // 200 segments need 201 points, hence the <= in the loop: t reaches exactly 1 and the curve
    // ends on the right edge of the box.
    const int steps = 200;
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        const double x = box.left() + t * box.width();
        // Image rows count downwards, so the sine is subtracted to make the first half-wave rise.
        // A box with top 105 and height 90 has its centre at 150, and the curve swings between 105
        // and 195.
        const double y =
            box.center().y() - std::sin(t * periods * 2 * std::numbers::pi) * box.height() / 2;
        if (i == 0)
            path.moveTo(x, y);
        else
            path.lineTo(x, y);
    }
    return path;
}

using IconPainter = std::function<void(QPainter&, int)>;

// Paints the design at one size and reduces it to the sixteen colours.
QImage iconImage(const IconPainter& paint, int size) {
    QImage image(size, size, QImage::Format_RGB32);
    QPainter painter(&image);
    paint(painter, size);
    // Painting ends before the pixels are read for the conversion.
    painter.end();
    // ThresholdDither picks the closest palette colour for each pixel instead of mixing a dot
    // pattern, which would blur shapes this small.
    return image.convertToFormat(QImage::Format_Indexed8, sixteenColours(), Qt::ThresholdDither);
}

QIcon iconOf(const IconPainter& paint) {
    QIcon icon;
    // Each size is painted afresh, not scaled from the other, so pen widths follow the size.
    for (const int size : {32, 16})
        icon.addPixmap(QPixmap::fromImage(iconImage(paint, size)));
    return icon;
}

void paintSineformIcon(QPainter& painter, int size) {
    // A double keeps the fractions in the divisions below. At size 32 the blue axis is 2 pixels
    // wide and the yellow wave 3.2; at size 16 they are 1 and 1.6.
    const double s = size;
    painter.fillRect(0, 0, size, size, Qt::black);
    painter.setPen(QPen(QColor(0, 0, 255), s / 16));
    painter.drawLine(QPointF(0, s * 0.85), QPointF(s, s * 0.85));
    painter.setPen(QPen(QColor(255, 255, 0), s / 10));
    painter.drawPath(sinePath(QRectF(s * 0.1, s * 0.15, s * 0.8, s * 0.6), 1));
}

void paintLogoformIcon(QPainter& painter, int size) {
    const double s = size;
    painter.fillRect(0, 0, size, size, QColor(0, 0, 128));
    painter.setPen(QPen(QColor(0, 255, 255), s / 12));
    // Two periods fill the band from 0.55 to 0.9 of the height, under the letter, whose box ends
    // at 0.6.
    painter.drawPath(sinePath(QRectF(s * 0.05, s * 0.55, s * 0.9, s * 0.35), 2));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    // Multiplying before dividing keeps the integer result useful: 32 gives 20 pixels and 16 gives
    // 10, whereas 5 / 8 alone would be 0.
    font.setPixelSize(size * 5 / 8);
    painter.setFont(font);
    painter.setPen(QColor(255, 255, 255));
    painter.drawText(QRectF(0, 0, s, s * 0.6), Qt::AlignCenter, QStringLiteral("T"));
}

void paintErrorformIcon(QPainter& painter, int size) {
    const double s = size;
    painter.fillRect(0, 0, size, size, QColor(192, 192, 192));
    // The disc has no outline; the white pen is set only afterwards, for the bar and the dot.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 0, 0));
    painter.drawEllipse(QRectF(s * 0.06, s * 0.06, s * 0.88, s * 0.88));
    // The flat cap stops the bar exactly at 0.6 of the height, which keeps a gap above the dot. At
    // size 32 the bar ends at 19.2 and the 4-pixel dot is centred at 24.32.
    painter.setPen(QPen(QColor(255, 255, 255), s / 8, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(s * 0.5, s * 0.2), QPointF(s * 0.5, s * 0.6));
    painter.drawPoint(QPointF(s * 0.5, s * 0.76));
}

}  // namespace

QImage aboutPicture() {
    QImage picture(aboutWidth, aboutHeight, QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, aboutHeight);
    sky.setColorAt(0, QColor(10, 20, 90));
    sky.setColorAt(1, QColor(0, 0, 0));
    painter.fillRect(picture.rect(), sky);

    painter.setPen(QPen(QColor(0, 0, 255), 2));
    // The axis lies at 150, the middle of the wave's box below (105 + 90 / 2), and shares its
    // 20-pixel side margins.
    painter.drawLine(QPointF(20, 150), QPointF(aboutWidth - 20, 150));
    painter.setPen(QPen(QColor(255, 255, 0), 3));
    painter.drawPath(sinePath(QRectF(20, 105, aboutWidth - 40, 90), 2));

    QFont title(QStringLiteral("DejaVu Sans"));
    title.setWeight(QFont::Black);
    title.setPixelSize(56);
    painter.setFont(title);
    painter.setPen(QColor(255, 255, 255));
    painter.drawText(QRectF(0, 18, aboutWidth, 70), Qt::AlignCenter, QStringLiteral("Tarvenna"));

    QFont line(QStringLiteral("DejaVu Sans"));
    line.setPixelSize(15);
    painter.setFont(line);
    painter.setPen(QColor(200, 200, 255));
    painter.drawText(QRectF(0, 200, aboutWidth, 30), Qt::AlignCenter,
                     QStringLiteral("Version 1.1  January 1997"));
    painter.end();
    // Indexed8 stores one byte per pixel, so at most 256 colours remain. No colour table is given
    // here, so Qt chooses it.
    return picture.convertToFormat(QImage::Format_Indexed8);
}

QIcon sineformIcon() {
    return iconOf(paintSineformIcon);
}
QIcon logoformIcon() {
    return iconOf(paintLogoformIcon);
}
QIcon errorformIcon() {
    return iconOf(paintErrorformIcon);
}

QImage sineformIconImage(int size) {
    return iconImage(paintSineformIcon, size);
}
