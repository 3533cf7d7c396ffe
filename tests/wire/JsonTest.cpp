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

TEST(DumpJson, IsCompactAndReplacesInvalidUtf8) {
  Json value = Json::object();
  value["b"] = Json::array({1, "two", nullptr});
  value["a"] = "caf\xc3\xa9 \xff!";
  EXPECT_EQ(DumpJson(value), "{\"b\":[1,\"two\",null],\"a\":\"caf\xc3\xa9 \xef\xbf\xbd!\"}");
}

}  // namespace
}  // namespace glorvin
