#pragma once
// Stored settings: integer, float and text values by key. A missing key (or a key holding a value
// of another kind) reads as 0, 0.0 or the empty text. A write that has returned true is on disk
// in the durable backends; a false return means the store could not take it (already logged).

#include <cstdint>
#include <string>
#include <string_view>

namespace glorvin {

class Settings {
 public:
  virtual ~Settings() = default;

  virtual int32_t GetInt(std::string_view key, int32_t fallback = 0) = 0;
  virtual float GetFloat(std::string_view key, float fallback = 0.0f) = 0;
  virtual std::string GetString(std::string_view key, std::string_view fallback = {}) = 0;

  virtual bool SetInt(std::string_view key, int32_t value) = 0;
  virtual bool SetFloat(std::string_view key, float value) = 0;
  virtual bool SetString(std::string_view key, std::string_view value) = 0;

  virtual bool HasKey(std::string_view key) = 0;
  virtual bool DeleteKey(std::string_view key) = 0;
};

}  // namespace glorvin
