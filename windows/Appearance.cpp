/*
 * Gives the whole application one look: a Fusion style with tighter metrics, a palette with grey
 * disabled text, and a default font. applyAppearance installs all three application-wide and needs
 * an existing QApplication. The font functions share fontOf and differ only in families, size and
 * weight.
 */
#include "windows/Appearance.h"

#include <QApplication>
#include <QPalette>
#include <QProxyStyle>
#include <QStringList>
#include <QStyleFactory>
#include <QStyleOption>

namespace {

// Fusion with the small margins the fixed sizes of the controls were made for.
class CompactStyle : public QProxyStyle {
public:
    // The proxy takes ownership of the Fusion style created here.
    CompactStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        switch (metric) {
            case PM_ButtonMargin:
                return 2;
            case PM_ExclusiveIndicatorWidth:
            case PM_ExclusiveIndicatorHeight:
            case PM_IndicatorWidth:
            case PM_IndicatorHeight:
                return 12;
            case PM_RadioButtonLabelSpacing:
            case PM_CheckBoxLabelSpacing:
                return 3;
            default:
                return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }

    // Button captions may use all but the one-pixel outline of the button.
    QRect subElementRect(SubElement element, const QStyleOption* option,
                         const QWidget* widget) const override {
        // The caption area is the button less one pixel on each side: a 60 x 20 button leaves 58 x
        // 18.
        if (element == SE_PushButtonContents)
            return option->rect.adjusted(1, 1, -1, -1);
        return QProxyStyle::subElementRect(element, option, widget);
    }
};

// Families are in order of preference: Qt falls back to a later one when an earlier one is not
// installed. The size is a double so that 8.25 points is not rounded to 8.
QFont fontOf(const QStringList& families, double points, QFont::Weight weight) {
    QFont font;
    font.setFamilies(families);
    font.setPointSizeF(points);
    font.setWeight(weight);
    return font;
}

}  // namespace

void applyAppearance(QApplication& application) {
    // QApplication takes ownership of the style. It is set first because the palette below starts
    // from the standard palette of the style in force.
    QApplication::setStyle(new CompactStyle);
    // Disabled text in a mid grey stays legible on the light fields and on the error window's
    // black.
    QPalette palette = QApplication::style()->standardPalette();
    // Only the Disabled group changes; active and inactive text keep the style's colours.
    for (const auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, QColor(120, 120, 120));
    QApplication::setPalette(palette);
    application.setFont(defaultFont());
}

QFont defaultFont() {
    return fontOf({QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans Condensed"),
                   QStringLiteral("Nimbus Sans Narrow")},
                  8.25, QFont::Normal);
}

QFont boldButtonFont() {
    return fontOf({QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans Condensed"),
                   QStringLiteral("Nimbus Sans Narrow")},
                  8.25, QFont::Bold);
}

QFont letterFont() {
    return fontOf({QStringLiteral("Zurich UBlkEx BT"), QStringLiteral("DejaVu Sans")}, 15.75,
                  QFont::Black);
}

QFont messageFont() {
    return fontOf({QStringLiteral("MS Sans Serif"), QStringLiteral("Nimbus Sans"),
                   QStringLiteral("DejaVu Sans")},
                  18, QFont::Normal);
}
