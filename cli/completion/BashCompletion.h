#pragma once

#include <span>
#include <string>

#include "cli/Command.h"
#include "engine/Result.h"

// The bash completion script of tarvenna-table for these options: after an option with words,
// those words (without a space after a word that ends in a colon, as "sine:" does); after one
// whose value is a FILE, file names; after any other value nothing; elsewhere the options. Fails
// on a name or word the shell would split or expand.
Result bashCompletion(std::span<const OptionWords> options, std::string& script);
