#include "net/ConfigNetworkManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "net/BuiltInStrategies.h"
#include "net/NetFixture.h"
#include "net/StrategyEvents.h"
#include "net/StrategyVersions.h"
#include "platform/Settings.h"
#include "support/AssetChecks.h"
#include "wire/Crypto.h"

namespace glorvin {
namespace {

using test::FakeHttpClient;
using test::TrackedEvent;

StrategyItem Item(std::string code, std::string version, std::vector<StrategyVar> variables) {
  return StrategyItem{std::move(code), std::move(version), std::move(variables)};
}

std::vector<std::string> WheelIds(const TurntableStrategy& strategy) {
  std::vector<std::string> ids;
  for (const auto& prize : strategy.configs) ids.push_back(prize.id);
  return ids;
}

class StrategyGateway : public test::NetFixture {
 protected:
  StrategyGateway() {
    applied = Get<StrategyEvents>().onApplied.Connect([this] { ++rebuilds; });
  }
  ConfigNetworkManager& config() { return Get<ConfigNetworkManager>(); }
  std::vector<TrackedEvent> ParseEvents() const {
    std::vector<TrackedEvent> found;
    for (const auto& e : events) {
      if (e.name == "parsing_strategy") found.push_back(e);
    }
    return found;
  }
  int rebuilds = 0;
  Connection applied;
};

// ---- HandleData ----

TEST_F(StrategyGateway, AQuotedEscapedStrategyStringIsCleanedBeforeParsing) {
  std::vector<StrategyItem> items = {
      Item("scratch_cash", "v7", {{"scratch_cash", R"("{\"extra_num\":3,\"adsBegin\":\"5\",\"cards\":[]}")"}})};
  config().HandleData(items);
  ASSERT_TRUE(config().scratchStrategy);
  EXPECT_EQ(config().scratchStrategy->extra_num, 3);
  EXPECT_EQ(config().scratchStrategy->adsBegin, 5);
  EXPECT_EQ(config().scratchStrategy->motivatedConfig.version, "v7");
  EXPECT_EQ(Get<StrategyVersions>().versionList[0], "v7");
  EXPECT_TRUE(ParseEvents().empty());
}

TEST_F(StrategyGateway, GetTargetStrategyKeepsTheCleanedTextInTheItem) {
  StrategyItem item = Item("box_cash", "v1", {{"other", "x"}, {"box_cash", R"(""{\"adsBegin\":1}"")"}});
  auto box = config().GetTargetStrategy<BoxStrategy>("box_cash", item, "v1");
  ASSERT_TRUE(box);
  EXPECT_EQ(box->adsBegin, 1);
  EXPECT_EQ(item.variables[1].var_value, "{\"adsBegin\":1}");
  EXPECT_EQ(item.variables[0].var_value, "x");
  EXPECT_FALSE(config().GetTargetStrategy<BoxStrategy>("slot_cash", item, "v1"));
}

TEST_F(StrategyGateway, AGameItemWithoutItsVariableFallsBackWithoutAParseEvent) {
  config().HandleData({Item("turntable_cash", "v3", {{"something_else", "{}"}})});
  ASSERT_TRUE(config().turntableStrategy);
  EXPECT_EQ(config().turntableStrategy->configs.size(), 18u);
  EXPECT_EQ(config().turntableStrategy->motivatedConfig.version, "location");
  EXPECT_EQ(Get<StrategyVersions>().versionList[1], "location");
  EXPECT_TRUE(ParseEvents().empty());
  EXPECT_EQ(t.errors, std::vector<std::string>{"Strategy turntable_cash (version v3) has no variable turntable_cash; "
                                               "the built-in strategy is used"});
}

TEST_F(StrategyGateway, ABrokenStrategyRecordsTheParseEventAndFallsBack) {
  struct Case {
    const char* code;
    const char* value;
    size_t slot;
  };
  for (const Case c : {Case{"turntable_cash", "{\"configs\":[", 1}, Case{"scratch_cash", "{\"cards\":{}}", 0},
                       Case{"slot_cash", "not json", 3}, Case{"box_cash", "[]", 2}}) {
    SCOPED_TRACE(c.code);
    events.clear();
    config().HandleData({Item(c.code, "v-broken", {{c.code, c.value}})});
    const auto parse = ParseEvents();
    ASSERT_EQ(parse.size(), 1u);
    EXPECT_EQ(parse[0].id, "402");
    EXPECT_EQ(parse[0].value, "0");
    EXPECT_EQ(parse[0].version, "v-broken");
    ASSERT_TRUE(parse[0].extras);
    ASSERT_EQ(parse[0].extras->size(), 1u);
    EXPECT_EQ(parse[0].extras->front().first, "strategy_error");
    EXPECT_FALSE(parse[0].extras->front().second.empty());
    EXPECT_EQ(Get<StrategyVersions>().versionList[c.slot], "location");
  }
  EXPECT_EQ(config().turntableStrategy->configs.size(), 18u);
  EXPECT_EQ(config().scratchStrategy->cards.size(), 60u);
  EXPECT_EQ(config().slotStrategy->slots.size(), 9u);
  EXPECT_EQ(config().boxStrategy->configs.size(), 2u);
  ASSERT_EQ(t.errors.size(), 4u) << "players keep the built-in strategy, and the log says why";
  EXPECT_EQ(t.errors[0],
            "Strategy turntable_cash (version v-broken) does not parse: not JSON: line 1, column 13: "
            "unexpected end of input; expected '[', '{', or a literal");
  EXPECT_EQ(t.errors[1],
            "Strategy scratch_cash (version v-broken) does not parse: cards: expected a list, found an object");
  EXPECT_EQ(t.errors[3], "Strategy box_cash (version v-broken) does not parse: expected an object, found a list");
}

TEST_F(StrategyGateway, WhatKeepsAGameStrategyFromBeingReadIsLoggedAsAnError) {
  struct Case {
    const char* name;
    StrategyVar variable;
    const char* error;
  };
  const std::vector<Case> cases = {
      {"a wrong type",
       {"slot_cash", R"({"rate":75,"slots":[{"id":"1","weight":"sixty"}]})"},
       "Strategy slot_cash (version v5) does not parse: slots[0].weight: expected a number, found a text that is not "
       "a number"},
      {"a number out of range",
       {"slot_cash", R"({"slots":[{"id":"1","weight":3000000000}]})"},
       "Strategy slot_cash (version v5) does not parse: slots[0].weight: number out of range"},
      {"a truncated text",
       {"slot_cash", "{\"rate\":75,\n\"slots\":[{\"id\":\"1\","},
       "Strategy slot_cash (version v5) does not parse: not JSON: line 2, column 20: unexpected end of input; "
       "expected string literal"},
      {"a wrong var_key",
       {"slot", R"({"rate":75})"},
       "Strategy slot_cash (version v5) has no variable slot_cash; the built-in strategy is used"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    t.errors.clear();
    config().HandleData({Item("slot_cash", "v5", {c.variable})});
    EXPECT_EQ(t.errors, std::vector<std::string>{c.error});
    ASSERT_TRUE(config().slotStrategy);
    EXPECT_EQ(config().slotStrategy->motivatedConfig.version, "location");
    EXPECT_EQ(config().slotStrategy->slots.size(), 9u);
  }
}

TEST_F(StrategyGateway, AMisspeltMemberIsIgnoredAndNamedInTheDebugLog) {
  config().HandleData({Item("slot_cash", "v6", {{"slot_cash", R"({"rate":60,"slots":[{"id":"1","wieght":5}]})"}})});
  ASSERT_TRUE(config().slotStrategy);
  EXPECT_EQ(config().slotStrategy->rate, 60);
  EXPECT_EQ(config().slotStrategy->slots.at(0).weight, 0);
  EXPECT_TRUE(t.errors.empty());
  EXPECT_NE(std::find(t.debugLines.begin(), t.debugLines.end(),
                      "Strategy slot_cash (version v6): slots[0].wieght is not a member the game reads"),
            t.debugLines.end());
}

TEST_F(StrategyGateway, NativeAndUpdateStrategiesHaveNoFallback) {
  config().HandleData({Item("ad_native", "n1", {{"ad_native", R"({"nativeAdBegin":2,"nativeAdMax":"9"})"}}),
                       Item("isUpdate", "u1", {{"isUpdate", R"({"isUpdate":1,"Url":"https://store.test/app"})"}})});
  ASSERT_TRUE(config().nativeStrategy && config().updateStrategy);
  EXPECT_EQ(config().nativeStrategy->nativeAdMax, 9);
  EXPECT_EQ(config().updateStrategy->Url, "https://store.test/app");
  config().HandleData({Item("ad_native", "n2", {{"ad_native", "{"}}), Item("isUpdate", "u2", {})});
  EXPECT_FALSE(config().nativeStrategy);
  EXPECT_FALSE(config().updateStrategy);
  EXPECT_EQ(ParseEvents().size(), 1u);
}

TEST_F(StrategyGateway, TheWheelIsShuffledAfreshOnEveryAcceptedDocument) {
  const std::vector<std::string> tableOrder = WheelIds(BuiltInStrategies::Turntable());
  std::set<std::vector<std::string>> orders;
  for (int i = 0; i < 4; ++i) {
    config().HandleData({Item("turntable_cash", "v", {})});
    std::vector<std::string> ids = WheelIds(*config().turntableStrategy);
    std::vector<std::string> sorted = ids;
    std::sort(sorted.begin(), sorted.end());
    std::vector<std::string> expected = tableOrder;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(sorted, expected);
    orders.insert(ids);
  }
  EXPECT_EQ(orders.size(), 4u);
  EXPECT_EQ(orders.count(tableOrder), 0u);

  // A parsed document's prizes are shuffled too.
  std::string prizes = "{\"configs\":[";
  for (int id = 1; id <= 12; ++id) prizes += (id > 1 ? ",{\"id\":\"" : "{\"id\":\"") + std::to_string(id) + "\"}";
  prizes += "]}";
  config().HandleData({Item("turntable_cash", "v9", {{"turntable_cash", prizes}})});
  const auto ids = WheelIds(*config().turntableStrategy);
  EXPECT_EQ(ids.size(), 12u);
  EXPECT_FALSE(std::is_sorted(ids.begin(), ids.end(), [](auto& a, auto& b) { return std::stoi(a) < std::stoi(b); }));
}

TEST_F(StrategyGateway, TargetUserRules) {
  struct Case {
    const char* name;
    std::vector<StrategyItem> items;
    bool target;
  };
  const std::vector<Case> cases = {
      {"first variable 1, any key", {Item("4", "t", {{"whatever", "1"}})}, true},
      {"later target_user 1", {Item("4", "t", {{"a", "0"}, {"target_user", "1"}})}, true},
      {"single target_user 0", {Item("4", "t", {{"target_user", "0"}})}, false},
      {"later variable 1 with another key", {Item("4", "t", {{"a", "0"}, {"b", "1"}})}, false},
      {"no variables", {Item("4", "t", {})}, false},
      {"no 4 item", {Item("isUpdate", "u", {})}, false},
      {"two items, the second says no", {Item("4", "t", {{"k", "1"}}), Item("4", "t", {{"k", "0"}})}, false},
      {"two items, the second says yes", {Item("4", "t", {{"k", "0"}}), Item("4", "t", {{"target_user", "1"}})}, true},
      {"value must be exactly 1", {Item("4", "t", {{"target_user", " 1"}, {"x", "\"1\""}})}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(config().HandleData(c.items), c.target) << c.name;
  }
}

TEST_F(StrategyGateway, GamesMissingFromADocumentKeepTheirStrategies) {
  config().HandleData({Item("slot_cash", "s1", {{"slot_cash", R"({"rate":60})"}})});
  config().HandleData({Item("box_cash", "b1", {})});
  ASSERT_TRUE(config().slotStrategy);
  EXPECT_EQ(config().slotStrategy->rate, 60);
  EXPECT_EQ(Get<StrategyVersions>().versionList[3], "s1");
  EXPECT_FALSE(config().scratchStrategy);
  EXPECT_FALSE(config().turntableStrategy);
  EXPECT_EQ(rebuilds, 2);
}

// ---- the built-in strategies, as tabled ----

TEST(BuiltInStrategiesTest, AreTheShippedFileAndItNamesOnlyMembersTheStrategiesHave) {
  const std::string shipped = test::ReadSourceFile("assets/strategy/builtin.json");
  ASSERT_FALSE(shipped.empty());
  EXPECT_EQ(BuiltInStrategies::DocumentText(), shipped) << "rebuild after changing assets/strategy/builtin.json";
  const std::optional<Json> file = ParseJson(shipped);
  ASSERT_TRUE(file);
  Json known = Json::object();
  known["scratch"] = ToJson(BuiltInStrategies::Scratch());
  known["turntable"] = ToJson(BuiltInStrategies::Turntable());
  known["slot"] = ToJson(BuiltInStrategies::Slot());
  known["box"] = ToJson(BuiltInStrategies::Box());
  EXPECT_EQ(test::UnknownMembers(*file, known), std::vector<std::string>{});
}

TEST_F(StrategyGateway, BuiltInScratchStrategy) {
  const ScratchStrategy s = BuiltInStrategies::Scratch();
  EXPECT_EQ(s.extra_num, 3);
  EXPECT_EQ(s.new_inter, 24);
  EXPECT_EQ(s.adsBegin, 2);
  EXPECT_EQ(s.adsInterval, 2);
  EXPECT_EQ(s.motivatedConfig.beginTimes, 4);
  EXPECT_EQ(s.motivatedConfig.motivatedRate, 3);
  EXPECT_EQ(s.motivatedConfig.maxTimes, 0);
  ASSERT_EQ(s.subs.size(), 13u);
  EXPECT_EQ(std::accumulate(s.subs.begin(), s.subs.end(), 0, [](int a, const auto& sub) { return a + sub.sub_prob; }),
            10000);
  EXPECT_EQ(s.subs.front().sub_amount, 800);
  EXPECT_EQ(s.subs.back().sub_amount, 7000);
  ASSERT_EQ(s.cards.size(), 60u);
  struct Row {
    size_t number;
    const char* currency;
    int32_t type;
    float amount;
    int32_t prob;
    const char* subCurrency;
    int32_t subType;
    float subAmount;
  };
  for (const Row r : {Row{1, "GOLD", 0, 50000, 10, "GOLD", 0, 0}, Row{2, "USD", 8, 0.5f, 5, "USD", 8, 0.01f},
                      Row{3, "USD", 8, 5, -1, "LUCKY_SLOT", 2, 5}, Row{4, "USD", 8, 1, -1, "USD", 0, 0},
                      Row{10, "USD", 8, 0.5f, 10, "LUCKY_SLOT", 2, 3}, Row{30, "GOLD", 0, 999999, -1, "GOLD", 0, 0},
                      Row{47, "GOLD", 0, 1500000, -1, "GOLD", 0, 0}, Row{48, "GOLD", 0, 200000, -1, "LUCKY_SLOT", 2, 3},
                      Row{58, "GOLD", 0, 10000, 40, "GOLD", 0, 0}, Row{60, "USD", 8, 1000, -1, "GOLD", 0, 0}}) {
    SCOPED_TRACE(r.number);
    const ScratchCardStrategy& card = s.cards[r.number - 1];
    EXPECT_EQ(card.currency_code, r.currency);
    EXPECT_EQ(card.award_type, r.type);
    EXPECT_FLOAT_EQ(card.card_amount, r.amount);
    EXPECT_EQ(card.card_prob, r.prob);
    EXPECT_EQ(card.sub_currency_code, r.subCurrency);
    EXPECT_EQ(card.sub_award_type, r.subType);
    EXPECT_FLOAT_EQ(card.sub_amount, r.subAmount);
    EXPECT_EQ(card.defaultInterstitial, 0);
    EXPECT_EQ(card.defaultMotivated, 0);
  }
  // Totals over the whole deck catch a row typed wrong anywhere.
  double cash = 0, coins = 0;
  int probs = 0, usd = 0, slotSubs = 0;
  for (const auto& card : s.cards) {
    (card.award_type == 8 ? cash : coins) += card.card_amount;
    if (card.card_prob > 0) probs += card.card_prob;
    usd += card.currency_code == "USD";
    slotSubs += card.sub_currency_code == "LUCKY_SLOT";
  }
  EXPECT_DOUBLE_EQ(cash, 5091.5);
  EXPECT_DOUBLE_EQ(coins, 7687999);
  EXPECT_EQ(probs, 340);
  EXPECT_EQ(usd, 32);
  EXPECT_EQ(slotSubs, 6);
}

TEST_F(StrategyGateway, BuiltInWheelSlotAndBoxStrategies) {
  const TurntableStrategy wheel = BuiltInStrategies::Turntable();
  EXPECT_EQ(wheel.adsBegin, 2);
  EXPECT_EQ(wheel.adsInterval, 3);
  EXPECT_EQ(wheel.motivatedConfig.interval, 5);
  EXPECT_EQ(wheel.motivatedConfig.duration, 3600);
  EXPECT_EQ(wheel.motivatedConfig.maxTimes, 10);
  ASSERT_EQ(wheel.configs.size(), 18u);
  int weights = 0;
  for (size_t i = 0; i < wheel.configs.size(); ++i) {
    const auto& prize = wheel.configs[i];
    EXPECT_EQ(prize.id, std::to_string(i + 1));
    EXPECT_EQ(prize.currencyCode, i < 10 ? "GOLD" : "USD");
    EXPECT_EQ(prize.awardType, i < 10 ? 0 : 8);
    EXPECT_EQ(prize.weightForFirst, 0);
    weights += prize.weight;
  }
  EXPECT_EQ(weights, 1000);
  EXPECT_FLOAT_EQ(wheel.configs[9].amount, 80000);
  EXPECT_FLOAT_EQ(wheel.configs[10].amount, 0.01f);
  EXPECT_EQ(wheel.configs[10].weight, 40);
  EXPECT_EQ(wheel.configs[17].weight, 0);

  const SlotStrategy slot = BuiltInStrategies::Slot();
  EXPECT_EQ(slot.rate, 75);
  EXPECT_EQ(slot.adsBegin, 1);
  EXPECT_EQ(slot.motivatedConfig.beginTimes, 2);
  ASSERT_EQ(slot.configs.size(), 2u);
  EXPECT_EQ(slot.configs[0].type, 3);
  EXPECT_EQ(slot.configs[0].ticketCost, 100);
  EXPECT_EQ(slot.configs[0].maxTimes, 2);
  EXPECT_EQ(slot.configs[1].currencyCode, "LUCKY_SLOT");
  EXPECT_EQ(slot.configs[1].ticketCost, 5);
  EXPECT_EQ(slot.configs[1].maxTimes, 1);
  EXPECT_EQ(slot.configs[1].duration, 36);
  ASSERT_EQ(slot.slots.size(), 9u);
  EXPECT_FLOAT_EQ(slot.slots[0].amount, 3000);
  EXPECT_EQ(slot.slots[0].weight, 60);
  EXPECT_FLOAT_EQ(slot.slots[8].amount, 500000);
  EXPECT_EQ(slot.slots[8].id, "9");

  const BoxStrategy box = BuiltInStrategies::Box();
  EXPECT_EQ(box.motivatedConfig.duration, 180);
  ASSERT_EQ(box.configs.size(), 2u);
  EXPECT_EQ(box.configs[0].amount, 4000);
  EXPECT_EQ(box.configs[0].weight, 60);
  EXPECT_EQ(box.configs[1].currencyCode, "LUCKY_SLOT");
  EXPECT_EQ(box.configs[1].amount, 3);
  EXPECT_EQ(box.configs[1].weight, 40);
}

// ---- the gateway ----

TEST_F(StrategyGateway, RequestCarriesTheTestBodyUnderBasicAuthorization) {
  EXPECT_EQ(config().baseAuthor, "Basic " + Base64Encode("abkey:absecret"));
  config().FetchStrategy("4,isUpdate", "{\"ignored\":1}", [](bool, const std::string&) {});
  const HttpRequest& sent = http->LastRequest();
  EXPECT_EQ(sent.method, "POST");
  EXPECT_EQ(sent.url, std::string(test::STRATEGY_URL) + "/gateway/open/api/v1/ab/met");
  const HttpHeaders expected = {{"Content-Type", "application/json"}, {"Authorization", "Basic YWJrZXk6YWJzZWNyZXQ="}};
  EXPECT_EQ(sent.headers, expected);
  EXPECT_EQ(sent.timeoutMs, 15000) << "a gateway that never answers fails the request";
  auto body = ParseRecord<StrategyBody>(sent.body);
  ASSERT_TRUE(body.Ok());
  EXPECT_EQ(body->app_key, "abkey");
  EXPECT_EQ(body->handle_type, 0);
  EXPECT_EQ(body->sign, "");
  EXPECT_EQ(body->data,
            "{\"server_flag\":\"0\",\"app_secret\":\"absecret\",\"google_id\":\"00000000-0000-4000-8000-000000000001\","
            "\"channel_code\":\"Editor\",\"user_id\":\"FASHOFASF\",\"business_codes\":\"4,isUpdate\","
            "\"sdk_version_name\":\"1.0.2\",\"bat_id\":\"00000000-0000-4000-8000-000000000002\",\"brand\":\"Desk\","
            "\"country_code_client\":\"US\",\"model\":\"Desk-1\",\"os_version_name\":\"mac os\","
            "\"product_version_code\":\"3\",\"product_version_name\":\"1.4.0\",\"biz_action\":{\"is_vpn\":false,"
            "\"is_root\":false,\"is_agency\":false,\"is_debug\":false,\"productversioncode\":\"3\","
            "\"productversionname\":\"1.4.0\",\"channel\":\"Organic\",\"white_list\":"
            "\"00000000-0000-4000-8000-000000000003\",\"days_register\":2,\"times_withdraw\":0,"
            "\"times_withdraw_cash\":0,\"user_balance\":\"0\",\"user_balance_cash\":\"1\"}}");
  EXPECT_NE(sent.body.find("\"data\":\"{\\\"server_flag\\\""), std::string::npos);

  // The body is built once; later requests only change the business codes.
  config().strategyBody->user_id = "kept";
  config().FetchStrategy("scratch_cash", "", [](bool, const std::string&) {});
  auto later = ParseRecord<StrategyDataBody>(ParseRecord<StrategyBody>(http->LastRequest().body)->data);
  ASSERT_TRUE(later.Ok());
  EXPECT_EQ(later->business_codes, "scratch_cash");
  EXPECT_EQ(later->user_id, "kept");
}

TEST_F(StrategyGateway, FixedIdsTheConfigurationLeavesUnsetAreMadeOnceInUuidForm) {
  Configuration& settings = Get<Configuration>();
  for (const char* key : {"strategy_google_id", "strategy_bat_id", "strategy_white_list"}) {
    settings.Set(key, Configuration::Json(nullptr));
  }
  const StrategyDataBody body = config().GetTestBody("4");
  const std::regex uuid("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
  std::set<std::string> ids;
  for (const std::string* id : {&body.google_id, &body.bat_id, &body.biz_action.white_list}) {
    EXPECT_TRUE(std::regex_match(*id, uuid)) << *id;
    ids.insert(*id);
  }
  EXPECT_EQ(ids.size(), 3u);
  // Kept with the stored settings, as the device id is: the next body has the same ones.
  EXPECT_EQ(Get<Settings>().GetString("desktop_strategy_bat_id"), body.bat_id);
  const StrategyDataBody again = config().GetTestBody("4");
  EXPECT_EQ(again.google_id, body.google_id);
  EXPECT_EQ(again.bat_id, body.bat_id);
  EXPECT_EQ(again.biz_action.white_list, body.biz_action.white_list);
}

TEST_F(StrategyGateway, RepliesAndTheirOutcomes) {
  const std::string document = DumpJson(ToJson(StrategyListData{
      {Item("4", "t1", {{"target_user", "1"}}), Item("slot_cash", "s2", {{"slot_cash", R"("{\"rate\":\"50\"}")"}})}}));
  BaseStrategy good;
  good.data = BaseDataStrategy{document, "", 0};
  struct Case {
    const char* name;
    HttpResponse response;
    bool success;
    std::string msg;
    size_t errors;
    bool applied;
  };
  const std::vector<Case> cases = {
      {"transport failure", FakeHttpClient::TransportError(), false, "", 0, false},
      {"HTTP 401", FakeHttpClient::Status(401), false, "", 0, false},
      {"refused", FakeHttpClient::Ok(R"({"code":3,"msg":"bad sign"})"), false, "3bad sign", 0, false},
      {"not JSON", FakeHttpClient::Ok("<html>"), false, "", 1, false},
      {"document not JSON", FakeHttpClient::Ok(R"({"code":0,"data":{"data":"{items"}})"), false, "", 1, false},
      {"no data", FakeHttpClient::Ok(R"({"code":0})"), false, "", 1, false},
      {"accepted", FakeHttpClient::Ok(ToJsonText(good)), true, "", 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    t.errors.clear();
    std::vector<std::string> out;
    config().FetchStrategy("4,slot_cash", "", [&](bool ok, const std::string& msg) {
      out.push_back(std::string(ok ? "ok" : "failed") + "|" + msg);
    });
    ReplyWith(c.response);
    EXPECT_EQ(out, std::vector<std::string>{std::string(c.success ? "ok" : "failed") + "|" + c.msg});
    EXPECT_EQ(t.errors.size(), c.errors);
    EXPECT_EQ(config().slotStrategy.has_value(), c.applied);
  }
  EXPECT_EQ(config().slotStrategy->rate, 50);
  EXPECT_EQ(Get<StrategyVersions>().versionList[3], "s2");
  EXPECT_EQ(rebuilds, 1);
  EXPECT_TRUE(EventNames().empty());  // the gateway records no timing events
}

}  // namespace
}  // namespace glorvin
