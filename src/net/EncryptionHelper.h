#pragma once
// The AES and Base64 helpers both encrypted channels share. Key and IV are the 16 bytes of their
// texts; the ciphertext travels as standard Base64, or URL-safe without padding in a query.

#include <string>
#include <string_view>

#include "base/Result.h"

namespace glorvin {

class EncryptionHelper {
 public:
  // AES-128-CBC with PKCS#7 over the bytes of `text`, as standard Base64. An Error only for a
  // key or IV that is not 16 bytes.
  static Result<std::string> AESEncrypt(std::string_view text, std::string_view password, std::string_view iv);
  // The reverse; an Error for a text that is not standard Base64 or does not decrypt.
  static Result<std::string> AESDecrypt(std::string_view base64, std::string_view password, std::string_view iv);
  // Re-encodes a standard Base64 text with the URL-safe alphabet and no trailing "=".
  static Result<std::string> URLSafe(std::string_view base64);
};

}  // namespace glorvin
