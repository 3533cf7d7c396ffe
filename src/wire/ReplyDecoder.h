#pragma once
// What a server (or the SDK) sends enters the game through here: a reply's text becomes its
// record only when its JSON is no deeper or wider than a reply needs and every number in it is
// within what the game's arithmetic takes. Amounts, balances and counts on the wire stay within
// ±1,000,000,000 (the local server's own maximum balance), so that the difference of two 32-bit
// counts, a doubled prize or a count moved by one never leaves 32 bits, and no float turned
// into an integer is out of that integer's range. A reply that breaks this is refused whole,
// naming the first value out of range.

#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "wire/NumberText.h"
#include "wire/Record.h"

namespace glorvin {

inline constexpr double MAX_WIRE_MAGNITUDE = 1e9;
// Many members in one object cost the parse time in their square; a reply has tens.
inline constexpr JsonLimits REPLY_JSON_LIMITS{.maxDepth = 32, .maxMembers = 1000};

namespace record_detail {

// " is <value>" after the path of the first value out of range ("" at the value itself).
template <class X>
std::optional<std::string> OutOfRangeIn(const X& value) {
  if constexpr (IS_INTEGER<X> || std::is_enum_v<X>) {
    using Wide = std::conditional_t<std::is_enum_v<X>, long long, X>;
    const double number = static_cast<double>(static_cast<Wide>(value));
    if (std::fabs(number) > MAX_WIRE_MAGNITUDE) return " is " + std::to_string(static_cast<Wide>(value));
    return std::nullopt;
  } else if constexpr (std::is_floating_point_v<X>) {
    if (!std::isfinite(value) || std::fabs(value) > MAX_WIRE_MAGNITUDE) return " is " + GeneralText(value);
    return std::nullopt;
  } else if constexpr (IsOptional<X>::value) {
    return value ? OutOfRangeIn(*value) : std::nullopt;
  } else if constexpr (IsVector<X>::value) {
    for (size_t i = 0; i < value.size(); ++i) {
      if (auto inner = OutOfRangeIn(value[i])) return "[" + std::to_string(i) + "]" + *inner;
    }
    return std::nullopt;
  } else if constexpr (Record<X>) {
    std::optional<std::string> found;
    ForEachMember<X>([&](const auto& member) {
      if (found) return;
      if (auto inner = OutOfRangeIn(value.*member.pointer)) found = "." + std::string(member.name) + *inner;
    });
    return found;
  } else {
    return std::nullopt;  // texts, flags and passed-through JSON carry no arithmetic
  }
}

}  // namespace record_detail

// "data.totalLevel is -2147483648", or nullopt when every number is in range.
template <class T>
std::optional<std::string> OutOfRange(const T& value) {
  std::optional<std::string> found = record_detail::OutOfRangeIn(value);
  if (found && !found->empty() && found->front() == '.') found->erase(0, 1);
  return found;
}

// The refusal of a record with a number out of range, naming it.
template <class T>
Result<void> CheckRanges(const T& value) {
  if (std::optional<std::string> odd = OutOfRange(value))
    return MakeError(*odd + ", beyond the ±1000000000 the game takes");
  return {};
}

template <class T>
Result<T> DecodeReply(std::string_view text) {
  Result<T> parsed = ParseRecord<T>(text, REPLY_JSON_LIMITS);
  if (!parsed) return parsed;
  if (Result<void> checked = CheckRanges(*parsed); !checked) return Error{checked.ErrorText()};
  return parsed;
}

}  // namespace glorvin
