/*
 * Converts single JSON values to and from C++ scalars for the record templates, which handle the
 * structs, lists and optionals around them. Each reader writes `out` only when it returns
 * Assigned; the number and boolean readers return Skipped for an empty text, so the member keeps
 * its value. A failure starts with an empty path, the templates put member names and indexes in
 * front of it with PrefixPath on the way out, and ToError turns the result into a message.
 * FloatJson, DoubleJson, ScalarText and FormEncode serve the writing side.
 */
#include "wire/Record.h"

#include <cfloat>
#include <charconv>
#include <cmath>

#include "wire/NumberText.h"

namespace glorvin {
namespace record_detail {
namespace {

const char* KindName(const Json& json) {
  switch (json.type()) {
    case Json::value_t::object: return "an object";
    case Json::value_t::array: return "a list";
    case Json::value_t::string: return "a text";
    case Json::value_t::boolean: return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: return "a number";
    case Json::value_t::binary: return "binary data";
    case Json::value_t::null:
    case Json::value_t::discarded: break;
  }
  return "null";
}

// Clears the path because a reader knows just its own value; a path left from an earlier failure
// would otherwise end up behind the names added by PrefixPath.
ReadStatus Fail(std::string what, ReadError& error) {
  error.path.clear();
  error.what = std::move(what);
  return ReadStatus::Failed;
}

ReadStatus NotANumber(ReadError& error) { return Fail("expected a number, found a text that is not a number", error); }
ReadStatus OutOfRange(ReadError& error) { return Fail("number out of range", error); }

std::string_view Trimmed(std::string_view text) {
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  return text;
}

// Whole-number texts are read exactly, so large 64-bit values do not pass through a double.
template <class I>
std::optional<std::from_chars_result> ParseWholeText(std::string_view text, I& value) {
  // The result tells three cases apart: nullopt for a text that is not a plain whole number, which
  // the callers then try as a double; an out-of-range code, which they report at once; and success
  // with `value` set.
  text = Trimmed(text);
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-') return std::nullopt;
  }
  auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  // Stopping short of the end means more than an integer was there: "12.5" stops at the point and
  // goes on to the double path, which yields 12.
  if (result.ptr != text.data() + text.size() || text.empty()) {
    if (result.ec == std::errc::result_out_of_range) return result;
    return std::nullopt;
  }
  return result;
}

// A JSON number or a number text as a double, truncated toward zero; Skipped for "".
ReadStatus TruncatedNumber(const Json& json, double& out, ReadError& error) {
  if (json.is_number()) {
    out = std::trunc(json.get<double>());
    return ReadStatus::Assigned;
  }
  // Needs a number or a text, as get_ref does not convert. Callers return Skipped for an empty
  // text beforehand; ParseNumber would refuse it here.
  const std::string& text = json.get_ref<const std::string&>();
  std::optional<double> value = ParseNumber(text);
  if (!value) return NotANumber(error);
  out = std::trunc(*value);
  return ReadStatus::Assigned;
}

}  // namespace

ReadStatus Mismatch(const Json& json, const char* expected, ReadError& error) {
  return Fail(std::string("expected ") + expected + ", found " + KindName(json), error);
}

ReadStatus ReadBool(const Json& json, bool& out, ReadError& error) {
  if (json.is_boolean()) {
    out = json.get<bool>();
    return ReadStatus::Assigned;
  }
  if (json.is_number()) {
    double value = json.get<double>();
    if (value != 0 && value != 1) return Fail("expected true or false, found a number other than 0 and 1", error);
    out = value == 1;
    return ReadStatus::Assigned;
  }
  if (json.is_string()) {
    const std::string& text = json.get_ref<const std::string&>();
    if (text.empty()) return ReadStatus::Skipped;
    // Lowers the letters of `text` alone, so `word` must be given in lower case. White space is
    // not trimmed: " true" does not match.
    auto equalsIgnoringCase = [&](std::string_view word) {
      if (text.size() != word.size()) return false;
      for (size_t i = 0; i < word.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != word[i]) return false;
      }
      return true;
    };
    if (equalsIgnoringCase("true")) {
      out = true;
      return ReadStatus::Assigned;
    }
    if (equalsIgnoringCase("false")) {
      out = false;
      return ReadStatus::Assigned;
    }
    return Fail("expected true or false, found another text", error);
  }
  return Mismatch(json, "true or false", error);
}

// Serves all signed widths: ReadInteger passes the limits of the target type, so its narrowing
// cast cannot lose anything.
ReadStatus ReadSigned(const Json& json, int64_t& out, int64_t min, int64_t max, ReadError& error) {
  int64_t value = 0;
  // is_number_integer also holds for unsigned values, which need the separate branch below.
  if (json.is_number_integer() && !json.is_number_unsigned()) {
    value = json.get<int64_t>();
  } else if (json.is_number_unsigned()) {
    uint64_t unsignedValue = json.get<uint64_t>();
    // Compared before the cast, since a value of 2^63 or more would turn negative as int64_t and
    // could slip through the range check.
    if (unsignedValue > static_cast<uint64_t>(max)) return OutOfRange(error);
    value = static_cast<int64_t>(unsignedValue);
  } else if (json.is_number_float() || json.is_string()) {
    if (json.is_string()) {
      const std::string& text = json.get_ref<const std::string&>();
      if (text.empty()) return ReadStatus::Skipped;
      if (auto whole = ParseWholeText(text, value)) {
        if (whole->ec == std::errc::result_out_of_range) return OutOfRange(error);
        if (value < min || value > max) return OutOfRange(error);
        out = value;
        return ReadStatus::Assigned;
      }
    }
    // Reached by JSON floats and by texts such as "12.5" or "1e3". The range is tested after
    // truncation, so for int8_t 127.9 reads as 127 while 128 fails.
    double truncated = 0;
    if (TruncatedNumber(json, truncated, error) == ReadStatus::Failed) return ReadStatus::Failed;
    // min is -2^k, exact as a double; max + 1 = 2^k rounds to itself.
    if (!(truncated >= static_cast<double>(min) && truncated < static_cast<double>(max) + 1.0)) {
      return OutOfRange(error);
    }
    // The range test has to come first: converting a double that does not fit into int64_t is
    // undefined behavior.
    out = static_cast<int64_t>(truncated);
    return ReadStatus::Assigned;
  } else {
    return Mismatch(json, "a number", error);
  }
  if (value < min || value > max) return OutOfRange(error);
  out = value;
  return ReadStatus::Assigned;
}

ReadStatus ReadUnsigned(const Json& json, uint64_t& out, uint64_t max, ReadError& error) {
  uint64_t value = 0;
  if (json.is_number_unsigned()) {
    value = json.get<uint64_t>();
  } else if (json.is_number_integer()) {
    int64_t signedValue = json.get<int64_t>();
    if (signedValue < 0) return OutOfRange(error);
    value = static_cast<uint64_t>(signedValue);
  } else if (json.is_number_float() || json.is_string()) {
    if (json.is_string()) {
      const std::string& text = json.get_ref<const std::string&>();
      if (text.empty()) return ReadStatus::Skipped;
      // from_chars takes no "-" for an unsigned type, so "-5" falls through to the double path and
      // fails the range test there. "-0.5" truncates to negative zero, passes, and reads as 0.
      if (auto whole = ParseWholeText(text, value)) {
        if (whole->ec == std::errc::result_out_of_range || value > max) return OutOfRange(error);
        out = value;
        return ReadStatus::Assigned;
      }
    }
    double truncated = 0;
    if (TruncatedNumber(json, truncated, error) == ReadStatus::Failed) return ReadStatus::Failed;
    // For uint64_t, max becomes 2^64 as a double and adding 1 does not change it, so the test
    // still means below 2^64.
    if (!(truncated >= 0 && truncated < static_cast<double>(max) + 1.0)) return OutOfRange(error);
    out = static_cast<uint64_t>(truncated);
    return ReadStatus::Assigned;
  } else {
    return Mismatch(json, "a number", error);
  }
  if (value > max) return OutOfRange(error);
  out = value;
  return ReadStatus::Assigned;
}

ReadStatus ReadDouble(const Json& json, double& out, ReadError& error) {
  double value = 0;
  if (json.is_number()) {
    value = json.get<double>();
  } else if (json.is_string()) {
    const std::string& text = json.get_ref<const std::string&>();
    if (text.empty()) return ReadStatus::Skipped;
    std::optional<double> parsed = ParseNumber(text);
    if (!parsed) return NotANumber(error);
    value = *parsed;
  } else {
    return Mismatch(json, "a number", error);
  }
  // A Json built in memory can hold NaN or an infinity; this keeps them out of record members.
  if (!std::isfinite(value)) return OutOfRange(error);
  out = value;
  return ReadStatus::Assigned;
}

ReadStatus ReadFloat(const Json& json, float& out, ReadError& error) {
  double value = 0;
  ReadStatus status = ReadDouble(json, value, error);
  if (status != ReadStatus::Assigned) return status;
  // Checked before narrowing, because converting a double beyond the float range is undefined:
  // 1e39 fails here.
  if (std::fabs(value) > FLT_MAX) return OutOfRange(error);
  out = static_cast<float>(value);
  return ReadStatus::Assigned;
}

// Accepts numbers and booleans as their text, integers exactly and floats with up to 15
// significant digits. Unlike the number readers, it assigns an empty text, replacing what `out`
// held.
ReadStatus ReadString(const Json& json, std::string& out, ReadError& error) {
  switch (json.type()) {
    case Json::value_t::string: out = json.get_ref<const std::string&>(); break;
    case Json::value_t::number_integer: out = std::to_string(json.get<int64_t>()); break;
    case Json::value_t::number_unsigned: out = std::to_string(json.get<uint64_t>()); break;
    case Json::value_t::number_float: out = GeneralText(json.get<double>()); break;
    case Json::value_t::boolean: out = json.get<bool>() ? "true" : "false"; break;
    default: return Mismatch(json, "a text", error);
  }
  return ReadStatus::Assigned;
}

// Called from the innermost value outward: "amount" becomes "[2].amount", then "list[2].amount".
// An index attaches directly to the name before it, so no point is added in front of "[".
void PrefixPath(ReadError& error, std::string_view part) {
  std::string path(part);
  if (!error.path.empty()) {
    if (error.path.front() != '[') path += '.';
    path += error.path;
  }
  error.path = std::move(path);
}

std::string IndexPart(size_t index) {
  std::string part = "[";
  part += std::to_string(index);
  part += ']';
  return part;
}

Error ToError(const ReadError& error) {
  // An empty path means the root value itself failed, so there is no member to name.
  if (error.path.empty()) return MakeError(error.what);
  return MakeError(error.path + ": " + error.what);
}

Json FloatJson(float value) {
  // JSON has no spelling for NaN or infinities, so they are written as null.
  if (!std::isfinite(value)) return Json(nullptr);
  // The number the general text shows, so 0.35f is written 0.35 and not 0.3499999940395355.
  return Json(ParseNumber(GeneralText(value)).value_or(static_cast<double>(value)));
}

Json DoubleJson(double value) {
  if (!std::isfinite(value)) return Json(nullptr);
  return Json(value);
}

std::string ScalarText(bool value) { return value ? "true" : "false"; }
std::string ScalarText(float value) { return GeneralText(value); }
std::string ScalarText(double value) { return GeneralText(value); }

}  // namespace record_detail

std::string FormEncode(std::string_view text) {
  constexpr char HEX[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // Plain char may be signed; a UTF-8 byte such as 0xC3 would then be negative and index outside
    // HEX.
    auto byte = static_cast<unsigned char>(c);
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
        c == '_' || c == '*') {
      out.push_back(c);
    } else if (c == ' ') {
      out.push_back('+');
    } else {
      // Covers "+", "&", "=" and "%" as well, so a value cannot be taken for form syntax: "+"
      // becomes %2B, while a bare "+" stands for a space. Multi-byte characters are encoded byte
      // by byte.
      out.push_back('%');
      out.push_back(HEX[byte >> 4]);
      out.push_back(HEX[byte & 0x0f]);
    }
  }
  return out;
}

}  // namespace glorvin
