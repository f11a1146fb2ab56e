#pragma once

#include <QImage>
#include <QWidget>

#include "preview/DrawingSurface.h"

// A preview box: a single sunken border around a drawing area kept in an image, black with a
// white foreground, so what is drawn survives every repaint.
class PictureBox : public QWidget, public DrawingSurface {
    Q_OBJECT

public:
    static constexpr int border = 2;
    static constexpr int areaWidth = 173;
    static constexpr int areaHeight = 117;

    explicit PictureBox(QWidget* parent = nullptr);

    const QImage& image() const { return image_; }

    void clear() override;
    void setPixel(float x, float y, Colour colour) override;
    void drawLine(float x1, float y1, float x2, float y2, Colour colour) override;
    void setLineWidth(int pixels) override;
    Colour foreground() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage image_;
    int lineWidth_ = 1;
};
