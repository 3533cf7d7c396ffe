/*
 * Formats floating-point values as text and reads text back as doubles. Both formatters let
 * NonFiniteText settle NaN and infinities first, then work from std::to_chars output. Rounded
 * splits that output into a sign, digits and a point position for RoundedText, which rounds on the
 * characters and also serves the header's integer templates. ParseNumber checks the syntax itself
 * before std::from_chars converts, and uses what it counted to sort out range errors.
 */
#include "wire/NumberText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

namespace glorvin {
namespace {

template <class F>
std::optional<std::string> NonFiniteText(F value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  return std::nullopt;
}

template <class F>
std::string General(F value, int precision) {
  if (auto text = NonFiniteText(value)) return *text;
  // Without this, to_chars would keep the sign of a negative zero and give "-0".
  if (value == 0) return "0";
  std::array<char, 64> buffer{};
  auto [end, ec] =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::general, precision);
  std::string text(buffer.data(), ec == std::errc{} ? end : buffer.data());
  std::replace(text.begin(), text.end(), 'e', 'E');
  return text;
}

// Rounds the shortest decimal text that reads back as `value`, so a float that shows as 2.675
// rounds to 2.68 although its binary value lies just below.
template <class F>
std::string Rounded(F value, int decimals, bool grouped) {
  if (auto text = NonFiniteText(value)) return *text;
  std::array<char, 64> buffer{};
  auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::scientific);
  if (ec != std::errc{}) return "0";
  // "-d.ddde+XX"
  std::string_view text(buffer.data(), static_cast<size_t>(end - buffer.data()));
  bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  size_t e = text.find('e');
  std::string digits;
  for (char c : text.substr(0, e)) {
    if (c != '.') digits.push_back(c);
  }
  int exponent = 0;
  std::string_view exponentText = text.substr(e + 1);
  // from_chars refuses a "+", which would leave the exponent of "e+04" at 0.
  if (!exponentText.empty() && exponentText.front() == '+') exponentText.remove_prefix(1);
  std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
  // Scientific form has one digit before the point, hence the + 1: 12345.5 is "1.23455e+04",
  // giving digits "123455" and pointAt 5.
  return number_text_detail::RoundedText(negative, std::move(digits), exponent + 1, decimals, grouped);
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

namespace number_text_detail {

// The value is 0.<digits> x 10^pointAt; `digits` has no leading zero unless the value is zero.
std::string RoundedText(bool negative, std::string digits, int pointAt, int decimals, bool grouped) {
  decimals = std::clamp(decimals, 0, 30);
  // How many digits survive. For 12345.5 with no decimals this is 5, and the '5' at index 5 rounds
  // the result up to 12346.
  long keep = static_cast<long>(pointAt) + decimals;
  // Too small to round up: 0.004 with one decimal gives keep -1. A keep of 0 still can, as 0.05
  // becomes 0.1.
  if (keep < 0) {
    digits.clear();
  } else if (keep < static_cast<long>(digits.size())) {
    bool up = digits[static_cast<size_t>(keep)] >= '5';
    digits.resize(static_cast<size_t>(keep));
    if (up) {
      long i = keep - 1;
      while (i >= 0 && digits[static_cast<size_t>(i)] == '9') digits[static_cast<size_t>(i--)] = '0';
      if (i >= 0) {
        ++digits[static_cast<size_t>(i)];
      } else {
        // The carry ran past the first digit: 9.99 with one decimal goes from "99" to "00" to
        // "100", and pointAt from 1 to 2, giving 10.0.
        digits.insert(digits.begin(), '1');
        ++pointAt;
      }
    }
  }
  // Tested after rounding, so -0.4 with no decimals gives "0" without a sign. An empty digit
  // string counts as zero too.
  bool zero = std::all_of(digits.begin(), digits.end(), [](char c) { return c == '0'; });

  std::string integer;
  if (zero || pointAt <= 0) {
    integer = "0";
  } else {
    size_t whole = static_cast<size_t>(pointAt);
    integer = digits.substr(0, std::min(whole, digits.size()));
    if (whole > digits.size()) integer.append(whole - digits.size(), '0');
  }

  std::string out;
  if (negative && !zero) out.push_back('-');
  if (grouped) {
    for (size_t i = 0; i < integer.size(); ++i) {
      if (i != 0 && (integer.size() - i) % 3 == 0) out.push_back(',');
      out.push_back(integer[i]);
    }
  } else {
    out += integer;
  }
  if (decimals > 0) {
    out.push_back('.');
    for (int j = 0; j < decimals; ++j) {
      // Negative inside the zeros after the point: 0.05 has pointAt -1, so its two decimals come
      // from indexes -1 and 0.
      long at = static_cast<long>(pointAt) + j;
      out.push_back(!zero && at >= 0 && at < static_cast<long>(digits.size()) ? digits[static_cast<size_t>(at)] : '0');
    }
  }
  return out;
}

}  // namespace number_text_detail

std::string GeneralText(float value) { return General(value, 7); }
std::string GeneralText(double value) { return General(value, 15); }

std::string GroupedText(double value) { return Rounded(value, 0, true); }
std::string GroupedText(float value) { return Rounded(value, 0, true); }
std::string FixedText(double value, int decimals) { return Rounded(value, decimals, false); }
// The float must not be widened first: as a double, 2.675f has the shortest text 2.674999952316284
// and would round to 2.67.
std::string FixedText(float value, int decimals) { return Rounded(value, decimals, false); }

std::optional<double> ParseNumber(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);  // from_chars takes only "-"
    if (!text.empty() && text.front() == '-') return std::nullopt;
  }
  size_t i = 0;
  if (i < text.size() && text[i] == '-') ++i;
  // Where the first significant digit sits relative to the point, to tell overflow from underflow.
  long magnitude = 0;
  bool significant = false;
  size_t integerDigits = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i, ++integerDigits) {
    if (text[i] != '0' && !significant) significant = true;
    if (significant) ++magnitude;
  }
  size_t fractionDigits = 0;
  if (i < text.size() && text[i] == '.') {
    for (++i; i < text.size() && IsDigit(text[i]); ++i, ++fractionDigits) {
      if (!significant) {
        --magnitude;
        if (text[i] != '0') significant = true;
      }
    }
  }
  if (integerDigits + fractionDigits == 0) return std::nullopt;
  long exponent = 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool negativeExponent = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
    size_t exponentDigits = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i, ++exponentDigits) {
      // The cap keeps a long run of exponent digits from overflowing, while staying far outside
      // the range of a double.
      exponent = std::min(exponent * 10 + (text[i] - '0'), 1'000'000L);
    }
    if (exponentDigits == 0) return std::nullopt;
    if (negativeExponent) exponent = -exponent;
  }
  if (i != text.size()) return std::nullopt;

  double value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  // from_chars reports too large and too small alike and leaves `value` unset. 1e400 has magnitude
  // 1 and exponent 400, a positive sum, so it is refused; 1e-400 sums to -399 and becomes a zero
  // with the text's sign.
  if (ec == std::errc::result_out_of_range) {
    if (significant && magnitude + exponent > 0) return std::nullopt;
    return text.front() == '-' ? -0.0 : 0.0;
  }
  if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace glorvin
