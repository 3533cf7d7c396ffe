#include "server/config/ServerKeys.h"

#include <fstream>
#include <sstream>

#include "wire/Json.h"

namespace glorvin::server {
namespace {

struct KeyName {
  const char* key;
  const char* environment;
  std::string ServerKeys::*member;
};

constexpr KeyName KEY_NAMES[] = {
    {"aes_key", "GLORVIN_AES_KEY", &ServerKeys::aesKey},
    {"aes_iv", "GLORVIN_AES_IV", &ServerKeys::aesIv},
    {"asset_key", "GLORVIN_ASSET_KEY", &ServerKeys::assetKey},
    {"ab_test_key", "GLORVIN_AB_TEST_KEY", &ServerKeys::abTestKey},
    {"ab_test_secret", "GLORVIN_AB_TEST_SECRET", &ServerKeys::abTestSecret},
};

}  // namespace

Result<void> ServerKeys::Validate() const {
  if (aesKey.size() != 16) return MakeError("aes_key must be 16 characters");
  if (aesIv.size() != 16) return MakeError("aes_iv must be 16 characters");
  if (assetKey.empty()) return MakeError("asset_key is missing");
  if (abTestKey.empty() || abTestSecret.empty()) return MakeError("ab_test_key and ab_test_secret are missing");
  return {};
}

Result<ServerKeys> ServerKeys::Load(const std::string& configPath,
                                    const std::function<const char*(const char*)>& environment,
                                    const std::map<std::string, std::string>& flags) {
  ServerKeys keys;
  if (!configPath.empty()) {
    std::ifstream in(configPath, std::ios::binary);
    if (!in) return MakeError("cannot read configuration file " + configPath);
    std::stringstream text;
    text << in.rdbuf();
    std::optional<Json> json = ParseJson(text.str());
    if (!json || !json->is_object()) return MakeError("configuration file " + configPath + " is not a JSON object");
    for (const KeyName& name : KEY_NAMES) {
      auto found = json->find(name.key);
      if (found == json->end()) continue;
      if (!found->is_string()) return MakeError(std::string(name.key) + " in " + configPath + " is not a text");
      keys.*name.member = found->get<std::string>();
    }
  }
  for (const KeyName& name : KEY_NAMES) {
    if (!environment) break;
    if (const char* value = environment(name.environment)) keys.*name.member = value;
  }
  for (const KeyName& name : KEY_NAMES) {
    if (auto found = flags.find(name.key); found != flags.end()) keys.*name.member = found->second;
  }
  if (Result<void> valid = keys.Validate(); !valid) return Error{valid.ErrorText()};
  return keys;
}

}  // namespace glorvin::server
