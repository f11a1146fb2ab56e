#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

// The options that shape an output, each of which some format has no use for.
enum class OutputOption {
    Preset,
    Directive,
    Indent,
    Label,
    Header,
    Comment,
    Hex,
    HexStyle,
    PerLine,
    Section,
    ByteOrder,
    Base,
    Entry,
    RecordBytes,
    Rate,
    Wavetable,
    Split,
    Overflow,  // without a size
};

// Every option, in the order a refusal looks for the first one given that a format does not take.
inline constexpr OutputOption allOutputOptions[] = {
    OutputOption::Preset,    OutputOption::Directive,   OutputOption::Indent,
    OutputOption::Label,     OutputOption::Header,      OutputOption::Comment,
    OutputOption::Hex,       OutputOption::HexStyle,    OutputOption::PerLine,
    OutputOption::Section,   OutputOption::ByteOrder,   OutputOption::Base,
    OutputOption::Entry,     OutputOption::RecordBytes, OutputOption::Rate,
    OutputOption::Wavetable, OutputOption::Split,       OutputOption::Overflow,
};

// The option as the user types it: "--per-line".
std::string_view optionFlag(OutputOption option);

// A set of output options: what a format takes, or what a front end was given.
class OptionSet {
public:
    constexpr OptionSet() = default;
    constexpr OptionSet(std::initializer_list<OutputOption> options) {
        for (const OutputOption option : options)
            add(option);
    }

    constexpr void add(OutputOption option) { bits_ |= bit(option); }
    constexpr bool has(OutputOption option) const { return (bits_ & bit(option)) != 0; }

private:
    static constexpr std::uint32_t bit(OutputOption option) {
        return std::uint32_t{1} << static_cast<unsigned>(option);
    }

    std::uint32_t bits_ = 0;
};
