#include "server/protocol/SealedChannel.h"

#include "wire/Crypto.h"

namespace glorvin::server {
namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

SealedChannel::SealedChannel(std::string key, std::string iv) : key_(std::move(key)), iv_(std::move(iv)) {}

Result<std::string> SealedChannel::OpenBody(std::string_view base64) const {
  std::optional<std::string> cipher = Base64Decode(base64);
  if (!cipher) return MakeError("the body is not Base64");
  Result<std::string> plain = Aes128CbcDecrypt(*cipher, key_, iv_);
  if (!plain) return MakeError("the body does not decrypt");
  return plain;
}

Result<std::string> SealedChannel::OpenQuery(std::string_view urlSafeBase64) const {
  std::optional<std::string> cipher = Base64UrlDecode(urlSafeBase64);
  if (!cipher) return MakeError("cdata is not URL-safe Base64");
  Result<std::string> plain = Aes128CbcDecrypt(*cipher, key_, iv_);
  if (!plain) return MakeError("cdata does not decrypt");
  return plain;
}

std::string SealedChannel::Seal(std::string_view plain) const {
  Result<std::string> cipher = Aes128CbcEncrypt(plain, key_, iv_);
  // The key and IV were checked to be 16 bytes at start, so this cannot fail.
  return cipher ? Base64Encode(*cipher) : std::string();
}

std::string SealedChannel::SealWithWrongKey(std::string_view plain) const {
  std::string wrong = key_;
  for (char& c : wrong) c = static_cast<char>(c ^ 0x01);
  Result<std::string> cipher = Aes128CbcEncrypt(plain, wrong, iv_);
  return cipher ? Base64Encode(*cipher) : std::string();
}

bool SealedChannel::SignMatches(std::string_view plain, std::string_view sign) {
  const std::string expected = Md5Hex(plain);
  if (sign.size() != expected.size()) return false;
  unsigned char difference = 0;
  for (size_t i = 0; i < expected.size(); ++i) {
    difference |= static_cast<unsigned char>(Lower(sign[i]) ^ expected[i]);
  }
  return difference == 0;
}

}  // namespace glorvin::server
