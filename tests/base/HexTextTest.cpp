/*
 * Checks the parsing of single hexadecimal digits and of colour texts against fixed tables. A
 * digit gives its value or -1; a colour text gives four channels between 0 and 1, or no value at
 * all.
 */
#include "base/HexText.h"

#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>

namespace glorvin {
namespace {

TEST(HexText, DigitsOfEitherCaseAndNothingElse) {
  const std::string digits = "0123456789abcdef";
  for (size_t i = 0; i < digits.size(); ++i) {
    EXPECT_EQ(HexDigit(digits[i]), static_cast<int>(i)) << digits[i];
    EXPECT_EQ(HexDigit(static_cast<char>(std::toupper(digits[i]))), static_cast<int>(i)) << digits[i];
  }
  // These include the ASCII neighbours of the digit ranges: '/' and ':' around 0-9, '@' and 'G'
  // around A-F, '`' and 'g' around a-f.
  for (char c : {'g', 'G', '/', ':', '@', '`', ' ', '\0', '\xff'}) EXPECT_EQ(HexDigit(c), -1) << static_cast<int>(c);
}

TEST(HexText, ColoursOfOneOrTwoDigitsAChannel) {
  struct Case {
    const char* digits;
    Color want;
  };
  // One digit counts in fifteenths and a pair in 255ths, so "8" gives 8/15 but "80" gives 128/255.
  // Without alpha digits, alpha is 1.
  const Case cases[] = {
      {"fff", {1, 1, 1, 1}},
      {"0008", {0, 0, 0, 8 / 15.f}},
      {"F80", {1, 8 / 15.f, 0, 1}},
      {"62E07Aff", {0x62 / 255.f, 0xE0 / 255.f, 0x7A / 255.f, 1}},
      {"62e07a00", {0x62 / 255.f, 0xE0 / 255.f, 0x7A / 255.f, 0}},
      {"ff8000", {1, 128 / 255.f, 0, 1}},
  };
  for (const Case& c : cases) {
    const std::optional<Color> got = ParseHexColor(c.digits);
    ASSERT_TRUE(got) << c.digits;
    EXPECT_EQ(*got, c.want) << c.digits;
  }
  for (const char* bad : {"", "f", "ff", "fffff", "fffffff", "fffffffff", "ffg", "#fff", "ff ff0", "-fff"}) {
    EXPECT_FALSE(ParseHexColor(bad)) << '"' << bad << '"';
  }
}

}  // namespace
}  // namespace glorvin
