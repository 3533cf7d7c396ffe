#pragma once
// The number texts shown to the visitor and written on the wire. All of them use "." as the
// decimal point whatever the process locale.

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace glorvin {

// At most 7 significant digits, no trailing zeros, exponent form when the decimal exponent is 7
// or more or below -4: 0.35, 100, 2.5, 1E+07, 1.5E-06. The float's own value is formatted, so
// 0.35f gives "0.35". Infinities and NaN give "Infinity", "-Infinity", "NaN"; -0 gives "0".
std::string GeneralText(float value);
// The same rules with 15 significant digits.
std::string GeneralText(double value);
// Plain decimal; keeps GeneralText(5) from being ambiguous between the two above.
template <std::integral I>
requires(!std::same_as<I, bool>) std::string GeneralText(I value) { return std::to_string(value); }

// Rounded half away from zero to a whole number, "," between groups of three digits:
// 12345.5 -> "12,346", -1234 -> "-1,234". A result of zero has no sign.
std::string GroupedText(double value);
std::string GroupedText(float value);
template <std::integral I>
requires(!std::same_as<I, bool>) std::string GroupedText(I value);

// Rounded half away from zero to exactly `decimals` decimals (0.125, 2 -> "0.13"). A negative
// `decimals` counts as 0, more than 30 as 30.
std::string FixedText(double value, int decimals);
std::string FixedText(float value, int decimals);
template <std::integral I>
requires(!std::same_as<I, bool>) std::string FixedText(I value, int decimals);

// A decimal number: optional surrounding white space, optional sign, digits with an optional
// point, optional exponent ("  -1.5e3 ", ".5", "5."). Anything else (hex, "inf", "nan", "1,000",
// a value too large for a double) is nullopt; a value too small for a double reads as 0.
std::optional<double> ParseNumber(std::string_view text);

namespace number_text_detail {
std::string RoundedText(bool negative, std::string digits, int pointAt, int decimals, bool grouped);
template <std::integral I>
std::string RoundedInteger(I value, int decimals, bool grouped) {
  uint64_t magnitude = value < 0 ? uint64_t{0} - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  std::string digits = std::to_string(magnitude);
  int pointAt = static_cast<int>(digits.size());
  return RoundedText(value < 0, std::move(digits), pointAt, decimals, grouped);
}
}  // namespace number_text_detail

template <std::integral I>
requires(!std::same_as<I, bool>) std::string GroupedText(I value) {
  return number_text_detail::RoundedInteger(value, 0, true);
}

template <std::integral I>
requires(!std::same_as<I, bool>) std::string FixedText(I value, int decimals) {
  return number_text_detail::RoundedInteger(value, decimals, false);
}

}  // namespace glorvin
