#include "output/files/Export.h"

#include <array>
#include <string_view>

namespace {

constexpr const char* saveFilter =
    "All Files (*.*)|*.*|Text Files (*.txt)|*.txt|Batch Files (*.bat)|*.bat";
constexpr int textFilesFilter = 2;
constexpr std::string_view fileEnding = "\r\n";

void reportCloseFailure(ExportServices& services) {
    services.messageBox("Error occurred while trying to close file, please retry.",
                        MessageButtons::Ok, MessageIcon::Exclamation, MessageAnswer::Ok);
}

bool overwriteAllowed(ExportServices& services) {
    return services.messageBox("Overwrite existing file?", MessageButtons::YesNo,
                               MessageIcon::Question, MessageAnswer::No) == MessageAnswer::Yes;
}

}  // namespace

void Closefile(ExportServices& services, const std::string& Filename, const std::string& outText) {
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
    const std::array<std::string_view, 2> pieces{outText, fileEnding};
    if (!services.writeFile(Filename, pieces))
        reportCloseFailure(services);
}

Result saveToFile(ExportServices& services, std::int16_t readyC, const TextBuilder& buildText,
                  std::string& outText, std::string& saveName) {
    if (readyC == 0)
        return Result::success();
    if (Result built = buildText(outText); !built.ok)
        return built;
    const std::optional<std::string> chosen = services.saveDialog(saveFilter, textFilesFilter);
    if (!chosen)
        return Result::success();
    saveName = *chosen;
    Closefile(services, saveName, outText);
    return Result::success();
}

Result saveToClipboard(ExportServices& services, std::int16_t readyC, const TextBuilder& buildText,
                       std::string& outText) {
    if (readyC == 0)
        return Result::success();
    if (Result built = buildText(outText); !built.ok)
        return built;
    services.setClipboardText(outText);
    return Result::success();
}
