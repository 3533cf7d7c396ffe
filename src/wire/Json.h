#pragma once
// JSON values with their member order kept, parsed and written without exceptions.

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

// Compact text; bytes that are not valid UTF-8 inside texts are replaced by U+FFFD.
std::string DumpJson(const Json& value);

}  // namespace glorvin
