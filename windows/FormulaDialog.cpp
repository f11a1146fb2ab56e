#include "windows/FormulaDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// What a side's formula may name, as the command line's help lists it for expr.
constexpr const char* formulaNames =
    "Variables: x (degrees, start + k \u00d7 step), r (radians), k, n, t = k/n, "
    "u = k/(n\u22121), min, max, range, mid, f, j, w, frames; pi, e.\n"
    "Functions: sin, cos, tan, asin, acos, atan, sinh, cosh, tanh, sqrt, exp, ln, log, log2, "
    "log10, abs, sign, min, max, sum, avg, round (halves away from zero), floor, ceil, trunc, "
    "clamp(v, lo, hi), and the waves tri(r), saw(r), square(r).";

}  // namespace

FormulaDialog::FormulaDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FormulaDialog"));
    setWindowModality(Qt::WindowModal);

    line_ = new QLineEdit(this);
    line_->setObjectName(QStringLiteral("FormulaText"));
    line_->setMinimumWidth(420);

    auto* names = new QLabel(QString::fromUtf8(formulaNames), this);
    names->setObjectName(QStringLiteral("FormulaNames"));
    names->setWordWrap(true);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("FormulaOk"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("FormulaCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(line_);
    layout->addWidget(names);
    layout->addWidget(buttons);
}

void FormulaDialog::ask(const QString& title, const QString& formula) {
    setWindowTitle(title);
    line_->setText(formula);
    line_->selectAll();
    line_->setFocus();
    open();
}

QString FormulaDialog::formula() const {
    return line_->text();
}
