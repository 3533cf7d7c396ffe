#pragma once
// Checks for the data files that are compiled into the game.

#include <string>
#include <string_view>
#include <vector>

#include "wire/Json.h"

namespace glorvin::test {

// The text of a file of the source tree ("assets/..."); empty when it cannot be read.
std::string ReadSourceFile(std::string_view relative);

// The members of `given` that `known` lacks, as paths ("cards[3].card_prob"). The record reader
// skips unknown members without a word, so a name misspelt in a data file shows only here: pass
// the file's JSON and the record it was read into, written back.
std::vector<std::string> UnknownMembers(const Json& given, const Json& known);

}  // namespace glorvin::test
