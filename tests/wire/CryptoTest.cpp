/*
 * Checks MD5 digests, Base64 in standard and URL-safe form, and AES-128-CBC with PKCS#7 padding.
 * Fixed tables pin known answers, and round trips then sweep input lengths across the 3-byte
 * groups and 16-byte blocks where padding changes. The cipher tables hold their ciphertexts as
 * Base64, so those tests lean on the Base64 functions as well. Bad input comes back as a value: an
 * empty optional from the decoders, a Result that is not Ok from the cipher.
 */
#include "wire/Crypto.h"

#include <gtest/gtest.h>

#include <string>

namespace glorvin {
namespace {

using namespace std::string_literals;

// Reads two digits at a time, so "2b7e" gives the bytes 0x2b and 0x7e. An odd last digit is
// dropped, and std::stoi throws when a pair holds no hex number at all.
std::string FromHex(std::string_view hex) {
  std::string bytes;
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  return bytes;
}

// A repeatable pattern: 11, 48, 85, 122, 159 and so on. As 37 is odd, the first 256 bytes are all
// different, and values above 127 turn up from the fifth byte on.
std::string AllBytes(size_t count) {
  std::string bytes;
  for (size_t i = 0; i < count; ++i) bytes.push_back(static_cast<char>((i * 37 + 11) & 0xff));
  return bytes;
}

// The same ASCII-hex form the servers' key and IV have.
const std::string KEY = "0123456789abcdef";
// The sixteen characters themselves are the sixteen bytes AES-128 needs; they are not decoded from
// hex, which would leave eight.
const std::string IV = "fedcba9876543210";

// The 80-character input runs past MD5's 64-byte block, so it checks that state carries from one
// block to the next. The last row has the form ToQueryText gives a request that holds just random.
TEST(Md5Hex, MatchesKnownDigests) {
  struct Case {
    std::string input;
    std::string digest;
  } cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
      {"\0"s, "93b885adfe0da089cdf634904fd59f71"},  // an embedded NUL is a byte like any other
      {"random=1700000000000&", "ef608a68da3ef4715f99bbd48c098150"},
  };
  for (const auto& c : cases) EXPECT_EQ(Md5Hex(c.input), c.digest) << c.input;
}

// One byte left over after the groups of three gives two letters and "==", two give three letters
// and "=". The bytes fb ff split into the six-bit values 62, 63 and 60, hence "+/8=", or "-_8" in
// the URL-safe alphabet, which also drops the padding.
TEST(Base64, EncodesAndDecodesKnownTexts) {
  struct Case {
    std::string bytes;
    std::string standard;
    std::string urlSafe;
  } cases[] = {
      {"", "", ""},
      {"f", "Zg==", "Zg"},
      {"fo", "Zm8=", "Zm8"},
      {"foo", "Zm9v", "Zm9v"},
      {"foob", "Zm9vYg==", "Zm9vYg"},
      {"fooba", "Zm9vYmE=", "Zm9vYmE"},
      {"foobar", "Zm9vYmFy", "Zm9vYmFy"},
      {"\xfb\xff", "+/8=", "-_8"},
      {"\xfb\xef\xbe", "++++", "----"},
      {"\xff\xff\xff", "////", "____"},
      {"\0\0"s, "AAA=", "AAA"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Base64Encode(c.bytes), c.standard);
    EXPECT_EQ(Base64UrlEncode(c.bytes), c.urlSafe);
    EXPECT_EQ(Base64Decode(c.standard), c.bytes) << c.standard;
    EXPECT_EQ(Base64UrlDecode(c.urlSafe), c.bytes) << c.urlSafe;
  }
}

TEST(Base64, RoundTripsEveryLengthAroundGroupBoundaries) {
  for (size_t length = 0; length <= 70; ++length) {
    std::string bytes = AllBytes(length);
    std::string text = Base64Encode(bytes);
    EXPECT_EQ(text.size() % 4, 0u);
    // OpenSSL's streaming encoder ends a line after 64 letters, that is 48 bytes, so the lengths
    // from there up to 70 would show a line break.
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_EQ(Base64Decode(text), bytes) << length;
    EXPECT_EQ(Base64UrlDecode(Base64UrlEncode(bytes)), bytes) << length;
  }
}

// Several rows have a length divisible by 4, so a length check alone does not catch them. The last
// one needs the s suffix: as a plain literal it would end at the NUL and be the valid "Zm9v".
TEST(Base64, StrictDecodeRejectsMalformedTexts) {
  const std::string rejected[] = {
      "Zg=",         // length not divisible by 4
      "Zg",          // padding missing
      "Z===",        // three "="
      "====",        //
      "QQ==QUJD",    // "=" in the middle, which EVP_DecodeBlock alone would accept
      "Zg==Zg==",    //
      "Zm=v",        //
      "Zm9-",        // URL-safe letters are not standard
      "Zm9_",        //
      "Zm9v\n",      // no line breaks or spaces
      " Zm9v",       //
      "Zm 9v",       //
      "Zm9v!!!!",    //
      "Zm9v\0AAA"s,  // an embedded NUL
  };
  for (const auto& text : rejected) EXPECT_EQ(Base64Decode(text), std::nullopt) << text;
}

// Padding may be left out, but when present it must fill the group exactly: two letters take "==",
// three take "=".
TEST(Base64, UrlDecodeTakesPaddingOrNoneButNothingElse) {
  struct Case {
    std::string text;
    std::optional<std::string> bytes;
  } cases[] = {
      {"Zg", "f"},
      {"Zg==", "f"},
      {"Zm8", "fo"},
      {"Zm8=", "fo"},
      {"-_8", "\xfb\xff"},
      {"-_8=", "\xfb\xff"},
      {"Z", std::nullopt},      // a lone letter cannot be a whole byte
      {"Zg=", std::nullopt},    // partial padding
      {"Zm8==", std::nullopt},  // too much padding
      {"Zg=g", std::nullopt},
      {"+/8", std::nullopt},  // standard letters are not URL-safe
      {"Zm 8", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(Base64UrlDecode(c.text), c.bytes) << c.text;
}

TEST(Aes128Cbc, MatchesKnownCiphertexts) {
  struct Case {
    std::string plain;
    std::string base64;
  } cases[] = {
      {"", "PEks7dlUzDg/PT7pPnKEhA=="},  // a whole block of padding
      {"hello", "e+3OsGVfOJQQaXifNkYgkQ=="},
      {"0123456789abcdef", "ZXXPazdHnZIVM3/5dn/nhmZz5w1+C/F0mAGe4bx7lF8="},
      {R"({"code":0,"msg":"ok"})", "DAsnVmIvr4imJyJdZe06T9eLT8UktgY+pKhv2orDOec="},
  };
  for (const auto& c : cases) {
    Result<std::string> cipher = Aes128CbcEncrypt(c.plain, KEY, IV);
    // ASSERT leaves the test on failure, so the Result is not dereferenced without a value.
    ASSERT_TRUE(cipher.Ok()) << cipher.ErrorText();
    EXPECT_EQ(Base64Encode(*cipher), c.base64) << c.plain;
    // Decrypts the table's text, not the cipher made above, so each direction is held to the known
    // answer by itself.
    Result<std::string> plain = Aes128CbcDecrypt(*Base64Decode(c.base64), KEY, IV);
    ASSERT_TRUE(plain.Ok()) << plain.ErrorText();
    EXPECT_EQ(*plain, c.plain);
  }
}

TEST(Aes128Cbc, FirstBlockMatchesTheNistVector) {
  // SP 800-38A F.2.1; the second block is the padding PKCS#7 adds to aligned input.
  Result<std::string> cipher =
      Aes128CbcEncrypt(FromHex("6bc1bee22e409f96e93d7e117393172a"), FromHex("2b7e151628aed2a6abf7158809cf4f3c"),
                       FromHex("000102030405060708090a0b0c0d0e0f"));
  ASSERT_TRUE(cipher.Ok());
  ASSERT_EQ(cipher->size(), 32u);
  // CBC chains forward only, so the padding block that follows cannot change this one.
  EXPECT_EQ(cipher->substr(0, 16), FromHex("7649abac8119b246cee98e9b12e9197d"));
}

TEST(Aes128Cbc, RoundTripsRawBytesOfEveryLengthAroundBlocks) {
  for (size_t length = 0; length <= 49; ++length) {
    std::string plain = AllBytes(length);
    Result<std::string> cipher = Aes128CbcEncrypt(plain, KEY, IV);
    ASSERT_TRUE(cipher.Ok());
    // Padding adds 1 to 16 bytes: 15 bytes give 16, 16 give 32 and 49 give 64.
    EXPECT_EQ(cipher->size(), (length / 16 + 1) * 16) << length;
    Result<std::string> back = Aes128CbcDecrypt(*cipher, KEY, IV);
    ASSERT_TRUE(back.Ok()) << length << ": " << back.ErrorText();
    EXPECT_EQ(*back, plain);
  }
}

TEST(Aes128Cbc, BadKeysIvsAndCiphertextsAreErrors) {
  std::string good = *Aes128CbcEncrypt("hello", KEY, IV);
  // The IV's last byte lands on the padding byte (0x0b) of a one-block message, so flipping it
  // yields a known bad padding.
  auto ivEndingWith = [](char flip) {
    std::string iv = IV;
    // CBC XORs the IV into the decrypted first block, so a bit flipped here flips the same bit of
    // the plaintext. "hello" is padded with eleven bytes of 0x0b: flip 0x0b turns the last into 0,
    // 0x0b ^ 0x11 into 17, and 0x0b ^ 0x02 into 2, whose neighbour is still 0x0b.
    iv.back() = static_cast<char>(iv.back() ^ flip);
    return iv;
  };
  struct Case {
    const char* name;
    bool encrypt;
    std::string input, key, iv;
  } cases[] = {
      {"empty key", true, "hello", "", IV},
      {"short key", true, "hello", KEY.substr(0, 15), IV},
      {"long key", true, "hello", KEY + "0", IV},
      {"short iv", true, "hello", KEY, IV.substr(0, 15)},
      {"long iv", false, good, KEY, IV + "0"},
      {"short key on decrypt", false, good, KEY.substr(0, 8), IV},
      {"empty ciphertext", false, "", KEY, IV},
      {"partial block", false, good.substr(0, 15), KEY, IV},
      {"block and a half", false, good + good.substr(0, 8), KEY, IV},
      {"padding byte 0", false, good, KEY, ivEndingWith(0x0b)},
      {"padding byte 17", false, good, KEY, ivEndingWith(0x0b ^ 0x11)},
      {"padding 2 over a 0x0b", false, good, KEY, ivEndingWith(0x0b ^ 0x02)},
  };
  for (const auto& c : cases) {
    Result<std::string> result =
        c.encrypt ? Aes128CbcEncrypt(c.input, c.key, c.iv) : Aes128CbcDecrypt(c.input, c.key, c.iv);
    EXPECT_FALSE(result.Ok()) << c.name;
  }
  // A failure leaves nothing behind that spoils the next call.
  Result<std::string> again = Aes128CbcDecrypt(good, KEY, IV);
  ASSERT_TRUE(again.Ok());
  EXPECT_EQ(*again, "hello");
}

}  // namespace
}  // namespace glorvin
