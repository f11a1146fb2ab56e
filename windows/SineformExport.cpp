// The text of table C and its export to a file or the clipboard.
#include <QLineEdit>
#include <QRadioButton>
#include <array>
#include <new>

#include "output/Render.h"
#include "output/files/Export.h"
#include "output/files/FileWriter.h"
#include "output/formats/TextFormat.h"
#include "windows/Sineform.h"

namespace {

// The Option1 buttons in order.
constexpr std::array<NumberForm, 4> numberForms{NumberForm::Rounded, NumberForm::Integer,
                                                NumberForm::FloatingPoint, NumberForm::ShortFloat};

// The directives of Option2(0) and Option2(1); Option2(2) takes the text of Text11.
constexpr std::array<const char*, 2> fixedDirectives{windowDirective, "dcb"};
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
        return Text11.text().toLocal8Bit().toStdString();
    return fixedDirectives[option];
}

}  // namespace

OutputOptions Sineform::outputOptions() const {
    OutputOptions options;
    options.form = numberForms[selectedIndex(controls_.Option1)];
    options.directive = directiveText(selectedIndex(controls_.Option2), *controls_.Text11);
    return options;
}

Result Sineform::makefile(std::string& text) {
    const BusyPointer busy(services_);
    return renderTable(valuesOfC(workbench_.tableC(), workbench_.paramsC().count), outputOptions(),
                       text);
}

// A text the options cannot form goes to the error window: the user learns why nothing left.
// The clipboard takes a copy of the whole text, which may be more memory than there is.
void Sineform::exportGuarded(const std::function<Result()>& exportText) {
    Result exported;
    try {
        exported = exportText();
    } catch (const std::bad_alloc&) {
        exported = Result::failure(notEnoughMemory(workbench_.paramsC().count));
    }
    if (!exported.ok)
        services_.showError(exported.message);
}

void Sineform::saveToFile() {
    exportGuarded([this] {
        return ::saveToFile(
            services_, workbench_.readyC(), [this](std::string& text) { return makefile(text); },
            outText_, saveName_);
    });
}

void Sineform::saveToClipboard() {
    exportGuarded([this] {
        return ::saveToClipboard(
            services_, workbench_.readyC(), [this](std::string& text) { return makefile(text); },
            outText_);
    });
}

void Sineform::enableCustomDirective() {
    controls_.Text11->setEnabled(controls_.Option2[customDirective]->isChecked());
}

OutputOptions Sineform::optionsFor(const FormatEntry& entry) const {
    OutputOptions options =
        isWindowText(entry) ? outputOptions() : settingsOptions(entry, settings_);
    options.endLine = true;
    return options;
}

void Sineform::copyCommandLine() {
    if (workbench_.readyC() == 0)
        return;
    // A format no longer in the table falls back to the window's own text.
    const FormatEntry* chosen = nullptr;
    for (const FormatEntry& entry : formatEntries_) {
        if (entry.text == settings_.format || (chosen == nullptr && isWindowText(entry)))
            chosen = &entry;
    }
    services_.setClipboardText(recipe_.command(optionsFor(*chosen)));
}

void Sineform::copyAs(const FormatEntry& entry) {
    if (workbench_.readyC() == 0)
        return;
    exportGuarded([&] {
        std::string text;
        const BusyPointer busy(services_);
        const Result rendered = renderTable(
            valuesOfC(workbench_.tableC(), workbench_.paramsC().count), optionsFor(entry), text);
        if (rendered.ok)
            services_.setClipboardText(text);
        return rendered;
    });
}

void Sineform::saveAs() {
    if (workbench_.readyC() == 0)
        return;
    std::vector<std::string> filters;
    for (const FormatEntry& entry : formatEntries_)
        filters.push_back(fileFilter(entry));
    const std::optional<SaveAsChoice> choice = services_.saveAsDialog(filters, saveAsFilter_);
    if (!choice)
        return;
    saveAsFilter_ = choice->filter;
    exportGuarded([&] {
        const BusyPointer busy(services_);
        FileOutput file(choice->name);
        if (Result rendered =
                renderPieces(valuesOfC(workbench_.tableC(), workbench_.paramsC().count),
                             optionsFor(formatEntries_[choice->filter]), formats(), file);
            !rendered.ok)
            return rendered;
        Result written = file.finish();
        if (!written.ok)
            written.message = choice->name + ": " + written.message;
        return written;
    });
}
