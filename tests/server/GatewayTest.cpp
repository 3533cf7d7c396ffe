// The strategy gateway: basic authorization, and the document of the codes asked for in the
// form the client reads.

#include <gtest/gtest.h>

#include "server/ServerFixture.h"
#include "wire/Crypto.h"
#include "wire/GameStrategies.h"
#include "wire/StrategyDocument.h"
#include "wire/StrategyGateway.h"

namespace glorvin::server::test {
namespace {

const std::string AUTHORIZATION = "Basic " + Base64Encode(std::string(AB_KEY) + ":" + AB_SECRET);

std::string Body(const std::string& codes, const std::string& appKey = AB_KEY) {
  StrategyDataBody data;
  data.server_flag = "0";
  data.app_secret = AB_SECRET;
  data.business_codes = codes;
  StrategyBody body;
  body.app_key = appKey;
  body.data = ToJsonText(data);
  return ToJsonText(body);
}

// What the client does with a variable before parsing it: strip the quotes around it and drop
// every backslash.
std::string Cleaned(std::string text) {
  while (!text.empty() && text.front() == '"') text.erase(text.begin());
  while (!text.empty() && text.back() == '"') text.pop_back();
  std::string out;
  for (char c : text) {
    if (c != '\\') out += c;
  }
  return out;
}

template <class T>
T Strategy(const StrategyItem& item) {
  EXPECT_FALSE(item.variables.empty()) << item.business_code;
  Result<T> parsed = ParseRecord<T>(Cleaned(item.variables.empty() ? "" : item.variables[0].var_value));
  EXPECT_TRUE(parsed) << item.business_code << ": " << (parsed ? "" : parsed.ErrorText());
  return parsed ? *parsed : T{};
}

class ServerGatewayTest : public ServerFixture {
 protected:
  void SetUp() override { Start(); }

  std::vector<StrategyItem> Items(const std::string& codes) {
    Reply reply = Gateway(Body(codes), AUTHORIZATION);
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.code, 0) << reply.msg;
    BaseDataStrategy data = reply.As<BaseDataStrategy>();
    Result<StrategyListData> list = ParseRecord<StrategyListData>(data.data);
    EXPECT_TRUE(list) << data.data;
    return list ? list->items : std::vector<StrategyItem>();
  }
};

TEST_F(ServerGatewayTest, AnswersOnlyTheAbKeyAndSecret) {
  struct Case {
    const char* name;
    std::string authorization;
  } cases[] = {
      {"none", ""},
      {"another secret", "Basic " + Base64Encode(std::string(AB_KEY) + ":other")},
      {"the pair unencoded", std::string("Basic ") + AB_KEY + ":" + AB_SECRET},
      {"another scheme", "Bearer " + Base64Encode(std::string(AB_KEY) + ":" + AB_SECRET)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reply reply = Gateway(Body("4"), c.authorization);
    EXPECT_EQ(reply.status, 401);
    EXPECT_EQ(reply.code, 10401);
  }
  EXPECT_EQ(Gateway(Body("4", "other-app"), AUTHORIZATION).code, 10402);
  EXPECT_EQ(Gateway("not json", AUTHORIZATION).code, 1004);
}

TEST_F(ServerGatewayTest, ServesTheItemsOfTheCodesAskedForInTheirOrder) {
  std::vector<StrategyItem> startup = Items("4,isUpdate");
  ASSERT_EQ(startup.size(), 2u);
  EXPECT_EQ(startup[0].business_code, "4");
  EXPECT_EQ(startup[1].business_code, "isUpdate");

  std::vector<StrategyItem> games = Items("scratch_cash,slot_cash,box_cash,turntable_cash,nothing,slot_cash");
  std::vector<std::string> codes;
  for (const StrategyItem& item : games) codes.push_back(item.business_code);
  EXPECT_EQ(codes, (std::vector<std::string>{"scratch_cash", "slot_cash", "box_cash", "turntable_cash"}));
  EXPECT_EQ(Items("").size(), 7u) << "no codes: the whole document";
}

TEST_F(ServerGatewayTest, TheShippedDocumentParsesAsTheClientReadsIt) {
  std::vector<StrategyItem> items = Items("scratch_cash,slot_cash,turntable_cash,box_cash,4,ad_native,isUpdate");
  ASSERT_EQ(items.size(), 7u);
  for (const StrategyItem& item : items) {
    EXPECT_FALSE(item.version_id.empty()) << item.business_code;
    ASSERT_FALSE(item.variables.empty()) << item.business_code;
    if (item.business_code != "4") {
      EXPECT_EQ(item.variables[0].var_key, item.business_code);
    }
  }
  // The game strategies travel as quoted, backslash-escaped texts.
  EXPECT_EQ(items[0].variables[0].var_value.substr(0, 3), "\"{\\");

  ScratchStrategy scratch = Strategy<ScratchStrategy>(items[0]);
  EXPECT_EQ(scratch.extra_num, 3);
  ASSERT_EQ(scratch.cards.size(), 60u);
  EXPECT_EQ(scratch.cards[0].card_amount, 50000);
  EXPECT_EQ(scratch.cards[5].sub_amount, 0) << "an empty text reads as 0";
  int32_t subTotal = 0;
  for (const ScratchSubStrategy& sub : scratch.subs) subTotal += sub.sub_prob;
  EXPECT_EQ(subTotal, 10000);
  EXPECT_EQ(scratch.motivatedConfig.beginTimes, 4);

  SlotStrategy slot = Strategy<SlotStrategy>(items[1]);
  EXPECT_EQ(slot.rate, 75);
  EXPECT_EQ(slot.configs.size(), 2u);
  EXPECT_EQ(slot.slots.size(), 9u);
  TurntableStrategy wheel = Strategy<TurntableStrategy>(items[2]);
  ASSERT_EQ(wheel.configs.size(), 18u);
  EXPECT_EQ(wheel.configs[10].currencyCode, "USD");
  EXPECT_EQ(wheel.configs[10].amount, 0.01f);
  BoxStrategy box = Strategy<BoxStrategy>(items[3]);
  EXPECT_EQ(box.configs.size(), 2u);
  EXPECT_EQ(box.motivatedConfig.duration, 180);

  EXPECT_EQ(items[4].variables[0].var_key, "target_user");
  EXPECT_EQ(items[4].variables[0].var_value, "1");
  EXPECT_GT(Strategy<NativeStrategy>(items[5]).nativeAdMax, 0);
  EXPECT_EQ(Strategy<UpdateStrategy>(items[6]).isUpdate, 0);
}

TEST_F(ServerGatewayTest, ADocumentMayGiveAStrategyAsJsonAndItIsServedQuoted) {
  Stop();
  options.strategyText = R"({"items": [{"business_code": "box_cash", "version_id": "v9", "variables": [
      {"var_key": "box_cash", "var_value": {"adsBegin": 1, "configs": [{"currencyCode": "GOLD", "amount": 7,
       "weight": 1}]}}]}]})";
  Start();
  std::vector<StrategyItem> items = Items("box_cash");
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].variables[0].var_value.front(), '"');
  BoxStrategy box = Strategy<BoxStrategy>(items[0]);
  EXPECT_EQ(box.adsBegin, 1);
  ASSERT_EQ(box.configs.size(), 1u);
  EXPECT_EQ(box.configs[0].amount, 7);
  EXPECT_TRUE(Items("4").empty());
}

TEST_F(ServerGatewayTest, ABrokenDocumentKeepsTheServerFromStarting) {
  Stop();
  for (const char* text : {"not json", R"({"items": [{"variables": []}]})", R"({"items": 5})"}) {
    SCOPED_TRACE(text);
    options.strategyText = text;
    GlorvinServer broken(options);
    EXPECT_FALSE(broken.Start());
  }
}

}  // namespace
}  // namespace glorvin::server::test
