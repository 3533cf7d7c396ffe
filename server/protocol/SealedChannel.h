#pragma once
// The sealed envelope of the account and game servers: AES-128-CBC under the shared key and IV,
// carried as standard Base64 (bodies, replies) or URL-safe Base64 (the "cdata" of GET requests),
// with the MD5 of the plain text in the "sign" header. A clean decrypt proves little, so the
// sign is what shows the request was sealed with our key.

#include <string>
#include <string_view>

#include "base/Result.h"

namespace glorvin::server {

class SealedChannel {
 public:
  SealedChannel(std::string key, std::string iv);

  Result<std::string> OpenBody(std::string_view base64) const;
  Result<std::string> OpenQuery(std::string_view urlSafeBase64) const;
  std::string Seal(std::string_view plain) const;
  // The same text sealed under a key that is not ours (a fault for tests).
  std::string SealWithWrongKey(std::string_view plain) const;

  // Lower- or upper-case hex, compared in constant time.
  static bool SignMatches(std::string_view plain, std::string_view sign);

 private:
  std::string key_;
  std::string iv_;
};

}  // namespace glorvin::server
