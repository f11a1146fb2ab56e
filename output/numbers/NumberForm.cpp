#include "output/numbers/NumberForm.h"

#include <algorithm>
#include <cmath>

#include "engine/HotLoops.h"

namespace {

// Whether every value fits. Within a block the test runs on without an early exit, so that it
// vectorizes; a misfit is found at the end of its block.
template <typename Fits>
bool allFit(std::span<const double> values, Fits fits) {
    constexpr std::size_t block = 1024;
    for (std::size_t first = 0; first < values.size(); first += block) {
        const std::size_t last = std::min(values.size(), first + block);
        unsigned fit = 1;
        for (std::size_t k = first; k < last; ++k)
            fit &= static_cast<unsigned>(fits(values[k]));
        if (fit == 0)
            return false;
    }
    return true;
}

template <NumberForm form>
char* writeSeparated(char* at, char* end, std::span<const double> values) {
    constexpr std::size_t room = widestNumberText(form) + numberSeparatorRoom;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (static_cast<std::size_t>(end - at) < room)
            break;
        if (i > 0) {
            *at++ = ',';
            *at++ = ' ';
        }
        at = writeNumber<form>(at, end, values[i]);
    }
    return at;
}

bool allFitForm(std::span<const double> values, NumberForm form) {
    return hotLoop([&]() HOT_LOOP_BODY -> bool {
        switch (form) {
            case NumberForm::Rounded:
                return allFit(values, fitsOne<NumberForm::Rounded>);
            case NumberForm::Integer:
                return allFit(values, fitsOne<NumberForm::Integer>);
            case NumberForm::FloatingPoint:
                return allFit(values, fitsOne<NumberForm::FloatingPoint>);
            case NumberForm::ShortFloat:
                return allFit(values, fitsOne<NumberForm::ShortFloat>);
        }
        return false;
    });
}

}  // namespace

const char* numberFormCaption(NumberForm form) {
    switch (form) {
        case NumberForm::Rounded:
            return "Rounded";
        case NumberForm::Integer:
            return "Integer";
        case NumberForm::FloatingPoint:
            return "Floating P";
        case NumberForm::ShortFloat:
            return "Short Float";
    }
    return "";
}

std::string formRefusal(NumberForm form) {
    return std::string("A value of C does not fit the ") + numberFormCaption(form) + " form";
}

bool fitsForm(std::span<const double> values, NumberForm form) {
    return allFitForm(values, form);
}

char* writeNumbers(char* at, char* end, std::span<const double> values, NumberForm form) {
    switch (form) {
        case NumberForm::Rounded:
            return writeSeparated<NumberForm::Rounded>(at, end, values);
        case NumberForm::Integer:
            return writeSeparated<NumberForm::Integer>(at, end, values);
        case NumberForm::FloatingPoint:
            return writeSeparated<NumberForm::FloatingPoint>(at, end, values);
        case NumberForm::ShortFloat:
            return writeSeparated<NumberForm::ShortFloat>(at, end, values);
    }
    return at;
}
