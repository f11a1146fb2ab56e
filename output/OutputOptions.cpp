#include "output/OutputOptions.h"

OptionSet givenOptions(const OutputOptions& options) {
    OptionSet given;
    const auto addIf = [&given](bool isGiven, OutputOption option) {
        if (isGiven)
            given.add(option);
    };
    addIf(!options.preset.empty(), OutputOption::Preset);
    addIf(options.directive.has_value(), OutputOption::Directive);
    addIf(options.indent.has_value(), OutputOption::Indent);
    addIf(!options.label.empty(), OutputOption::Label);
    addIf(!options.header.empty(), OutputOption::Header);
    addIf(options.comment.has_value(), OutputOption::Comment);
    addIf(options.hex, OutputOption::Hex);
    addIf(options.hexStyle.has_value(), OutputOption::HexStyle);
    addIf(options.perLine.has_value(), OutputOption::PerLine);
    addIf(options.section.has_value(), OutputOption::Section);
    addIf(options.byteOrder.has_value(), OutputOption::ByteOrder);
    addIf(options.base.has_value(), OutputOption::Base);
    addIf(options.entry.has_value(), OutputOption::Entry);
    addIf(options.recordBytes.has_value(), OutputOption::RecordBytes);
    addIf(options.rate.has_value(), OutputOption::Rate);
    addIf(options.wavetable, OutputOption::Wavetable);
    addIf(!options.split.empty(), OutputOption::Split);
    addIf(options.overflow.has_value(), OutputOption::Overflow);
    return given;
}
