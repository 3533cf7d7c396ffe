/*
 * Checks the keys of recipe objects against lists of allowed names, skipping notes, and shortens
 * JSON values for error texts; both UnknownKey overloads end in the same scan.
 */
#include "art/RecipeJson.h"

#include <algorithm>

namespace glorvin::recipe_detail {

bool IsComment(const std::string& key) { return key == "comment" || (!key.empty() && key[0] == '_'); }

std::string UnknownKey(const nlohmann::json& obj, std::span<const char* const> allowed,
                       std::span<const char* const> alsoAllowed) {
  for (auto it = obj.begin(); it != obj.end(); ++it) {
    if (IsComment(it.key())) continue;
    auto named = [&](const char* k) { return it.key() == k; };
    if (std::none_of(allowed.begin(), allowed.end(), named) &&
        std::none_of(alsoAllowed.begin(), alsoAllowed.end(), named)) {
      return it.key();
    }
  }
  return {};
}

std::string UnknownKey(const nlohmann::json& obj, std::initializer_list<const char*> allowed) {
  return UnknownKey(obj, std::span<const char* const>(allowed.begin(), allowed.size()));
}

std::string Brief(const nlohmann::json& j) {
  std::string s = j.dump();
  // Counts bytes: a dump of 61 or more becomes its first 57 plus three dots, 60 in all.
  if (s.size() > 60) s = s.substr(0, 57) + "...";
  return s;
}

}  // namespace glorvin::recipe_detail
