#pragma once
// JSON values with their member order kept, parsed and written without exceptions.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "base/Result.h"

namespace glorvin {

using Json = nlohmann::ordered_json;

// nullopt for anything that is not one complete JSON value (trailing garbage included).
std::optional<Json> ParseJson(std::string_view text);
// The same, with what is wrong where: "not JSON: line 3, column 14: unexpected ','; expected ..."
// (lines and columns count from 1, columns in bytes).
Result<Json> ReadJson(std::string_view text);

// How much of a document a parse takes on: objects keep their member order by a linear search
// per member, so a text of many members in one object costs time in the square of their count,
// and deep nesting costs stack in whatever walks the value later. 0 leaves a measure unbounded.
struct JsonLimits {
  size_t maxDepth = 0;    // nested objects and arrays
  size_t maxMembers = 0;  // members of any one object
  size_t maxValues = 0;   // values of the whole document, members and elements included
};

struct JsonParse {
  std::optional<Json> value;
  std::string error;  // why there is no value: not JSON, or the limit passed
  // Values the parse looked at before it ended: past a limit, never more than one beyond it.
  size_t valuesRead = 0;
};

// Checks the text against the limits as it reads (stopping at the first value past one) and
// builds the value only for a text within them.
JsonParse ParseJson(std::string_view text, const JsonLimits& limits);

// Compact text; bytes that are not valid UTF-8 inside texts are replaced by U+FFFD.
std::string DumpJson(const Json& value);

}  // namespace glorvin
