/*
 * Turns raw bytes into MD5 hex, standard or URL-safe Base64, and AES-128-CBC text and back, using
 * OpenSSL. The URL-safe functions convert to and from the standard alphabet, so both decoders end
 * in DecodeChecked, which relies on its caller having checked the text first. Both AES directions
 * run through RunAes. OpenSSL keeps its errors in a per-thread queue, so the AES and MD5 failure
 * paths empty it through OpenSslReason before returning.
 */
#include "wire/Crypto.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <array>
#include <climits>
#include <memory>

namespace glorvin {
namespace {

// Algorithms are fetched once per process; fetching per call costs a provider look-up each time.
const EVP_MD* Md5Algorithm() {
  // The static is initialised once, even with several threads calling. A failed fetch is kept as
  // null for the rest of the process, so callers test the pointer.
  static const std::unique_ptr<EVP_MD, decltype(&EVP_MD_free)> md(EVP_MD_fetch(nullptr, "MD5", nullptr), &EVP_MD_free);
  return md.get();
}

const EVP_CIPHER* Aes128CbcAlgorithm() {
  static const std::unique_ptr<EVP_CIPHER, decltype(&EVP_CIPHER_free)> cipher(
      EVP_CIPHER_fetch(nullptr, "AES-128-CBC", nullptr), &EVP_CIPHER_free);
  return cipher.get();
}

// An empty view may hold a null pointer. It is replaced by the address of a static byte, so
// OpenSSL gets a real address together with the length 0.
const unsigned char* Bytes(std::string_view text) {
  static const unsigned char NONE = 0;
  return text.empty() ? &NONE : reinterpret_cast<const unsigned char*>(text.data());
}

unsigned char* Bytes(std::string& text) { return reinterpret_cast<unsigned char*>(text.data()); }

// The two alphabets differ only in the characters for 62 and 63.
enum class Alphabet { Standard, UrlSafe };

// 0..63 for a letter of the alphabet, -1 otherwise ("=" included).
int Base64Value(char c, Alphabet alphabet) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (alphabet == Alphabet::Standard) {
    if (c == '+') return 62;
    if (c == '/') return 63;
  } else {
    if (c == '-') return 62;
    if (c == '_') return 63;
  }
  return -1;
}

// Multiples of 3 input bytes and 4 output characters, so chunks join without padding between them.
constexpr size_t ENCODE_CHUNK = 3 * 1024 * 1024;
constexpr size_t DECODE_CHUNK = 4 * 1024 * 1024;

// `text` has already been checked: standard alphabet, length divisible by 4, padding only at the end.
std::optional<std::string> DecodeChecked(std::string_view text) {
  size_t padding = 0;
  if (!text.empty() && text.back() == '=') ++padding;
  if (text.size() >= 2 && text[text.size() - 2] == '=') ++padding;
  // Every 4 characters give 3 bytes, and the padding is cut off at the end. "TQ==" yields 3 bytes,
  // less 2 for padding, which leaves the single byte "M".
  std::string out(text.size() / 4 * 3, '\0');
  size_t written = 0;
  for (size_t at = 0; at < text.size(); at += DECODE_CHUNK) {
    std::string_view chunk = text.substr(at, DECODE_CHUNK);
    int n = EVP_DecodeBlock(Bytes(out) + written, Bytes(chunk), static_cast<int>(chunk.size()));
    if (n < 0) return std::nullopt;
    written += static_cast<size_t>(n);
  }
  // EVP_DecodeBlock writes 3 bytes for every 4 characters, padding included.
  out.resize(written - padding);
  return out;
}

// The count stops at three "=", enough to reject the text. An "=" further forward fails the
// alphabet check, because Base64Value returns -1 for it.
bool IsStrictBase64(std::string_view text) {
  if (text.size() % 4 != 0) return false;
  size_t padding = 0;
  while (padding < text.size() && padding < 3 && text[text.size() - 1 - padding] == '=') ++padding;
  if (padding > 2) return false;
  for (size_t i = 0; i + padding < text.size(); ++i) {
    if (Base64Value(text[i], Alphabet::Standard) < 0) return false;
  }
  return true;
}

// Takes the oldest queued error and drops the rest, so that a later failure does not report a
// stale reason. The text is empty when nothing was queued.
std::string OpenSslReason() {
  unsigned long code = ERR_get_error();
  std::string reason;
  if (code != 0) {
    std::array<char, 256> buffer{};
    ERR_error_string_n(code, buffer.data(), buffer.size());
    reason = buffer.data();
  }
  ERR_clear_error();
  return reason;
}

Result<std::string> RunAes(bool encrypt, std::string_view in, std::string_view key16, std::string_view iv16) {
  constexpr size_t BLOCK = 16;
  if (key16.size() != BLOCK) return MakeError("AES key must be 16 bytes, got " + std::to_string(key16.size()));
  if (iv16.size() != BLOCK) return MakeError("AES IV must be 16 bytes, got " + std::to_string(iv16.size()));
  // OpenSSL takes lengths as int. Leaving two blocks spare keeps both the input length and the
  // padded output length within its range.
  if (in.size() > static_cast<size_t>(INT_MAX) - 2 * BLOCK) return MakeError("AES input too large");
  const EVP_CIPHER* cipher = Aes128CbcAlgorithm();
  if (cipher == nullptr) return MakeError("AES-128-CBC unavailable: " + OpenSslReason());

  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  if (!ctx || EVP_CipherInit_ex2(ctx.get(), cipher, Bytes(key16), Bytes(iv16), encrypt ? 1 : 0, nullptr) != 1) {
    return MakeError("AES set-up failed: " + OpenSslReason());
  }
  // Padding always adds bytes on encrypt (a whole block for aligned input).
  std::string out(in.size() + BLOCK, '\0');
  int updated = 0;
  // Update may hold back a block until the final call. Encrypting 20 bytes gives 16 here and 16 at
  // the end; decrypting those 32 gives 16 here and 4 at the end.
  if (EVP_CipherUpdate(ctx.get(), Bytes(out), &updated, Bytes(in), static_cast<int>(in.size())) != 1) {
    return MakeError("AES update failed: " + OpenSslReason());
  }
  int finished = 0;
  if (EVP_CipherFinal_ex(ctx.get(), Bytes(out) + updated, &finished) != 1) {
    // Called only to empty the error queue; the message returned is a fixed text.
    OpenSslReason();
    return MakeError(encrypt ? "AES encrypt failed" : "AES decrypt failed: bad padding or length");
  }
  out.resize(static_cast<size_t>(updated) + static_cast<size_t>(finished));
  return out;
}

}  // namespace

std::string Md5Hex(std::string_view bytes) {
  constexpr char HEX[] = "0123456789abcdef";
  const EVP_MD* md = Md5Algorithm();
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int size = 0;
  // A failure returns an empty string, which cannot be mistaken for a digest, since a real one has
  // 32 characters.
  if (md == nullptr || EVP_Digest(Bytes(bytes), bytes.size(), digest.data(), &size, md, nullptr) != 1) {
    OpenSslReason();
    return {};
  }
  std::string hex(size * 2, '0');
  for (unsigned int i = 0; i < size; ++i) {
    // The high half of the byte comes first: 0x3f becomes "3" and then "f".
    hex[2 * i] = HEX[digest[i] >> 4];
    hex[2 * i + 1] = HEX[digest[i] & 0x0f];
  }
  return hex;
}

std::string Base64Encode(std::string_view bytes) {
  std::string out((bytes.size() + 2) / 3 * 4, '\0');
  size_t written = 0;
  for (size_t at = 0; at < bytes.size(); at += ENCODE_CHUNK) {
    std::string_view chunk = bytes.substr(at, ENCODE_CHUNK);
    // EVP_EncodeBlock also writes a NUL after its output. The next chunk overwrites it, and after
    // the last chunk it lands on the string's own terminator.
    written += static_cast<size_t>(EVP_EncodeBlock(Bytes(out) + written, Bytes(chunk), static_cast<int>(chunk.size())));
  }
  out.resize(written);
  return out;
}

std::optional<std::string> Base64Decode(std::string_view text) {
  // This check has to come first: DecodeChecked sizes its buffer and counts padding on the
  // assumption that the text is well formed.
  if (!IsStrictBase64(text)) return std::nullopt;
  return DecodeChecked(text);
}

// The bytes FB FF encode to "+/8=" in the standard alphabet and come out as "-_8".
std::string Base64UrlEncode(std::string_view bytes) {
  std::string text = Base64Encode(bytes);
  while (!text.empty() && text.back() == '=') text.pop_back();
  for (char& c : text) {
    if (c == '+')
      c = '-';
    else if (c == '/')
      c = '_';
  }
  return text;
}

std::optional<std::string> Base64UrlDecode(std::string_view text) {
  size_t padding = 0;
  while (padding < text.size() && text[text.size() - 1 - padding] == '=') ++padding;
  std::string_view body = text.substr(0, text.size() - padding);
  // Padding, when present, must be exactly what completes the last group.
  size_t missing = (4 - body.size() % 4) % 4;
  // One character left over carries only 6 bits, too few for a byte, so no padding could complete
  // it.
  if (body.size() % 4 == 1 || (padding != 0 && padding != missing)) return std::nullopt;
  std::string standard;
  standard.reserve(body.size() + missing);
  for (char c : body) {
    int value = Base64Value(c, Alphabet::UrlSafe);
    if (value < 0) return std::nullopt;
    // Only 62 and 63 need translating. "+" and "/" in the input were already refused, as they are
    // not URL-safe letters.
    standard.push_back(value == 62 ? '+' : value == 63 ? '/' : c);
  }
  standard.append(missing, '=');
  // The body is now in the standard alphabet and padded to a multiple of 4, which is what
  // DecodeChecked requires.
  return DecodeChecked(standard);
}

Result<std::string> Aes128CbcEncrypt(std::string_view plain, std::string_view key16, std::string_view iv16) {
  return RunAes(true, plain, key16, iv16);
}

Result<std::string> Aes128CbcDecrypt(std::string_view cipher, std::string_view key16, std::string_view iv16) {
  return RunAes(false, cipher, key16, iv16);
}

}  // namespace glorvin
