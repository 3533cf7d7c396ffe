#include "platform/MemorySettings.h"

namespace glorvin {

int32_t MemorySettings::GetInt(std::string_view key, int32_t fallback) {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (auto* v = std::get_if<int32_t>(&it->second)) return *v;
  return fallback;
}

float MemorySettings::GetFloat(std::string_view key, float fallback) {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (auto* v = std::get_if<float>(&it->second)) return *v;
  return fallback;
}

std::string MemorySettings::GetString(std::string_view key, std::string_view fallback) {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(fallback);
  if (auto* v = std::get_if<std::string>(&it->second)) return *v;
  return std::string(fallback);
}

bool MemorySettings::SetInt(std::string_view key, int32_t value) {
  values_.insert_or_assign(std::string(key), value);
  return true;
}

bool MemorySettings::SetFloat(std::string_view key, float value) {
  values_.insert_or_assign(std::string(key), value);
  return true;
}

bool MemorySettings::SetString(std::string_view key, std::string_view value) {
  values_.insert_or_assign(std::string(key), std::string(value));
  return true;
}

bool MemorySettings::HasKey(std::string_view key) { return values_.find(key) != values_.end(); }

bool MemorySettings::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
  return true;
}

}  // namespace glorvin
