// The wire forms of the records as the servers see them: query texts, JSON bodies with their
// nulls and member order, and lenient reading of replies.

#include <gtest/gtest.h>

#include <string>

#include "core/AppConfig.h"
#include "wire/AccountRecords.h"
#include "wire/GameServerRequest.h"
#include "wire/GameServerResponse.h"
#include "wire/GameStrategies.h"
#include "wire/LettoRecords.h"
#include "wire/Record.h"
#include "wire/WithdrawRecords.h"

namespace glorvin {
namespace {

// Each member becomes name=value& with a trailing ampersand, and an empty value still keeps its
// name. These texts are compared whole, so any change in member order or a dropped empty member
// fails here.
TEST(NetRecords, QueryTextsPutDerivedPropertiesFirstAndRandomLast) {
  AssetsRequestModel all;
  all.random = "1700000000000";
  // The copy carries the same random, so the two expected texts differ only in the currencies
  // value.
  AssetsRequestModel coins = all;
  coins.currencies = "GOLD";
  WithdrawRequestModel list;
  list.assetType = 8;
  list.random = "5";
  LettoHistoryRequest page;
  page.pageSize = 20;
  page.pageNum = 1;
  page.random = "7";
  struct Case {
    std::string text;
    std::string expected;
  };
  for (const Case& c :
       {Case{ToQueryText(all), "currencies=&random=1700000000000&"},
        Case{ToQueryText(coins), "currencies=GOLD&random=1700000000000&"},
        Case{ToQueryText(list), "assetType=8&paymentTypeCode=&paymentAccount=&paymentAmount=0&random=5&"},
        Case{ToQueryText(page), "pageSize=20&pageNum=1&random=7&"},
        Case{ToQueryText(BaseRequestModel{"9"}), "random=9&"}}) {
    EXPECT_EQ(c.text, c.expected);
  }
}

// The amount travels as a JSON text, "-5" with quotes. The extensions member is itself a text that
// happens to hold JSON, so its inner quotes come out escaped instead of the object being nested.
TEST(NetRecords, BalanceChangeBodyKeepsFieldOrderWithRandomLast) {
  AssetRequestModel change;
  change.amount = "-5";
  change.assetType = "LUCKY_SLOT";
  change.transactionType = "20301";
  change.eventName = "老虎机";
  change.rd = "1700000000000123";
  change.secret = "abc";
  change.extensions = "{\"a\":1}";
  change.random = "1700000000000";
  EXPECT_EQ(ToJsonText(change),
            "{\"amount\":\"-5\",\"assetType\":\"LUCKY_SLOT\",\"transactionType\":\"20301\",\"eventName\":\"老虎机\","
            "\"rd\":\"1700000000000123\",\"secret\":\"abc\",\"extensions\":\"{\\\"a\\\":1}\",\"random\":"
            "\"1700000000000\"}");
}

// Plain numbers, flags and texts that were never set are written as 0, false and "", while the
// unset extensions and stat appear as null. No member is left out of the body.
TEST(NetRecords, GameServerRequestWritesNullsForItsAbsentParts) {
  GameServerRequest request;
  request.gameCode = "GameSignin";
  request.cachedVideo = 2;
  request.bizAction.productversioncode = "3";
  request.bizAction.is_vpn = true;
  request.random = "11";
  EXPECT_EQ(ToJsonText(request),
            "{\"gameCode\":\"GameSignin\",\"cachedInterstitial\":0,\"cachedVideo\":2,\"cachedNative\":0,"
            "\"bizAction\":{\"productversionname\":\"\",\"productversioncode\":\"3\",\"channel\":\"\","
            "\"country_code_client\":\"\",\"white_list\":\"\",\"is_root\":false,\"is_agency\":false,"
            "\"is_debug\":false,\"is_vpn\":true},\"extensions\":null,\"stat\":null,\"random\":\"11\"}");
  // Once given a value, stat changes from null to a nested object. The braces fill video,
  // interstitial and statType in that order, and only this fragment is searched for, since the
  // rest of the body was checked above.
  request.stat = GameServerAdStat{1, 0, 1};
  EXPECT_NE(ToJsonText(request).find("\"stat\":{\"video\":1,\"interstitial\":0,\"statType\":1}"), std::string::npos);
}

// The redNumber is a plain number and so goes out as 0 when unused, whereas period and blueNumbers
// are null until assigned. The second ticket shows both kinds side by side: period is still null
// while the list is written in its given order.
TEST(NetRecords, LettoRequestWritesNullsForMembersItsTypeDoesNotUse) {
  LettoRequest state;
  EXPECT_EQ(ToJsonText(state), "{\"type\":0,\"period\":null,\"redNumber\":0,\"blueNumbers\":null}");
  LettoRequest ticket;
  ticket.type = 1;
  ticket.redNumber = 7;
  ticket.blueNumbers = std::vector<int32_t>{1, 2, 3, 4, 59};
  EXPECT_EQ(ToJsonText(ticket), "{\"type\":1,\"period\":null,\"redNumber\":7,\"blueNumbers\":[1,2,3,4,59]}");
}

TEST(NetRecords, RepliesReadLeniently) {
  // Nulls skipped, numbers as texts, unknown members ignored, absent data stays absent.
  auto reply = ParseRecord<GameServerResponse>(
      R"({"code":"0","msg":null,"extra":1,"data":{"versionId":"v9","totalLevel":"27","doubled":true,
          "ads":{"cache":{"video":true},"actual":{"interstitial":1}},
          "extensions":{"GameLuckyScratch":{"award":{"currency":"USD","amount":"0.5","hit":true},
                                            "awardExt":{"currency":"GOLD","amount":300}}},
          "awards":[{"awardType":8,"currency":"USD","amount":0.5}],"balances":null}})");
  // The fatal ASSERT forms stop the test here, because the lines below dereference the reply, its
  // data and its optional parts.
  ASSERT_TRUE(reply.Ok()) << reply.ErrorText();
  ASSERT_TRUE(reply->data);
  const GameServerData& data = *reply->data;
  EXPECT_EQ(data.versionId, "v9");
  EXPECT_EQ(data.totalLevel, 27);
  ASSERT_TRUE(data.ads);
  EXPECT_TRUE(data.ads->cache.video);
  // The cache object names only video, so its other flags keep their false default instead of
  // making the reply fail.
  EXPECT_FALSE(data.ads->cache.natives);
  EXPECT_TRUE(data.ads->actual.interstitial);
  ASSERT_TRUE(data.extensions && data.extensions->GameLuckyScratch);
  EXPECT_FALSE(data.extensions->GameSignin);
  // The award has its hit flag set, so its "0.5" is the whole amount and the 300 GOLD of awardExt
  // does not count. The type follows the same choice, giving Money for USD.
  EXPECT_FLOAT_EQ(data.extensions->GameLuckyScratch->GetAllAmount(), 0.5f);
  EXPECT_EQ(data.extensions->GameLuckyScratch->GetAwardType(), AssetType::Money);
  EXPECT_TRUE(data.balances.empty());

  // A reply without data still parses, so callers have to test data before using it.
  auto bare = ParseRecord<AccountResponse>(R"({"code":0})");
  ASSERT_TRUE(bare.Ok());
  EXPECT_FALSE(bare->data);

  // Leniency covers values, not structure: an object where a list is expected makes the whole
  // parse fail.
  auto wrongShape = ParseRecord<AccountResponse>(R"({"code":0,"data":{"list":{"a":1}}})");
  EXPECT_FALSE(wrongShape.Ok());
}

// With hit unset, the amount and type come from awardExt: 3 and LuckSlot. Setting hit on award
// switches both to award: 5 and Money. GetBigAwardType reports award's type even while hit is
// unset.
TEST(NetRecords, ScratchAwardHelpersFollowTheHitFlag) {
  GameServerLuckyScratch card;
  card.award = GameServerAward{8, "USD", 5.0f, 0, "", false};
  card.awardExt = GameServerAward{0, "LUCKY_SLOT", 3.0f, 0, "", false};
  EXPECT_FLOAT_EQ(card.GetAllAmount(), 3.0f);
  EXPECT_EQ(card.GetAwardType(), AssetType::LuckSlot);
  EXPECT_EQ(card.GetBigAwardType(), AssetType::Money);
  card.award.hit = true;
  EXPECT_FLOAT_EQ(card.GetAllAmount(), 5.0f);
  EXPECT_EQ(card.GetAwardType(), AssetType::Money);
}

// The record helpers and AppConfig must give the same answer for every input tried, including
// negative numbers, a lower-case code, an unlisted currency and an empty text. Only agreement is
// checked, not which type comes out.
TEST(NetRecords, AssetTypeOfAgreesWithAppConfig) {
  for (int32_t type = -3; type <= 12; ++type) {
    EXPECT_EQ(AssetTypeOf(type), AppConfig::GetAwardType(type)) << type;
    // The empty currency leaves just the number to decide the type. The extra parentheses keep the
    // preprocessor from splitting the braced list at its commas into further macro arguments.
    EXPECT_EQ((GameServerAward{type, "", 0, 0, "", false}.GetAssetsType()), AppConfig::GetAwardType(type));
  }
  for (const char* code : {"GOLD", "LUCKY_SLOT", "USD", "gold", "EUR", ""}) {
    EXPECT_EQ(AssetTypeOf(std::string_view(code)), AppConfig::GetAwardType(std::string_view(code))) << code;
  }
}

// Texts such as "24" are converted to the member's own number type. An empty text or a null leaves
// the member at zero, as duration, interval, sub_amount and defaultInterstitial are given here,
// and neither fails the parse.
TEST(NetRecords, StrategyNumbersMayBeTextsAndEmptyTextsLeaveZero) {
  auto strategy = ParseRecord<ScratchStrategy>(
      R"({"extra_num":"3","new_inter":"24","motivatedConfig":{"beginTimes":4,"interval":null,"duration":""},
          "cards":[{"currency_code":"GOLD","card_amount":"50000","card_prob":"10","sub_amount":"",
                    "defaultInterstitial":""}]})");
  ASSERT_TRUE(strategy.Ok()) << strategy.ErrorText();
  EXPECT_EQ(strategy->extra_num, 3);
  EXPECT_FLOAT_EQ(strategy->new_inter, 24.0f);
  EXPECT_EQ(strategy->motivatedConfig.beginTimes, 4);
  EXPECT_EQ(strategy->motivatedConfig.interval, 0);
  // The size is asserted first so that a missing card ends the test before cards[0] is read.
  ASSERT_EQ(strategy->cards.size(), 1u);
  EXPECT_FLOAT_EQ(strategy->cards[0].card_amount, 50000.0f);
  EXPECT_FLOAT_EQ(strategy->cards[0].sub_amount, 0.0f);
  EXPECT_EQ(strategy->cards[0].defaultInterstitial, 0);
}

}  // namespace
}  // namespace glorvin
