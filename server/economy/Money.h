#pragma once
// Amounts are kept as whole micro-units (a millionth of a coin, token or dollar), so that sums of
// cents are exact; the wire carries them as floats.

#include <cmath>
#include <cstdint>
#include <optional>

namespace glorvin::server {

inline constexpr int64_t MICROS_PER_UNIT = 1000000;
// Far beyond any prize, and far below where a double stops holding whole micro-units.
inline constexpr double MAX_AMOUNT = 1e9;
// No balance goes past this: the client counts balances in 32-bit integers (a doubled prize
// included), and the sum of a balance and any change stays far inside 64 bits.
inline constexpr int64_t MAX_BALANCE_MICROS = 1'000'000'000 * MICROS_PER_UNIT;

inline std::optional<int64_t> ToMicros(double amount) {
  if (!std::isfinite(amount) || std::fabs(amount) > MAX_AMOUNT) return std::nullopt;
  return std::llround(amount * static_cast<double>(MICROS_PER_UNIT));
}

inline double MicrosToDouble(int64_t micros) { return static_cast<double>(micros) / MICROS_PER_UNIT; }
inline float MicrosToFloat(int64_t micros) { return static_cast<float>(MicrosToDouble(micros)); }

}  // namespace glorvin::server
