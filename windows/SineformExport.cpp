// The assembler text and its export to a file or the clipboard.
#include <QLineEdit>
#include <QRadioButton>
#include <array>

#include "output/AssemblerText.h"
#include "output/Export.h"
#include "windows/Sineform.h"

namespace {

// The Option1 buttons in order.
constexpr std::array<NumberForm, 4> numberForms{NumberForm::Rounded, NumberForm::Integer,
                                                NumberForm::FloatingPoint, NumberForm::ShortFloat};

// The directives of Option2(0) and Option2(1); Option2(2) takes the text of Text11.
constexpr std::array<const char*, 2> fixedDirectives{"DC.B ", "dcb "};
constexpr std::size_t customDirective = 2;

template <std::size_t N>
std::size_t selectedIndex(const std::array<QRadioButton*, N>& group) {
    for (std::size_t i = 0; i < N; ++i) {
        if (group[i]->isChecked())
            return i;
    }
    return 0;
}

// A custom directive keeps its 8-bit text as typed, whatever it holds.
std::string directiveText(std::size_t option, const QLineEdit& Text11) {
    if (option == customDirective)
        return Text11.text().toLocal8Bit().toStdString() + " ";
    return fixedDirectives[option];
}

}  // namespace

Result Sineform::makefile() {
    const BusyPointer busy(services_);
    const NumberForm form = numberForms[selectedIndex(Option1)];
    const std::string directive = directiveText(selectedIndex(Option2), *Text[10]);
    return ::makefile(tableC, paramsC.count, form, directive, outText);
}

void Sineform::Closefile(const std::string& Filename) {
    ::Closefile(services_, Filename, outText);
}

void Sineform::Command11_Click() {
    const TextBuilder rebuild = [this] { return makefile(); };
    saveToFile(services_, readyC, rebuild, outText, saveName);
}

void Sineform::Command12_Click() {
    const TextBuilder rebuild = [this] { return makefile(); };
    saveToClipboard(services_, readyC, rebuild, outText);
}

void Sineform::Option2_Click() {
    Text[10]->setEnabled(Option2[customDirective]->isChecked());
}
