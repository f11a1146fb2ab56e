#pragma once

// Our own names in muParser, and its refusals made our messages.

#include <muParser.h>

#include <string>

// pi and e, round (halves away from zero), floor, ceil, trunc, clamp, tri, saw, square, mod and
// xor, and the operators %, <<, >>, & and |.
void defineOwnNames(mu::Parser& parser);

// The first operand an operator of whole numbers refused on this thread since the last call
// ("2.5 & 1: & takes whole numbers of 64 bits"), or empty; taking it clears it.
std::string takeOperandFault();

// The parser's refusal as one line of ours: a name it does not know with the known names
// closest to it, or the library's message with its position.
std::string reasonOf(const mu::ParserError& error, const mu::Parser& parser);
