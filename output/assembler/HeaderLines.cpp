#include "output/assembler/HeaderLines.h"

#include <algorithm>

namespace {

// A line break, "\r\n" or either alone, would end the comment and let the rest be assembled.
void appendComment(std::string& text, const std::string& prefix, std::string_view comment) {
    while (true) {
        const std::size_t end = std::min(comment.find_first_of("\r\n"), comment.size());
        text += prefix;
        if (end > 0) {
            text += ' ';
            text.append(comment.substr(0, end));
        }
        text += '\n';
        if (end == comment.size())
            return;
        comment.remove_prefix(comment.compare(end, 2, "\r\n") == 0 ? end + 2 : end + 1);
    }
}

}  // namespace

void appendHeaderLines(std::string& text, const AssemblerSyntax& syntax, std::string_view header,
                       std::string_view label) {
    if (!header.empty())
        appendComment(text, syntax.commentPrefix, header);
    if (!label.empty()) {
        text.append(label);
        text += syntax.labelSuffix;
        text += '\n';
    }
}
