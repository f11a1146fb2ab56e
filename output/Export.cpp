#include "output/Export.h"

#include <string_view>

namespace {

constexpr const char* saveFilter =
    "All Files (*.*)|*.*|Text Files (*.txt)|*.txt|Batch Files (*.bat)|*.bat";
// Counted from 1 over the description and pattern pairs, so 2 picks the "*.txt" pair.
constexpr int textFilesFilter = 2;
constexpr std::string_view fileEnding = "\r\n";

void reportCloseFailure(Services& services) {
    services.messageBox("Error occurred while trying to close file, please retry.",
                        MessageButtons::Ok, MessageIcon::Exclamation, MessageAnswer::Ok);
}

bool overwriteAllowed(Services& services) {
    return services.messageBox("Overwrite existing file?", MessageButtons::YesNo,
                               MessageIcon::Question, MessageAnswer::No) == MessageAnswer::Yes;
}

// A text the options cannot form goes to the error window: the user learns why nothing left.
bool textBuilt(Services& services, const TextBuilder& makefile) {
    const Result built = makefile();
    if (!built.ok)
        services.showError(built.message);
    return built.ok;
}

}  // namespace

void Closefile(Services& services, const std::string& Filename, std::string& outText) {
    switch (services.fileKind(Filename)) {
        case FileKind::Folder:
            reportCloseFailure(services);
            return;
        case FileKind::File:
            if (!overwriteAllowed(services))
                return;
            break;
        case FileKind::Missing:
            break;
    }
    outText += fileEnding;
    const bool written = services.writeFile(Filename, outText);
    outText.resize(outText.size() - fileEnding.size());
    if (!written)
        reportCloseFailure(services);
}

void saveToFile(Services& services, std::int16_t readyC, const TextBuilder& makefile,
                std::string& outText, std::string& saveName) {
    if (readyC == 0)
        return;
    if (!textBuilt(services, makefile))
        return;
    const std::optional<std::string> chosen = services.saveDialog(saveFilter, textFilesFilter);
    if (!chosen)
        return;
    saveName = *chosen;
    Closefile(services, saveName, outText);
}

void saveToClipboard(Services& services, std::int16_t readyC, const TextBuilder& makefile,
                     const std::string& outText) {
    if (readyC == 0)
        return;
    if (!textBuilt(services, makefile))
        return;
    services.setClipboardText(outText);
}
