#pragma once
// The settings of a build and a run: server URLs, keys, ids and texts. They come from one JSON
// file, then `GLORVIN_<KEY>` environment variables, then `--<key>` command-line flags (later
// sources win). Nested objects are addressed with dots ("sdk.app_key"); their environment and
// flag names join the parts with "_" and "-" (GLORVIN_SDK_APP_KEY, --sdk-app-key).
// Values of secret keys are never logged.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/Result.h"

namespace glorvin {

class Configuration {
 public:
  using Json = nlohmann::ordered_json;

  Configuration() : values_(Json::object()) {}

  // Far deeper than any setting ("sdk.app_key" is two levels).
  static constexpr size_t MAX_DEPTH = 32;

  // The keys that environment variables and flags can set (values may live in the file only).
  static const std::vector<std::string>& KnownKeys();
  static bool IsSecret(std::string_view key);

  // Merges a JSON object file over the current values.
  Result<void> LoadFile(const std::string& path);
  Result<void> LoadText(std::string_view jsonText);
  // Applies GLORVIN_* variables for every known key.
  void ApplyEnvironment();
  // "--account-url" -> "account_url"; nullopt for a flag that names no known key.
  static std::optional<std::string> KeyForFlag(std::string_view flag);
  static std::string EnvironmentName(std::string_view key);

  bool Has(std::string_view key) const;
  std::string Text(std::string_view key) const;  // "" when absent; numbers as their text
  int64_t Int(std::string_view key, int64_t fallback) const;
  // A switch: true, a number other than 0, or the text "1" or "true" (a flag or variable gives text).
  bool Flag(std::string_view key) const;
  void Set(std::string_view key, std::string value);
  void Set(std::string_view key, Json value);

  const Json& values() const { return values_; }

 private:
  const Json* Find(std::string_view key) const;
  Json values_;
};

}  // namespace glorvin
