#include "wire/Json.h"

#include <algorithm>
#include <vector>

namespace glorvin {
namespace {

// Counts as the parser reads, without building anything; returning false ends the parse there.
class LimitCheck final : public nlohmann::json_sax<Json> {
 public:
  explicit LimitCheck(const JsonLimits& limits) : limits_(limits) {}

  bool null() override { return Value(); }
  bool boolean(bool) override { return Value(); }
  bool number_integer(number_integer_t) override { return Value(); }
  bool number_unsigned(number_unsigned_t) override { return Value(); }
  bool number_float(number_float_t, const string_t&) override { return Value(); }
  bool string(string_t&) override { return Value(); }
  bool binary(binary_t&) override { return Value(); }
  bool start_object(std::size_t) override { return Value() && Open(); }
  bool key(string_t&) override {
    if (limits_.maxMembers != 0 && ++members_.back() > limits_.maxMembers) {
      return Exceeded("more than " + std::to_string(limits_.maxMembers) + " members in one object");
    }
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Value() && Open(); }
  bool end_array() override { return Close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    if (error_.empty()) error_ = "not JSON";
    return false;
  }

  const std::string& Error() const { return error_; }
  size_t ValuesRead() const { return values_; }

 private:
  bool Value() {
    ++values_;
    if (limits_.maxValues != 0 && values_ > limits_.maxValues) {
      return Exceeded("more than " + std::to_string(limits_.maxValues) + " values");
    }
    return true;
  }
  bool Open() {
    members_.push_back(0);
    if (limits_.maxDepth != 0 && members_.size() > limits_.maxDepth) {
      return Exceeded("nested deeper than " + std::to_string(limits_.maxDepth) + " levels");
    }
    return true;
  }
  bool Close() {
    if (!members_.empty()) members_.pop_back();
    return true;
  }
  bool Exceeded(std::string what) {
    error_ = std::move(what);
    return false;
  }

  const JsonLimits& limits_;
  std::vector<size_t> members_;  // per open container: members so far (arrays count none)
  size_t values_ = 0;
  std::string error_;
};

}  // namespace

namespace {

// A parse that keeps nothing and remembers where it stopped.
class ErrorFinder final : public nlohmann::json_sax<Json> {
 public:
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& error) override {
    position_ = position;
    // The parser's words after its own prefix ("[json.exception...] parse error at line 1, column 2:
    // syntax error while parsing value - ").
    std::string_view what = error.what();
    if (const size_t dash = what.find(" - "); dash != std::string_view::npos) {
      what.remove_prefix(dash + 3);
    } else if (const size_t colon = what.find(": "); colon != std::string_view::npos) {
      what.remove_prefix(colon + 2);
    }
    what_ = std::string(what);
    // Its "last read" echoes the tokens around the place (white space shown as <U+000A>): the
    // line and column say it better.
    const std::string lastRead = "; last read: '";
    if (const size_t start = what_.find(lastRead); start != std::string::npos) {
      const size_t end = what_.find("'; ", start + lastRead.size());
      what_.erase(start, end == std::string::npos ? std::string::npos : end + 1 - start);
    }
    return false;
  }

  size_t position() const { return position_; }
  const std::string& what() const { return what_; }

 private:
  size_t position_ = 0;
  std::string what_;
};

}  // namespace

std::optional<Json> ParseJson(std::string_view text) {
  // The parser takes a NUL byte for the end of input and would ignore whatever follows it; JSON
  // has no place for a raw NUL anyway.
  if (text.find('\0') != std::string_view::npos) return std::nullopt;
  Json value = Json::parse(text.begin(), text.end(), nullptr, false);
  if (value.is_discarded()) return std::nullopt;
  return value;
}

Result<Json> ReadJson(std::string_view text) {
  if (std::optional<Json> json = ParseJson(text)) return std::move(*json);
  size_t position = text.find('\0');
  std::string what = "a NUL byte";
  if (position == std::string_view::npos) {
    ErrorFinder finder;
    Json::sax_parse(text.begin(), text.end(), &finder);
    // The parser counts the bytes it has read: the last one is where it stopped.
    position = finder.position() > 0 ? finder.position() - 1 : 0;
    what = finder.what();
  }
  position = std::min(position, text.size());
  const std::string_view before = text.substr(0, position);
  const size_t line = 1 + static_cast<size_t>(std::count(before.begin(), before.end(), '\n'));
  const size_t lineStart = before.rfind('\n');
  const size_t column = position - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
  return MakeError("not JSON: line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + what);
}

JsonParse ParseJson(std::string_view text, const JsonLimits& limits) {
  JsonParse parse;
  if (text.find('\0') != std::string_view::npos) {
    parse.error = "not JSON";
    return parse;
  }
  LimitCheck check(limits);
  const bool within = Json::sax_parse(text.begin(), text.end(), &check);
  parse.valuesRead = check.ValuesRead();
  if (!within) {
    parse.error = check.Error().empty() ? "not JSON" : check.Error();
    return parse;
  }
  parse.value = ParseJson(text);
  if (!parse.value) parse.error = "not JSON";
  return parse;
}

std::string DumpJson(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace glorvin
