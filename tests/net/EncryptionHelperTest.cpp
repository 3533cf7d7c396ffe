#include "net/EncryptionHelper.h"

#include <gtest/gtest.h>

#include <string>

namespace glorvin {
namespace {

// Key and IV are the bytes of 16-character texts; the expected texts come from `openssl enc
// -aes-128-cbc -K <hex of key> -iv <hex of iv> -base64`.
constexpr const char* KEY = "0123456789abcdef";
constexpr const char* IV = "fedcba9876543210";

TEST(EncryptionHelper, EncryptsAsOpenSslDoes) {
  struct Case {
    const char* plain;
    const char* base64;
  };
  for (const Case c : {Case{"random=1700000000000&", "QzzdX6Zszr/1gmoFQw4qgl+XeLU5D/LOTnd+3IgUTW4="},
                       Case{"", "PEks7dlUzDg/PT7pPnKEhA=="}, Case{"{\"code\":0}", "96TfHOu500FdlNLH2JHdlw=="}}) {
    auto sealed = EncryptionHelper::AESEncrypt(c.plain, KEY, IV);
    ASSERT_TRUE(sealed.Ok());
    EXPECT_EQ(*sealed, c.base64);
    auto opened = EncryptionHelper::AESDecrypt(c.base64, KEY, IV);
    ASSERT_TRUE(opened.Ok());
    EXPECT_EQ(*opened, c.plain);
  }
}

TEST(EncryptionHelper, BadInputsAreErrors) {
  EXPECT_FALSE(EncryptionHelper::AESEncrypt("x", "short", IV).Ok());
  EXPECT_FALSE(EncryptionHelper::AESEncrypt("x", KEY, "0123456789abcdef0").Ok());
  for (const char* text : {"not base64!", "QzzdX6Zszr_1gmoFQw4qgl-XeLU5D_LOTnd-3IgUTW4", "QQ==QUJD", "QUJD",
                           "QzzdX6Zszr/1gmoFQw4qgl+XeLU5D/LO"}) {
    EXPECT_FALSE(EncryptionHelper::AESDecrypt(text, KEY, IV).Ok()) << text;
  }
}

TEST(EncryptionHelper, URLSafeDropsPaddingAndSwapsTheAlphabet) {
  struct Case {
    const char* in;
    const char* out;
  };
  for (const Case c :
       {Case{"PEks7dlUzDg/PT7pPnKEhA==", "PEks7dlUzDg_PT7pPnKEhA"},
        Case{"QzzdX6Zszr/1gmoFQw4qgl+XeLU5D/LOTnd+3IgUTW4=", "QzzdX6Zszr_1gmoFQw4qgl-XeLU5D_LOTnd-3IgUTW4"},
        Case{"+/+/", "-_-_"}, Case{"", ""}}) {
    auto safe = EncryptionHelper::URLSafe(c.in);
    ASSERT_TRUE(safe.Ok()) << c.in;
    EXPECT_EQ(*safe, c.out);
  }
  EXPECT_FALSE(EncryptionHelper::URLSafe("abc").Ok());
}

}  // namespace
}  // namespace glorvin
