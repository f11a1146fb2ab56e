// Copies, combinations and transfers between the tables.
#include <QLabel>
#include <QLineEdit>

#include "engine/NumberServices.h"
#include "preview/PlotTable.h"
#include "windows/PictureBox.h"
#include "windows/Sineform.h"

namespace {

QString numberText(float value) {
    return QString::fromStdString(plainNumberText(value));
}

// The side's count, minimum and maximum fields; the angle fields stay as typed.
void showSideFields(const std::array<QLineEdit*, 5>& fields, const ParamSet& params) {
    fields[2]->setText(numberText(params.count));
    fields[3]->setText(numberText(params.minValue));
    fields[4]->setText(numberText(params.maxValue));
}

// C's minimum and maximum as the labels show them.
void showBounds(QLabel& minLabel, QLabel& maxLabel, const ParamSet& params) {
    minLabel.setText(numberText(params.minValue));
    maxLabel.setText(numberText(params.maxValue));
}

}  // namespace

void Sineform::copySideToC(const Side& side) {
    Picture2->clear();
    if (side.ready == 0) {
        return;
    }
    copyToC(side.table, side.params, tableC, paramsC);
    showBounds(*Label16, *Label17, paramsC);
    drawC();
    readyC = 1;
}

void Sineform::combineToC(Combination combination) {
    Picture2->clear();
    if (readyA == 0 || readyB == 0) {
        return;
    }
    const Result result = combine(combination, tableA, paramsA, tableB, paramsB, tableC, paramsC);
    if (!result.ok) {
        services_.showError(result.message);
        readyC = 0;
        return;
    }
    showBounds(*Label16, *Label17, paramsC);
    drawC();
    readyC = 1;
}

void Sineform::transferToSide(const Side& side) {
    if (readyC == 0) {
        return;
    }
    side.picture->clear();
    transferFromC(tableC, paramsC, side.table, side.params);
    showSideFields(side.fields, side.params);
    plotTable(*side.picture, side.table, side.params, side.zeroLine);
    side.ready = 1;
}

void Sineform::Command5_Click() {
    copySideToC(sideA());
}
void Sineform::Command6_Click() {
    copySideToC(sideB());
}
void Sineform::Command1_Click() {
    combineToC(Combination::Sum);
}
void Sineform::Command2_Click() {
    combineToC(Combination::AMinusB);
}
void Sineform::Command3_Click() {
    combineToC(Combination::BMinusA);
}
void Sineform::Command15_Click() {
    combineToC(Combination::Mean);
}
void Sineform::Command4_Click() {
    combineToC(Combination::Mix);
}
void Sineform::Command9_Click() {
    transferToSide(sideA());
}
void Sineform::Command10_Click() {
    transferToSide(sideB());
}
