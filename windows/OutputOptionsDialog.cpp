#include "windows/OutputOptionsDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "output/assembler/SizedText.h"

namespace {

template <typename Widget>
Widget* named(Widget* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QComboBox* choices(QWidget* parent, const char* name, std::initializer_list<const char*> texts) {
    auto* box = named(new QComboBox(parent), name);
    for (const char* text : texts)
        box->addItem(QString::fromLatin1(text));
    return box;
}

// A spin box whose 0 stands for the format's default.
QSpinBox* count(QWidget* parent, const char* name, int highest) {
    auto* box = named(new QSpinBox(parent), name);
    box->setRange(0, highest);
    box->setSpecialValueText(QStringLiteral("default"));
    return box;
}

template <typename Number>
std::optional<Number> countOf(const QSpinBox& box) {
    if (box.value() == 0)
        return std::nullopt;
    return static_cast<Number>(box.value());
}

}  // namespace

OutputOptionsDialog::OutputOptionsDialog(std::span<const FormatEntry> entries, QWidget* parent)
    : QDialog(parent), entries_(entries) {
    setObjectName(QStringLiteral("OutputOptionsDialog"));
    setWindowTitle(QStringLiteral("Output Options"));
    setWindowModality(Qt::WindowModal);

    format_ = named(new QComboBox(this), "OutputFormat");
    for (const FormatEntry& entry : entries_)
        format_->addItem(QString::fromStdString(entry.text));
    size_ = choices(this, "OutputSize", {"none", "byte", "word", "long"});
    signedness_ = choices(this, "OutputSigned", {"as the values need", "unsigned", "signed"});
    bits_ = count(this, "OutputBits", 32);
    rounding_ = choices(this, "OutputRounding",
                        {"default", "even", "away", "half-up", "floor", "ceil", "trunc"});
    overflow_ = choices(this, "OutputOverflow", {"error", "wrap", "saturate"});
    byteOrder_ = choices(this, "OutputEndian", {"big", "little"});
    label_ = named(new QLineEdit(this), "OutputLabel");
    perLine_ = count(this, "OutputPerLine", static_cast<int>(maxPerLine));
    hex_ = named(new QCheckBox(QStringLiteral("Hexadecimal"), this), "OutputHex");
    hexStyle_ = choices(this, "OutputHexStyle", {"default", "dollar", "0x", "h"});
    base_ = named(new QLineEdit(this), "OutputBase");
    base_->setPlaceholderText(QStringLiteral("default (hexadecimal)"));
    recordBytes_ = count(this, "OutputRecordBytes", 255);
    rate_ = count(this, "OutputRate", 1000000);
    wavetable_ = named(new QCheckBox(QStringLiteral("Wavetable"), this), "OutputWavetable");

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Format:"), format_);
    form->addRow(QStringLiteral("Size:"), size_);
    form->addRow(QStringLiteral("Signedness:"), signedness_);
    form->addRow(QStringLiteral("Bits:"), bits_);
    form->addRow(QStringLiteral("Rounding:"), rounding_);
    form->addRow(QStringLiteral("Overflow:"), overflow_);
    form->addRow(QStringLiteral("Byte order:"), byteOrder_);
    form->addRow(QStringLiteral("Label:"), label_);
    form->addRow(QStringLiteral("Numbers per line:"), perLine_);
    form->addRow(QString(), hex_);
    form->addRow(QStringLiteral("Hex style:"), hexStyle_);
    form->addRow(QStringLiteral("Base address:"), base_);
    form->addRow(QStringLiteral("Record bytes:"), recordBytes_);
    form->addRow(QStringLiteral("Rate (Hz):"), rate_);
    form->addRow(QString(), wavetable_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("OutputOk"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("OutputCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);

    connect(format_, &QComboBox::currentIndexChanged, this, &OutputOptionsDialog::enableFields);
    connect(size_, &QComboBox::currentIndexChanged, this, &OutputOptionsDialog::enableFields);
}

void OutputOptionsDialog::ask(const OutputSettings& settings) {
    const int format = format_->findText(QString::fromStdString(settings.format));
    format_->setCurrentIndex(format < 0 ? 0 : format);
    const std::optional<SizeOptions>& size = settings.size;
    size_->setCurrentIndex(size ? static_cast<int>(size->size) + 1 : 0);
    const SizeOptions sized = size.value_or(defaultSize());
    signedness_->setCurrentIndex(sized.signedness ? static_cast<int>(*sized.signedness) + 1 : 0);
    bits_->setValue(static_cast<int>(sized.bits.value_or(0)));
    rounding_->setCurrentIndex(sized.rounding ? static_cast<int>(*sized.rounding) + 1 : 0);
    overflow_->setCurrentIndex(static_cast<int>(sized.overflow));
    byteOrder_->setCurrentIndex(static_cast<int>(settings.byteOrder));
    label_->setText(QString::fromStdString(settings.label));
    perLine_->setValue(static_cast<int>(settings.perLine.value_or(0)));
    hex_->setChecked(settings.hex);
    hexStyle_->setCurrentIndex(settings.hexStyle ? static_cast<int>(*settings.hexStyle) + 1 : 0);
    base_->setText(settings.base ? QString::number(*settings.base, 16).toUpper() : QString());
    recordBytes_->setValue(static_cast<int>(settings.recordBytes.value_or(0)));
    rate_->setValue(static_cast<int>(settings.rate.value_or(0)));
    wavetable_->setChecked(settings.wavetable);
    enableFields();
    open();
}

OutputSettings OutputOptionsDialog::settings() const {
    OutputSettings settings;
    settings.format = format_->currentText().toStdString();
    if (size_->currentIndex() == 0) {
        settings.size.reset();
    } else {
        SizeOptions& size = settings.size.emplace(defaultSize());
        size.size = static_cast<WholeSize>(size_->currentIndex() - 1);
        if (signedness_->currentIndex() > 0)
            size.signedness = static_cast<Signedness>(signedness_->currentIndex() - 1);
        size.bits = countOf<unsigned>(*bits_);
        if (rounding_->currentIndex() > 0)
            size.rounding = static_cast<Rounding>(rounding_->currentIndex() - 1);
        size.overflow = static_cast<Overflow>(overflow_->currentIndex());
    }
    settings.byteOrder = static_cast<ByteOrder>(byteOrder_->currentIndex());
    settings.label = label_->text().toStdString();
    settings.perLine = countOf<std::size_t>(*perLine_);
    settings.hex = hex_->isChecked();
    if (hexStyle_->currentIndex() > 0)
        settings.hexStyle = static_cast<HexStyle>(hexStyle_->currentIndex() - 1);
    bool read = false;
    const qulonglong base = base_->text().trimmed().toULongLong(&read, 16);
    if (read)
        settings.base = base;
    settings.recordBytes = countOf<std::size_t>(*recordBytes_);
    settings.rate = countOf<std::uint32_t>(*rate_);
    settings.wavetable = wavetable_->isChecked();
    return settings;
}

void OutputOptionsDialog::enableFields() {
    const FormatEntry* chosen = nullptr;
    for (const FormatEntry& entry : entries_) {
        if (QString::fromStdString(entry.text) == format_->currentText())
            chosen = &entry;
    }
    if (chosen == nullptr)
        return;
    const bool sized = takesSize(*chosen);
    size_->setEnabled(sized);
    for (QWidget* field : {static_cast<QWidget*>(signedness_), static_cast<QWidget*>(bits_),
                           static_cast<QWidget*>(rounding_), static_cast<QWidget*>(overflow_)})
        field->setEnabled(sized && size_->currentIndex() > 0);
    byteOrder_->setEnabled(takes(*chosen, OutputOption::ByteOrder));
    label_->setEnabled(takes(*chosen, OutputOption::Label));
    perLine_->setEnabled(takes(*chosen, OutputOption::PerLine));
    hex_->setEnabled(takes(*chosen, OutputOption::Hex));
    hexStyle_->setEnabled(takes(*chosen, OutputOption::HexStyle));
    base_->setEnabled(takes(*chosen, OutputOption::Base));
    recordBytes_->setEnabled(takes(*chosen, OutputOption::RecordBytes));
    rate_->setEnabled(takes(*chosen, OutputOption::Rate));
    wavetable_->setEnabled(takes(*chosen, OutputOption::Wavetable));
}
