#pragma once
// Small JSON helpers shared by the recipe loader and the interpreter.

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <span>
#include <string>

namespace glorvin::recipe_detail {

// "comment" and keys starting with '_' are notes for whoever edits the recipes.
bool IsComment(const std::string& key);

// The first key of `obj` (notes aside) that is in neither list; empty when there is none. Keys
// an object may hold are listed, so that a typo is reported rather than ignored.
std::string UnknownKey(const nlohmann::json& obj, std::span<const char* const> allowed,
                       std::span<const char* const> alsoAllowed = {});
std::string UnknownKey(const nlohmann::json& obj, std::initializer_list<const char*> allowed);

// A value as text for an error message, cut short.
std::string Brief(const nlohmann::json& j);

}  // namespace glorvin::recipe_detail
