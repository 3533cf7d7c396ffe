#pragma once
// The shared secrets: the AES key and IV of both sealed channels, the balance key of `secret`,
// and the strategy gateway's basic-authorization pair. They are read under the client's own
// configuration names, so one configuration file serves both ends. Never logged.

#include <functional>
#include <map>
#include <string>

#include "base/Result.h"

namespace glorvin::server {

struct ServerKeys {
  std::string aesKey;  // 16 characters
  std::string aesIv;   // 16 characters
  std::string assetKey;
  std::string abTestKey;
  std::string abTestSecret;

  Result<void> Validate() const;

  // From the JSON object in `configPath` (may be empty: no file), then the GLORVIN_AES_KEY, ...
  // variables read through `environment`, then `flags` ("aes_key" -> value); later sources win.
  static Result<ServerKeys> Load(const std::string& configPath,
                                 const std::function<const char*(const char*)>& environment,
                                 const std::map<std::string, std::string>& flags);
};

}  // namespace glorvin::server
