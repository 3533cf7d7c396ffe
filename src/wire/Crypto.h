#pragma once
// Digest, Base64 and AES over raw bytes, through OpenSSL EVP. Shared by the client and the local
// server, so it depends on nothing but the standard library, OpenSSL and platform/Result.h.

#include <optional>
#include <string>
#include <string_view>

#include "base/Result.h"

namespace glorvin {

// MD5 of the bytes as 32 lower-case hex digits; the empty input has its real digest too.
std::string Md5Hex(std::string_view bytes);

// Standard alphabet, "=" padding, no line breaks.
std::string Base64Encode(std::string_view bytes);
// Strict: only the standard alphabet, a length divisible by 4, at most two "=" and only at the
// end. Anything else is nullopt.
std::optional<std::string> Base64Decode(std::string_view text);

// URL-safe alphabet ("-" and "_"), padding stripped.
std::string Base64UrlEncode(std::string_view bytes);
// URL-safe alphabet, with or without the trailing padding.
std::optional<std::string> Base64UrlDecode(std::string_view text);

// AES-128-CBC with PKCS#7 padding. The key and the IV must be exactly 16 bytes each.
Result<std::string> Aes128CbcEncrypt(std::string_view plain, std::string_view key16, std::string_view iv16);
// A ciphertext that is not a whole number of blocks, or whose padding is wrong, is an Error.
// A clean decrypt does not prove the key was right (random bytes pass the padding check about
// once in 256 tries): callers check a sign over the plain text.
Result<std::string> Aes128CbcDecrypt(std::string_view cipher, std::string_view key16, std::string_view iv16);

}  // namespace glorvin
