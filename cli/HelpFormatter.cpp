/*
 * Lays out each option's help as its type name beside it and, under its description, the names of
 * the options it needs or excludes, sorted and wrapped to the description column.
 */
#include "cli/HelpFormatter.h"

#include <algorithm>
#include <vector>

namespace {

// What is left of 80 columns beside the option column.
constexpr std::size_t descriptionWidth = 80 - 30;

// "Needs: --size", the names wrapped onto further lines where they do not fit.
std::string relationLines(const char* what, std::vector<CLI::Option*> options) {
    // The sets are ordered by pointer, which may differ from run to run; sorting by name keeps the
    // help the same.
    std::sort(options.begin(), options.end(), [](const CLI::Option* a, const CLI::Option* b) {
        return a->get_name() < b->get_name();
    });
    std::string text = std::string("\n") + what + ":";
    // Skips the leading line feed, so that "Needs:" counts as 6 columns and " --size" brings the
    // line to 13.
    std::size_t lineStart = 1;
    for (const CLI::Option* option : options) {
        const std::string name = option->get_name();
        if (text.size() - lineStart + 1 + name.size() > descriptionWidth) {
            text += "\n ";
            lineStart = text.size() - 1;
        }
        text += " " + name;
    }
    return text;
}

}  // namespace

HelpFormatter::HelpFormatter() {
    // Must agree with the 30 taken off in descriptionWidth.
    column_width(30);
}

std::string HelpFormatter::make_option_opts(const CLI::Option* option) const {
    // A flag takes no value and has type size 0, so it shows no type.
    if (option->get_type_size() == 0 || option->get_type_name().empty())
        return "";
    return " " + option->get_type_name();
}

std::string HelpFormatter::make_option_desc(const CLI::Option* option) const {
    std::string text = option->get_description();
    const std::set<CLI::Option*> needs = option->get_needs();
    const std::set<CLI::Option*> excludes = option->get_excludes();
    if (!needs.empty())
        text += relationLines("Needs", {needs.begin(), needs.end()});
    if (!excludes.empty())
        text += relationLines("Excludes", {excludes.begin(), excludes.end()});
    return text;
}
