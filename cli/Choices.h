#pragma once

#include <span>
#include <string>
#include <string_view>

#include "cli/Command.h"
#include "engine/Generators.h"
#include "output/numbers/HexNumber.h"
#include "output/numbers/NumberForm.h"
#include "output/numbers/SizedBytes.h"
#include "output/numbers/WholeNumbers.h"

// One word of an option that names a choice, as the command line spells it.
template <typename Value>
struct Choice {
    std::string_view word;
    Value value;
};

// The words of each such option, in the order --help gives them; a default comes first.
std::span<const Choice<NumberForm>> formChoices();
std::span<const Choice<WholeSize>> sizeChoices();
std::span<const Choice<Overflow>> overflowChoices();
std::span<const Choice<HexStyle>> hexStyleChoices();
std::span<const Choice<ByteOrder>> byteOrderChoices();
std::span<const Choice<SineAngles>> angleChoices();
std::span<const Choice<AngleEnd>> endChoices();
std::span<const Choice<Precision>> precisionChoices();
std::span<const Choice<Rounding>> roundingChoices();

// The value of the word; false for a word that is not one of the choices.
template <typename Value>
bool readChoice(std::span<const Choice<Value>> choices, std::string_view word, Value& value) {
    for (const Choice<Value>& c : choices) {
        if (c.word == word) {
            value = c.value;
            return true;
        }
    }
    return false;
}

template <typename Value>
std::string_view choiceWord(std::span<const Choice<Value>> choices, Value value) {
    for (const Choice<Value>& c : choices) {
        if (c.value == value)
            return c.word;
    }
    return choices.front().word;
}

// "a, b or c", for the message of a word that is none of them.
template <typename Value>
std::string choiceList(std::span<const Choice<Value>> choices) {
    std::string list;
    for (std::size_t i = 0; i < choices.size(); ++i) {
        if (i > 0)
            list += i + 1 == choices.size() ? " or " : ", ";
        list += choices[i].word;
    }
    return list;
}
