#pragma once

#include <QDialog>
#include <span>

#include "windows/FormatEntries.h"
#include "windows/OutputSettings.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;

// The dialog of "Output Options...": what the formats take, each field enabled only where the
// chosen format takes it. It opens without blocking; accepted() tells the window to keep them.
class OutputOptionsDialog : public QDialog {
    Q_OBJECT

public:
    OutputOptionsDialog(std::span<const FormatEntry> entries, QWidget* parent);

    // Opens the dialog showing the settings.
    void ask(const OutputSettings& settings);

    // The settings as the fields stand; a base that is no hexadecimal number is none.
    OutputSettings settings() const;

private:
    void enableFields();

    std::span<const FormatEntry> entries_;
    QComboBox* format_ = nullptr;
    QComboBox* size_ = nullptr;
    QComboBox* signedness_ = nullptr;
    QSpinBox* bits_ = nullptr;
    QComboBox* rounding_ = nullptr;
    QComboBox* overflow_ = nullptr;
    QComboBox* byteOrder_ = nullptr;
    QLineEdit* label_ = nullptr;
    QSpinBox* perLine_ = nullptr;
    QCheckBox* hex_ = nullptr;
    QComboBox* hexStyle_ = nullptr;
    QLineEdit* base_ = nullptr;
    QSpinBox* recordBytes_ = nullptr;
    QSpinBox* rate_ = nullptr;
    QCheckBox* wavetable_ = nullptr;
};
