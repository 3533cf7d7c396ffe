#include "wire/Json.h"

#include <gtest/gtest.h>

namespace glorvin {
namespace {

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

TEST(DumpJson, IsCompactAndReplacesInvalidUtf8) {
  Json value = Json::object();
  value["b"] = Json::array({1, "two", nullptr});
  value["a"] = "caf\xc3\xa9 \xff!";
  EXPECT_EQ(DumpJson(value), "{\"b\":[1,\"two\",null],\"a\":\"caf\xc3\xa9 \xef\xbf\xbd!\"}");
}

}  // namespace
}  // namespace glorvin
