#include "net/EncryptionHelper.h"

#include "wire/Crypto.h"

namespace glorvin {

Result<std::string> EncryptionHelper::AESEncrypt(std::string_view text, std::string_view password,
                                                 std::string_view iv) {
  Result<std::string> cipher = Aes128CbcEncrypt(text, password, iv);
  if (!cipher) return MakeError("encryption failed: " + cipher.ErrorText());
  return Base64Encode(*cipher);
}

Result<std::string> EncryptionHelper::AESDecrypt(std::string_view base64, std::string_view password,
                                                 std::string_view iv) {
  std::optional<std::string> cipher = Base64Decode(base64);
  if (!cipher) return MakeError("not Base64");
  Result<std::string> plain = Aes128CbcDecrypt(*cipher, password, iv);
  if (!plain) return MakeError("does not decrypt: " + plain.ErrorText());
  return plain;
}

Result<std::string> EncryptionHelper::URLSafe(std::string_view base64) {
  std::optional<std::string> bytes = Base64Decode(base64);
  if (!bytes) return MakeError("not Base64");
  return Base64UrlEncode(*bytes);
}

}  // namespace glorvin
