// The small reader of "name=value&" texts.

#include <gtest/gtest.h>

#include "server/protocol/FormText.h"
#include "wire/WithdrawRecords.h"

namespace glorvin::server {
namespace {

TEST(ServerFormTextTest, DecodesAsEachCarrierNeeds) {
  struct Case {
    const char* text;
    FormDecoding decoding;
    std::vector<std::pair<std::string, std::string>> pairs;
  } cases[] = {
      {"a=1&b=2&", FormDecoding::Plain, {{"a", "1"}, {"b", "2"}}},
      {"a=%41+b&", FormDecoding::Plain, {{"a", "%41+b"}}},
      {"a=%41+b&", FormDecoding::Percent, {{"a", "A+b"}}},
      {"a=%41+b&", FormDecoding::Form, {{"a", "A b"}}},
      {"mail=x%26y%3Dz%40q.com", FormDecoding::Form, {{"mail", "x&y=z@q.com"}}},
      {"key=a=b", FormDecoding::Plain, {{"key", "a=b"}}},
      {"&&a=&flag&", FormDecoding::Plain, {{"a", ""}, {"flag", ""}}},
      {"", FormDecoding::Form, {}},
      {"%E4%B8%AD=%e6%96%87", FormDecoding::Form, {{"中", "文"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Result<std::vector<FormPair>> pairs = ParseFormText(c.text, c.decoding);
    ASSERT_TRUE(pairs) << pairs.ErrorText();
    ASSERT_EQ(pairs->size(), c.pairs.size());
    for (size_t i = 0; i < c.pairs.size(); ++i) {
      EXPECT_EQ((*pairs)[i].name, c.pairs[i].first);
      EXPECT_EQ((*pairs)[i].value, c.pairs[i].second);
    }
  }
}

TEST(ServerFormTextTest, RefusesBrokenEscapesAndRepeatedNames) {
  for (const char* text : {"a=%4", "a=%", "a=%zz", "a=%4g&b=1", "a=1&a=2"}) {
    EXPECT_FALSE(ParseFormText(text, FormDecoding::Form)) << text;
  }
  EXPECT_TRUE(ParseFormText("a=%zz", FormDecoding::Plain)) << "plain texts are taken as they stand";
}

TEST(ServerFormTextTest, RefusesMorePairsThanItMayTakeAndFindsRepeatsInOnePass) {
  std::string many;
  for (int i = 0; i < 120000; ++i) many += "n" + std::to_string(i) + "=v&";
  Result<std::vector<FormPair>> refused = ParseFormText(many, FormDecoding::Form, 32);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.ErrorText(), "more than 32 pairs");
  // Without a limit every name is still checked against all before it, by a set, not a scan.
  Result<std::vector<FormPair>> repeated = ParseFormText(many + "n7=again&", FormDecoding::Form);
  ASSERT_FALSE(repeated);
  EXPECT_EQ(repeated.ErrorText(), "\"n7\" is given twice");
  EXPECT_EQ(ParseFormText(many, FormDecoding::Form)->size(), 120000u);
}

TEST(ServerFormTextTest, ReadsARecordTheWayTheClientWritesIt) {
  WithdrawRequestModel sent;
  sent.assetType = 8;
  sent.paymentTypeCode = "Paypal";
  sent.paymentAccount = "a+b&c=d@example.com";
  sent.paymentAmount = 12.5f;
  sent.random = "1709546400000";
  Result<std::vector<FormPair>> pairs = ParseFormText(ToQueryText(sent, QueryEncoding::Form), FormDecoding::Form);
  ASSERT_TRUE(pairs);
  WithdrawRequestModel read;
  ASSERT_TRUE(ReadFormRecord(*pairs, read));
  EXPECT_EQ(read.assetType, 8);
  EXPECT_EQ(read.paymentTypeCode, "Paypal");
  EXPECT_EQ(read.paymentAccount, "a+b&c=d@example.com");
  EXPECT_EQ(read.paymentAmount, 12.5f);
  EXPECT_EQ(read.random, "1709546400000");

  // The list query leaves the texts empty: they stay absent.
  WithdrawRequestModel list;
  list.assetType = 0;
  ASSERT_TRUE(ParseFormText(ToQueryText(list), FormDecoding::Plain));
  WithdrawRequestModel listRead;
  ASSERT_TRUE(ReadFormRecord(*ParseFormText(ToQueryText(list), FormDecoding::Plain), listRead));
  EXPECT_FALSE(listRead.paymentAccount);
  EXPECT_FALSE(ReadFormRecord(*ParseFormText("assetType=eight", FormDecoding::Plain), listRead));
}

TEST(ServerFormTextTest, FindsAQueryValueInARequestTarget) {
  EXPECT_EQ(QueryValue("/api/v1/account?cdata=abc-_", "cdata"), "abc-_");
  EXPECT_EQ(QueryValue("/x?a=1&cdata=ab%3D%3D#frag", "cdata"), "ab==");
  EXPECT_EQ(QueryValue("/x?cdata=a+b", "cdata"), "a+b") << "a plus is not a space in a URL query";
  EXPECT_FALSE(QueryValue("/x?a=1", "cdata"));
  EXPECT_FALSE(QueryValue("/x", "cdata"));
}

}  // namespace
}  // namespace glorvin::server
