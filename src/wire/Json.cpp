#include "wire/Json.h"

namespace glorvin {

std::optional<Json> ParseJson(std::string_view text) {
  // The parser takes a NUL byte for the end of input and would ignore whatever follows it; JSON
  // has no place for a raw NUL anyway.
  if (text.find('\0') != std::string_view::npos) return std::nullopt;
  Json value = Json::parse(text.begin(), text.end(), nullptr, false);
  if (value.is_discarded()) return std::nullopt;
  return value;
}

std::string DumpJson(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace glorvin
