/*
 * Pins the exact text numbers take on the wire and the texts that read back as numbers. The three
 * writers differ in form: general text with limited digits and an exponent when needed, whole
 * numbers with grouped thousands, and a fixed count of decimals. The reader takes plain decimal
 * notation and returns an empty optional for the rest. The last test repeats one call of each
 * under a foreign global locale.
 */
#include "wire/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <locale>

namespace glorvin {
namespace {

constexpr float FLOAT_INF = std::numeric_limits<float>::infinity();
constexpr double DOUBLE_INF = std::numeric_limits<double>::infinity();

// The value is rounded to seven digits and trailing zeros are dropped: 12345678 becomes
// 1.234568E+07, but 1e7 just 1E+07. The exponent has a sign and at least two digits, and negative
// zero loses its sign.
TEST(GeneralText, FloatsUseSevenSignificantDigits) {
  struct Case {
    float value;
    const char* text;
  } cases[] = {
      {0.35f, "0.35"},  // formatted from the float, not from its double widening 0.3499999940...
      {100.f, "100"},
      {2.5f, "2.5"},
      {-2.5f, "-2.5"},
      {0.f, "0"},
      {-0.f, "0"},
      {0.1f, "0.1"},
      {1.f / 3.f, "0.3333333"},
      {123.456f, "123.456"},
      {1234567.f, "1234567"},
      {9999999.f, "9999999"},
      {1e7f, "1E+07"},  // exponent form from 10^7 up
      {12345678.f, "1.234568E+07"},
      {16777216.f, "1.677722E+07"},
      {-3e10f, "-3E+10"},
      {0.0001f, "0.0001"},
      {0.00001f, "1E-05"},  // and below 10^-4
      {1.5e-6f, "1.5E-06"},
      {FLOAT_INF, "Infinity"},
      {-FLOAT_INF, "-Infinity"},
      {std::nanf(""), "NaN"},
  };
  for (const auto& c : cases) EXPECT_EQ(GeneralText(c.value), c.text) << c.text;
}

// 0.1 + 0.2 is 0.30000000000000004 as a double, and fifteen digits round that to 0.3. The text can
// therefore read back as a different double.
TEST(GeneralText, DoublesUseFifteenSignificantDigits) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {
      {0.1, "0.1"},
      {0.1 + 0.2, "0.3"},
      {1.0 / 3.0, "0.333333333333333"},
      {2.5, "2.5"},
      {123456789012345.0, "123456789012345"},
      {1e15, "1E+15"},
      {1e100, "1E+100"},
      {-1.25e-7, "-1.25E-07"},
      {0.35, "0.35"},
      {-0.0, "0"},
      {DOUBLE_INF, "Infinity"},
  };
  for (const auto& c : cases) EXPECT_EQ(GeneralText(c.value), c.text) << c.text;
  EXPECT_EQ(GeneralText(42), "42");
  EXPECT_EQ(GeneralText(int64_t{-9000000000}), "-9000000000");
}

// Rounding comes before grouping, so 999.5 first becomes 1000 and then gains its comma.
TEST(GroupedText, RoundsHalfAwayFromZeroAndGroupsThousands) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {
      {12345.5, "12,346"},
      {-1234, "-1,234"},
      {0, "0"},
      {0.5, "1"},
      {-0.5, "-1"},
      {2.5, "3"},   // not to even
      {-0.4, "0"},  // no "-0"
      {999, "999"},
      {999.5, "1,000"},
      {1000, "1,000"},
      {100000, "100,000"},
      {1234567.4, "1,234,567"},
      {-999999.5, "-1,000,000"},
      {1e15, "1,000,000,000,000,000"},
      {DOUBLE_INF, "Infinity"},
  };
  for (const auto& c : cases) EXPECT_EQ(GroupedText(c.value), c.text) << c.value;
}

TEST(GroupedText, FloatsAndIntegersKeepTheirOwnDigits) {
  EXPECT_EQ(GroupedText(12345.5f), "12,346");
  EXPECT_EQ(GroupedText(12345678.f), "12,345,678");
  EXPECT_EQ(GroupedText(1234), "1,234");
  EXPECT_EQ(GroupedText(-5), "-5");
  // This value has no positive counterpart in int64_t, so negating it to get its digits would
  // overflow.
  EXPECT_EQ(GroupedText(std::numeric_limits<int64_t>::min()), "-9,223,372,036,854,775,808");
  EXPECT_EQ(GroupedText(std::numeric_limits<uint64_t>::max()), "18,446,744,073,709,551,615");
  // 2^53 + 1 is the first whole number a double cannot hold; it would come out ending in 992.
  EXPECT_EQ(GroupedText(int64_t{9007199254740993}), "9,007,199,254,740,993");  // not via a double
}

// Rounding works on the shortest decimal text, not on the binary value: 1.005 is stored as
// 1.00499..., yet its text ends in 5 and rounds up to 1.01. 1e20 is beyond 64-bit integers and
// must still print in full. A negative count of decimals gives the same "0" as none.
TEST(FixedText, RoundsHalfAwayFromZeroToExactDecimals) {
  struct Case {
    double value;
    int decimals;
    const char* text;
  } cases[] = {
      {0.125, 2, "0.13"},
      {-0.125, 2, "-0.13"},
      {1.005, 2, "1.01"},  // as written, although the double lies just below 1.005
      {2.675, 2, "2.68"},
      {9.995, 2, "10.00"},
      {0.006, 2, "0.01"},
      {0.004, 2, "0.00"},
      {-0.001, 2, "0.00"},  // no "-0.00"
      {1e-7, 2, "0.00"},
      {0, 2, "0.00"},
      {5, 2, "5.00"},
      {0.5, 0, "1"},
      {1.5, 1, "1.5"},
      {123456.789, 1, "123456.8"},
      {1234.5, 2, "1234.50"},  // never grouped
      {1e20, 2, "100000000000000000000.00"},
      {0.35, -1, "0"},
      {std::nan(""), 2, "NaN"},
  };
  for (const auto& c : cases) EXPECT_EQ(FixedText(c.value, c.decimals), c.text) << c.value << " f" << c.decimals;
}

// A float widened to double first would bring its extra digits along, and 0.145f would give 0.14.
TEST(FixedText, FloatsRoundTheirShortestText) {
  struct Case {
    float value;
    int decimals;
    const char* text;
  } cases[] = {
      {0.35f, 2, "0.35"},  {0.145f, 2, "0.15"},  // 0.14499999... as a double
      {2.675f, 2, "2.68"}, {0.1f, 3, "0.100"},  {-1.5f, 0, "-2"},
  };
  for (const auto& c : cases) EXPECT_EQ(FixedText(c.value, c.decimals), c.text) << c.value;
  EXPECT_EQ(FixedText(7, 2), "7.00");
  EXPECT_EQ(FixedText(-7, 0), "-7");
}

TEST(ParseNumber, ReadsDecimalTexts) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {"5", 5},
      {"  5 ", 5},
      {"\t-2.5\n", -2.5},
      {"+3", 3},
      {".5", 0.5},
      {"5.", 5},
      {"007", 7},
      {"1e3", 1000},
      {"1E-2", 0.01},
      {"-1.5e+3", -1500},
      {"0", 0},
      {"0.35", 0.35},
      {"123456789012345678", 123456789012345678.0},
      {"1e-400", 0},  // too small reads as zero
  };
  for (const auto& c : cases) {
    std::optional<double> value = ParseNumber(c.text);
    ASSERT_TRUE(value.has_value()) << c.text;
    EXPECT_EQ(*value, c.value) << c.text;
  }
  // A subnormal double, below the normal range but not zero, so it must keep its value, unlike
  // 1e-400 above.
  EXPECT_DOUBLE_EQ(*ParseNumber("1e-310"), 1e-310);
}

// Hex, "inf" and "nan" are here because strtod would take them. Too large is refused, whereas too
// small reads as zero.
TEST(ParseNumber, RejectsEverythingElse) {
  const char* rejected[] = {"",         " ",   "abc", "1,5", "1.2.3", "0x10",   "inf",     "-inf", "nan",
                            "Infinity", "--1", "+-1", "-+1", "1e",    "1e+",    "e5",      ".",    "-",
                            "+",        "5 5", "5a",  "1_0", "1e400", "-1e400", "\xd9\xa1"};
  for (const char* text : rejected) EXPECT_EQ(ParseNumber(text), std::nullopt) << text;
}

// A process locale that writes "," as the decimal point must not leak into the wire texts.
struct CommaDecimals : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  // The character with value 3, not the digit "3": groups of three.
  std::string do_grouping() const override { return "\3"; }
};

TEST(NumberTexts, IgnoreTheGlobalLocale) {
  // The new locale owns the facet and deletes it with its last reference.
  std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
  std::string general = GeneralText(2.5f);
  std::string grouped = GroupedText(12345.5);
  std::string fixed = FixedText(0.125, 2);
  std::optional<double> parsed = ParseNumber("2.5");
  // The results are kept and the locale put back before any check, so a failed check cannot leave
  // it set for other tests.
  std::locale::global(previous);
  EXPECT_EQ(general, "2.5");
  EXPECT_EQ(grouped, "12,346");
  EXPECT_EQ(fixed, "0.13");
  EXPECT_EQ(parsed, 2.5);
}

}  // namespace
}  // namespace glorvin
