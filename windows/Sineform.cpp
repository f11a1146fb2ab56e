#include "windows/Sineform.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "preview/Colours.h"
#include "preview/PlotTable.h"
#include "windows/Artwork.h"
#include "windows/PictureBox.h"
#include "windows/SineformLayout.h"
#include "windows/WindowPlacement.h"
#include "windows/logoform.h"

namespace {

// The degree factor the tables have always been made with, a little short of pi / 180.
constexpr float degreeFactor = 0.017453292f;

template <class T>
T* child(const QWidget& window, const QString& name) {
    return window.findChild<T*>(name);
}

SideFields fieldsOf(const std::array<QLineEdit*, 5>& fields) {
    return {fields[0]->text().toStdString(), fields[1]->text().toStdString(),
            fields[2]->text().toStdString(), fields[3]->text().toStdString(),
            fields[4]->text().toStdString()};
}

}  // namespace

Sineform::Sineform(Services& services, RandomSource& random, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      services_(services),
      random_(random) {
    setObjectName(QStringLiteral("Sineform"));
    setWindowTitle(QStringLiteral("Tarvenna"));
    setWindowIcon(sineformIcon());
    setFixedSize(twips(sineformWidth), twips(sineformHeight));
    buildSineformControls(*this);

    for (std::size_t i = 0; i < Text.size(); ++i)
        Text[i] = child<QLineEdit>(*this, QStringLiteral("Text%1").arg(i + 1));
    for (std::size_t i = 0; i < Option1.size(); ++i)
        Option1[i] = child<QRadioButton>(*this, QStringLiteral("Option1(%1)").arg(i));
    for (std::size_t i = 0; i < Option2.size(); ++i)
        Option2[i] = child<QRadioButton>(*this, QStringLiteral("Option2(%1)").arg(i));
    Label16 = child<QLabel>(*this, QStringLiteral("Label16"));
    Label17 = child<QLabel>(*this, QStringLiteral("Label17"));
    Picture1 = child<PictureBox>(*this, QStringLiteral("Picture1"));
    Picture2 = child<PictureBox>(*this, QStringLiteral("Picture2"));
    Picture3 = child<PictureBox>(*this, QStringLiteral("Picture3"));

    struct Handler {
        const char* button;
        void (Sineform::*click)();
    };
    static constexpr std::array<Handler, 19> handlers{{
        {"Command1", &Sineform::Command1_Click},   {"Command2", &Sineform::Command2_Click},
        {"Command3", &Sineform::Command3_Click},   {"Command4", &Sineform::Command4_Click},
        {"Command5", &Sineform::Command5_Click},   {"Command6", &Sineform::Command6_Click},
        {"Command7", &Sineform::Command7_Click},   {"Command8", &Sineform::Command8_Click},
        {"Command9", &Sineform::Command9_Click},   {"Command10", &Sineform::Command10_Click},
        {"Command11", &Sineform::Command11_Click}, {"Command12", &Sineform::Command12_Click},
        {"Command13", &Sineform::Command13_Click}, {"Command14", &Sineform::Command14_Click},
        {"Command15", &Sineform::Command15_Click}, {"Command16", &Sineform::Command16_Click},
        {"Command17", &Sineform::Command17_Click}, {"Command18", &Sineform::Command18_Click},
        {"Command19", &Sineform::Command19_Click},
    }};
    for (const Handler& handler : handlers) {
        auto* button = child<QPushButton>(*this, QString::fromLatin1(handler.button));
        connect(button, &QPushButton::clicked, this, handler.click);
    }
    for (QRadioButton* option : Option2)
        connect(option, &QRadioButton::clicked, this, &Sineform::Option2_Click);
}

void Sineform::Form_Load() {
    degToRad = degreeFactor;
    readyA = 0;
    readyB = 0;
    readyC = 0;
    centreOnScreen(*this);
}

void Sineform::drawC() {
    plotTable(*Picture2, tableC, paramsC, yellow);
}

Sineform::Side Sineform::sideA() {
    return {{Text[0], Text[1], Text[2], Text[3], Text[4]}, Picture1, tableA, paramsA, readyA, blue};
}

Sineform::Side Sineform::sideB() {
    return {{Text[5], Text[6], Text[7], Text[8], Text[9]}, Picture3, tableB, paramsB, readyB, red};
}

void Sineform::runGenerator(Side side, Generator generator) {
    side.picture->clear();
    if (Result r = prepareTable(generator, fieldsOf(side.fields), side.params, side.table); !r.ok) {
        services_.showError(r.message);
        side.ready = 0;
        return;
    }
    const BusyPointer busy(services_);
    if (!fillTable(generator, side.table, side.params, random_, degToRad)) {
        markFailure(*side.picture, side.zeroLine);
        side.ready = 0;
        return;
    }
    plotTable(*side.picture, side.table, side.params, side.zeroLine);
    side.ready = 1;
}

void Sineform::Command7_Click() {
    runGenerator(sideA(), Generator::Sine);
}
void Sineform::Command8_Click() {
    runGenerator(sideB(), Generator::Sine);
}
void Sineform::Command16_Click() {
    runGenerator(sideA(), Generator::FreeRandom);
}
void Sineform::Command17_Click() {
    runGenerator(sideB(), Generator::FreeRandom);
}
void Sineform::Command18_Click() {
    runGenerator(sideA(), Generator::UniqueRandom);
}
void Sineform::Command19_Click() {
    runGenerator(sideB(), Generator::UniqueRandom);
}
void Sineform::Command13_Click() {
    showLogoformModal();
}
void Sineform::Command14_Click() {
    showLogoformModal();
}
