#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;

// The dialog of "Formula...": one line for a side's formula, what it may name beneath it, OK
// and Cancel. It opens without blocking; accepted() tells the window to fill the side.
class FormulaDialog : public QDialog {
    Q_OBJECT

public:
    explicit FormulaDialog(QWidget* parent);

    // Opens the dialog for a side, its line holding that side's last formula.
    void ask(const QString& title, const QString& formula);

    QString formula() const;

private:
    QLineEdit* line_ = nullptr;
};
