#include "output/OutputOption.h"

std::string_view optionFlag(OutputOption option) {
    switch (option) {
        case OutputOption::Preset:
            return "--preset";
        case OutputOption::Directive:
            return "--directive";
        case OutputOption::Indent:
            return "--indent";
        case OutputOption::Label:
            return "--label";
        case OutputOption::Header:
            return "--header";
        case OutputOption::Comment:
            return "--comment";
        case OutputOption::Hex:
            return "--hex";
        case OutputOption::HexStyle:
            return "--hex-style";
        case OutputOption::PerLine:
            return "--per-line";
        case OutputOption::Section:
            return "--section";
        case OutputOption::ByteOrder:
            return "--endian";
        case OutputOption::Base:
            return "--base";
        case OutputOption::Entry:
            return "--entry";
        case OutputOption::RecordBytes:
            return "--record-bytes";
        case OutputOption::Rate:
            return "--rate";
        case OutputOption::Wavetable:
            return "--wavetable";
        case OutputOption::Split:
            return "--split";
        case OutputOption::Overflow:
            return "--overflow";
    }
    return {};
}
