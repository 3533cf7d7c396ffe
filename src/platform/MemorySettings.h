#pragma once
// Stored settings kept in memory: for tests and for runs that must leave nothing behind.

#include <map>
#include <variant>

#include "platform/Settings.h"

namespace glorvin {

class MemorySettings final : public Settings {
 public:
  int32_t GetInt(std::string_view key, int32_t fallback = 0) override;
  float GetFloat(std::string_view key, float fallback = 0.0f) override;
  std::string GetString(std::string_view key, std::string_view fallback = {}) override;
  bool SetInt(std::string_view key, int32_t value) override;
  bool SetFloat(std::string_view key, float value) override;
  bool SetString(std::string_view key, std::string_view value) override;
  bool HasKey(std::string_view key) override;
  bool DeleteKey(std::string_view key) override;

  size_t Size() const { return values_.size(); }

 private:
  using Value = std::variant<int32_t, float, std::string>;
  std::map<std::string, Value, std::less<>> values_;
};

}  // namespace glorvin
