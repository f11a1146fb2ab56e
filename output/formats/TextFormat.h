#pragma once

#include <string>

#include "engine/Result.h"
#include "output/Format.h"
#include "output/OutputOptions.h"
#include "output/assembler/AssemblerSyntax.h"

// The window's directive and comment, and those of sized text without a preset.
inline constexpr const char* windowDirective = "DC.B";
inline constexpr const char* windowComment = ";";

// The window's text is Motorola syntax, whose directives grow by size: DC.B, DC.W and DC.L in
// the first column; it has no byte order of its own.
AssemblerSyntax windowSyntax();

// The syntax the text is written in: the preset's, or the window's; then the options' own
// directive, indent, hexadecimal style and comment.
AssemblerSyntax textSyntax(const OutputOptions& options);

// Whether the text can be written whatever the values: it holds no doubles, the preset reads the
// hex style given, and with a size the syntax has a directive for the size (for the signedness
// given, or for either) and takes the indent; the message names the option refused.
Result checkText(const OutputOptions& options);

// Without a size, the window's text of the number form: lines of the indent, the directive, a
// space and up to eight numbers, after the header and label lines, with a last line feed where
// the options ask for one; joined into out's own storage where that is large enough, so that a
// text made again takes no new pages. With a size, assembler source of the whole numbers in the
// syntax: the pieces joined.
Result writeText(const FormatInput& input, std::string& out);

// The same output in pieces made on every core, handed to the sink as they are made.
Result writeTextPieces(const FormatInput& input, PieceSink& sink);

inline constexpr Format textFormat{
    .name = "text",
    .summary = "the window's text, or assembler source with --size",
    .takes = {OutputOption::Preset, OutputOption::Directive, OutputOption::Indent,
              OutputOption::Label, OutputOption::Header, OutputOption::Comment, OutputOption::Hex,
              OutputOption::HexStyle, OutputOption::PerLine, OutputOption::Split},
    .check = &checkText,
    .write = &writeText,
    .writePieces = &writeTextPieces,
    .formText = true};
