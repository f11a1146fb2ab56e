#include "cli/OptionWords.h"

#include <algorithm>
#include <vector>

#include "cli/Choices.h"
#include "cli/OptionChecks.h"
#include "output/assembler/AssemblerPresets.h"

std::string formWordList() {
    std::string list;
    for (const Choice<NumberForm>& choice : formChoices())
        list += std::string(choice.word) + ", ";
    list.resize(list.size() - 2);
    return list + " or " + std::string(doubleForm);
}

bool isFormatPreset(const std::string& name, std::span<const Format> formatTable) {
    return findFormat(name, formatTable) != nullptr &&
           std::find(formatPresets.begin(), formatPresets.end(), name) != formatPresets.end();
}

std::string presetList(std::span<const Format> formatTable) {
    std::vector<std::string_view> names;
    for (const AssemblerSyntax& preset : assemblerPresets())
        names.push_back(preset.name);
    for (const std::string_view name : formatPresets) {
        if (findFormat(name, formatTable))
            names.push_back(name);
    }
    std::string list;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0)
            list += i + 1 == names.size() ? " or " : ", ";
        list += names[i];
    }
    return list;
}

std::string presetWords(std::span<const Format> formatTable) {
    std::string lines = wordLines(assemblerPresets(), &AssemblerSyntax::name);
    for (const std::string_view name : formatPresets) {
        if (findFormat(name, formatTable))
            lines += std::string(name) + '\n';
    }
    return lines;
}
