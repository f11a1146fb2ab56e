#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Number reading and writing that never depends on the user's locale: "." is the decimal point.

// Whether the whole text reads as a decimal number: blanks, a sign, digits with an optional
// point, an optional exponent, blanks. "inf", "nan", hexadecimal and "," never do.
bool isNumeric(std::string_view text);

// The value of a text that isNumeric accepts, as a double: infinite when it overflows a double,
// 0 when it is too small for one.
double numericValue(std::string_view text);

// Room for any text of writeGeneralText.
inline constexpr std::size_t generalTextRoom = 32;

// A number as C's "%.<precision>G" writes it in the C locale ("1E+07", "0.5", "-0"), into a
// buffer of generalTextRoom characters; returns the end of the text. A single's seven digits
// are those of the same value as a double.
char* writeGeneralText(char* buffer, double value, int precision);

// The same text as a string, "-0" as "0".
std::string generalText(double value, int precision);

// The text of a single in fields and labels: up to 7 significant digits.
std::string plainNumberText(float value);

// The text of a double in the same places: up to 17 significant digits, which read back exactly.
std::string plainNumberText(double value);
