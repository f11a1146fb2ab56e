#include "windows/Sineform.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <array>
#include <optional>

#include "preview/Colours.h"
#include "preview/PlotTable.h"
#include "windows/Artwork.h"
#include "windows/PictureBox.h"
#include "windows/WindowPlacement.h"
#include "windows/logoform.h"

namespace {

// The values are matched by position, so their order must follow the members of SideFields.
SideFields textsOf(const SideFieldBoxes& fields) {
    return {fields.startAngle->text().toStdString(), fields.endAngle->text().toStdString(),
            fields.count->text().toStdString(), fields.minValue->text().toStdString(),
            fields.maxValue->text().toStdString()};
}

QString qText(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

Sineform::Sineform(WindowServices& services, RandomSource& random, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      services_(services),
      random_(random),
      workbench_(random),
      controls_(buildSineformControls(*this)) {
    setObjectName(QStringLiteral("Sineform"));
    setWindowTitle(QStringLiteral("Tarvenna"));
    setWindowIcon(sineformIcon());
    setFixedSize(twips(sineformWidth), twips(sineformHeight));

    // The handler of Command1 ... Command19, in order.
    static constexpr std::array<void (Sineform::*)(), 19> clicks{
        &Sineform::sumToC,        &Sineform::aMinusBToC,  &Sineform::bMinusAToC,
        &Sineform::mixToC,        &Sineform::copyAToC,    &Sineform::copyBToC,
        &Sineform::sineA,         &Sineform::sineB,       &Sineform::transferToA,
        &Sineform::transferToB,   &Sineform::saveToFile,  &Sineform::saveToClipboard,
        &Sineform::showAbout,     &Sineform::showAbout,   &Sineform::meanToC,
        &Sineform::freeRandomA,   &Sineform::freeRandomB, &Sineform::uniqueRandomA,
        &Sineform::uniqueRandomB,
    };
    for (std::size_t i = 0; i < clicks.size(); ++i)
        connect(controls_.Command[i], &QPushButton::clicked, this, clicks[i]);
    for (QRadioButton* option : controls_.Option2)
        connect(option, &QRadioButton::clicked, this, &Sineform::enableCustomDirective);
    buildMenus();
}

void Sineform::start() {
    workbench_.start();
    centreOnScreen(*this);
}

const SideFieldBoxes& Sineform::fieldsOf(Side side) const {
    return side == Side::A ? controls_.fieldsA : controls_.fieldsB;
}

// The numbering does not follow the letters: A is Picture1, B is Picture3 and C is Picture2. C
// leaves the switch for the final return, which also gives the function a result after the switch.
PictureBox& Sineform::boxOf(TableId table) {
    switch (table) {
        case TableId::A:
            return *controls_.Picture1;
        case TableId::B:
            return *controls_.Picture3;
        case TableId::C:
            break;
    }
    return *controls_.Picture2;
}

void Sineform::drawC() {
    plotTable(*controls_.Picture2, workbench_.tableC(), workbench_.paramsC(), yellow);
}

// Applies whichever parts of the outcome are present. Clearing comes before plotting, since a
// clear after the plot would wipe a box named in both.
void Sineform::showOutcome(const Outcome& outcome) {
    if (outcome.cleared) {
        PictureBox& box = boxOf(*outcome.cleared);
        box.clear();
        if (outcome.crossed)
            markFailure(box, zeroLineOf(*outcome.cleared));
    }
    if (!outcome.message.empty())
        services_.showError(outcome.message);
    // An empty optional compares unequal to C, so the next branch still has to test for a value. C
    // is apart because table and params take a Side, and C has none.
    if (outcome.plotted == TableId::C) {
        drawC();
    } else if (outcome.plotted) {
        // Only A or B can get here, so anything but A is B. For B the plot goes to Picture3 and
        // the texts to fieldsB.
        const Side side = *outcome.plotted == TableId::A ? Side::A : Side::B;
        plotTable(boxOf(*outcome.plotted), workbench_.table(side), workbench_.params(side),
                  zeroLineOf(*outcome.plotted));
        // Count, minimum and maximum are written back from the outcome; the two angle fields stay
        // as typed.
        if (outcome.fields) {
            const SideFieldBoxes& fields = fieldsOf(side);
            fields.count->setText(qText(outcome.fields->count));
            fields.minValue->setText(qText(outcome.fields->minValue));
            fields.maxValue->setText(qText(outcome.fields->maxValue));
        }
    }
    if (outcome.boundsC) {
        controls_.Label16->setText(qText(outcome.boundsC->minValue));
        controls_.Label17->setText(qText(outcome.boundsC->maxValue));
    }
}

// A step that failed left its table unready, so no later step reads what it did.
void Sineform::showAndKeep(const Outcome& outcome, const std::function<void()>& keep) {
    if (outcome.plotted && outcome.message.empty())
        keep();
    showOutcome(outcome);
}

// The busy pointer shows only once the checks have passed, and goes when the click is done.
void Sineform::runGenerator(Side side, Generator generator) {
    const SideFields fields = textsOf(fieldsOf(side));
    std::optional<BusyPointer> busy;
    const Outcome outcome =
        workbench_.generate(side, generator, fields, [&] { busy.emplace(services_); });
    showAndKeep(outcome, [&] {
        const bool draws = generator == Generator::FreeRandom ||
                           generator == Generator::UniqueRandom || generator == Generator::Shuffle;
        recipe_.generated(side, generator, fields,
                          draws ? random_.seed() : std::optional<std::uint32_t>());
    });
}

void Sineform::runFormula(Side side, const std::string& formula) {
    const SideFields fields = textsOf(fieldsOf(side));
    Outcome outcome;
    {
        const BusyPointer busy(services_);
        outcome = workbench_.generateFormula(side, fields, formula);
    }
    showAndKeep(outcome, [&] { recipe_.formula(side, fields, formula); });
}

void Sineform::sineA() {
    runGenerator(Side::A, Generator::Sine);
}
void Sineform::sineB() {
    runGenerator(Side::B, Generator::Sine);
}
void Sineform::freeRandomA() {
    runGenerator(Side::A, Generator::FreeRandom);
}
void Sineform::freeRandomB() {
    runGenerator(Side::B, Generator::FreeRandom);
}
void Sineform::uniqueRandomA() {
    runGenerator(Side::A, Generator::UniqueRandom);
}
void Sineform::uniqueRandomB() {
    runGenerator(Side::B, Generator::UniqueRandom);
}
void Sineform::showAbout() {
    showLogoformModal();
}
