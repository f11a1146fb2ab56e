#include "cli/Choices.h"

#include <array>

namespace {

// In the order of the window's Option1 buttons.
constexpr std::array<Choice<NumberForm>, 4> forms{{
    {"rounded", NumberForm::Rounded},
    {"integer", NumberForm::Integer},
    {"float", NumberForm::FloatingPoint},
    {"short", NumberForm::ShortFloat},
}};

constexpr std::array<Choice<WholeSize>, 3> sizes{{
    {"byte", WholeSize::Byte},
    {"word", WholeSize::Word},
    {"long", WholeSize::Long},
}};

constexpr std::array<Choice<Overflow>, 3> overflows{{
    {"error", Overflow::Error},
    {"wrap", Overflow::Wrap},
    {"saturate", Overflow::Saturate},
}};

constexpr std::array<Choice<HexStyle>, 3> hexStyles{{
    {"dollar", HexStyle::Dollar},
    {"0x", HexStyle::ZeroX},
    {"h", HexStyle::H},
}};

constexpr std::array<Choice<ByteOrder>, 2> byteOrders{{
    {"big", ByteOrder::Big},
    {"little", ByteOrder::Little},
}};

constexpr std::array<Choice<SineAngles>, 2> angles{{
    {"accumulated", SineAngles::Accumulated},
    {"exact", SineAngles::Exact},
}};

constexpr std::array<Choice<AngleEnd>, 2> ends{{
    {"excluded", AngleEnd::Excluded},
    {"included", AngleEnd::Included},
}};

constexpr std::array<Choice<Precision>, 2> precisions{{
    {"single", Precision::Single},
    {"double", Precision::Double},
}};

constexpr std::array<Choice<Rounding>, 6> roundings{{
    {"even", Rounding::Even},
    {"away", Rounding::Away},
    {"half-up", Rounding::HalfUp},
    {"floor", Rounding::Floor},
    {"ceil", Rounding::Ceil},
    {"trunc", Rounding::Trunc},
}};

}  // namespace

std::span<const Choice<NumberForm>> formChoices() {
    return forms;
}
std::span<const Choice<WholeSize>> sizeChoices() {
    return sizes;
}
std::span<const Choice<Overflow>> overflowChoices() {
    return overflows;
}
std::span<const Choice<HexStyle>> hexStyleChoices() {
    return hexStyles;
}
std::span<const Choice<ByteOrder>> byteOrderChoices() {
    return byteOrders;
}
std::span<const Choice<SineAngles>> angleChoices() {
    return angles;
}
std::span<const Choice<AngleEnd>> endChoices() {
    return ends;
}
std::span<const Choice<Precision>> precisionChoices() {
    return precisions;
}
std::span<const Choice<Rounding>> roundingChoices() {
    return roundings;
}
