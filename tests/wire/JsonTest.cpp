/*
 * Checks how JSON text is parsed, refused and printed. Malformed text comes back as an empty
 * optional, as a Result with line and column, or, when limits are given, as a JsonParse that names
 * the limit passed and counts the values read. DumpJson turns parsed values back into text, so one
 * string comparison covers both content and member order.
 */
#include "wire/Json.h"

#include <gtest/gtest.h>

namespace glorvin {
namespace {

// The names are out of alphabetical order at both levels, so an object type that sorts its members
// would fail here.
TEST(ParseJson, KeepsMemberOrder) {
  std::optional<Json> json = ParseJson(R"({"zeta":1,"alpha":{"y":[true,null],"b":"x"},"mid":2.5})");
  ASSERT_TRUE(json.has_value());
  EXPECT_EQ(DumpJson(*json), R"({"zeta":1,"alpha":{"y":[true,null],"b":"x"},"mid":2.5})");
}

TEST(ParseJson, RejectsWithoutThrowing) {
  const char* rejected[] = {
      "", " ", "{", "{\"a\":1} x", "{\"a\":1}{}", "[1,]", "nul", "{'a':1}", "/*c*/1", "\"\xff\"", "{\"a\":01}",
  };
  for (const char* text : rejected) EXPECT_EQ(ParseJson(text), std::nullopt) << text;
  // The explicit length takes in the NUL after the seven characters of JSON. Without it the view
  // would end before the NUL and the text would parse.
  EXPECT_EQ(ParseJson(std::string_view("{\"a\":1}\0", 8)), std::nullopt);
}

TEST(ReadJson, SaysWhereTheTextStopsBeingJson) {
  struct Case {
    std::string_view text;
    const char* error;
  };
  const Case cases[] = {
      {"", "not JSON: line 1, column 1: unexpected end of input; expected '[', '{', or a literal"},
      {"{", "not JSON: line 1, column 2: unexpected end of input; expected string literal"},
      {"{\n  \"a\": [1,\n 2,,3]}", "not JSON: line 3, column 4: unexpected ','; expected '[', '{', or a literal"},
      {"{\"a\":\"b", "not JSON: line 1, column 8: invalid string: missing closing quote"},
      {"[1,\n\n  x]", "not JSON: line 3, column 3: invalid literal"},
      {"{\"a\":1} x", "not JSON: line 1, column 9: invalid literal; expected end of input"},
      {std::string_view("[1,\0 2]", 7), "not JSON: line 1, column 4: a NUL byte"},
  };
  for (const Case& c : cases) {
    Result<Json> read = ReadJson(c.text);
    ASSERT_FALSE(read.Ok()) << c.text;
    EXPECT_EQ(read.ErrorText(), c.error) << c.text;
  }
  Result<Json> good = ReadJson(R"({"b":[1,2]})");
  ASSERT_TRUE(good.Ok());
  EXPECT_EQ(DumpJson(*good), R"({"b":[1,2]})");
}

// A text of `members` members in one object: {"k0":0,"k1":1,...}.
std::string WideObject(size_t members) {
  std::string text = "{";
  // The comma goes before each member but the first, so zero members give "{}".
  for (size_t i = 0; i < members; ++i) text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i);
  return text + "}";
}

std::string Nested(size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// Containers count as values too: [[1,2,3],[4,5,6]] has 1 + 2 + 6 = 9, and adding [7] makes 11,
// past the limit of 10. Depth counts the outermost array as level 1.
TEST(ParseJsonWithinLimits, TakesWhatFitsAndNamesTheLimitPassed) {
  const JsonLimits limits{.maxDepth = 4, .maxMembers = 3, .maxValues = 10};
  struct Case {
    std::string text;
    const char* error;  // empty: parsed
  } cases[] = {
      {R"({"a":[1,2],"b":{"c":null}})", ""},
      {Nested(4), ""},
      {Nested(5), "nested deeper than 4 levels"},
      {WideObject(3), ""},
      {WideObject(4), "more than 3 members in one object"},
      {R"([[1,2,3],[4,5,6]])", ""},
      {R"([[1,2,3],[4,5,6],[7]])", "more than 10 values"},
      {"{\"a\":", "not JSON"},
      {std::string("[1]\0", 4), "not JSON"},
  };
  for (const Case& c : cases) {
    const JsonParse parse = ParseJson(c.text, limits);
    EXPECT_EQ(parse.error, c.error) << c.text;
    EXPECT_EQ(parse.value.has_value(), std::string(c.error).empty()) << c.text;
  }
  EXPECT_EQ(DumpJson(*ParseJson(R"({"z":1,"a":2})", limits).value), R"({"z":1,"a":2})") << "member order is kept";
}

TEST(ParseJsonWithinLimits, StopsReadingAtTheFirstValuePastALimit) {
  // The work on a hostile text is bounded by the limit, not by the text: of 120,000 members the
  // parse looks at one more than it may take, and builds nothing.
  const std::string text = WideObject(120000);
  for (const JsonLimits limits : {JsonLimits{.maxMembers = 64}, JsonLimits{.maxValues = 64}}) {
    const JsonParse parse = ParseJson(text, limits);
    EXPECT_FALSE(parse.value);
    // Covers both limits: the object itself, the 64 members allowed and the one too many.
    EXPECT_LE(parse.valuesRead, 66u) << parse.error;
  }
  EXPECT_EQ(ParseJson(Nested(100000), JsonLimits{.maxDepth = 64}).valuesRead, 65u);
}

// The byte 0xff cannot occur in UTF-8 and becomes U+FFFD, written ef bf bd, while the valid
// two-byte letter before it stays.
TEST(DumpJson, IsCompactAndReplacesInvalidUtf8) {
  Json value = Json::object();
  value["b"] = Json::array({1, "two", nullptr});
  value["a"] = "caf\xc3\xa9 \xff!";
  EXPECT_EQ(DumpJson(value), "{\"b\":[1,\"two\",null],\"a\":\"caf\xc3\xa9 \xef\xbf\xbd!\"}");
}

}  // namespace
}  // namespace glorvin
