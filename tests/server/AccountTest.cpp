// Login, balances and balance changes of the account server.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "server/ServerFixture.h"
#include "wire/Crypto.h"

namespace glorvin::server::test {
namespace {

namespace paths = server_paths;

class ServerAccountTest : public ServerFixture {
 protected:
  void SetUp() override { Start(); }

  std::vector<AssetsData> Assets(const std::string& token, std::optional<std::string> currencies, int32_t* code) {
    AssetsRequestModel request;
    request.currencies = std::move(currencies);
    request.random = "1";
    Reply reply = Get(paths::ACCOUNT, ToQueryText(request), token);
    *code = reply.code;
    return reply.code == 0 ? reply.As<AccountData>().list : std::vector<AssetsData>();
  }

  AssetRequestModel Signed(const std::string& amount, const std::string& asset) {
    AssetRequestModel request;
    request.amount = amount;
    request.assetType = asset;
    request.transactionType = "20001";
    request.eventName = "开宝箱";
    request.rd = NextRd();
    request.secret = Md5Hex(std::string(ASSET_KEY) + request.rd + ASSET_KEY);
    return request;
  }
};

TEST_F(ServerAccountTest, LoginFindsTheVisitorAgainByEitherDeviceId) {
  const Session first = Login("gaid-1", "aid-1");
  EXPECT_EQ(first.info.uid, "100001");
  EXPECT_EQ(first.info.currency, "USD");
  EXPECT_EQ(first.info.now, "2024-03-04 10:00:00");
  EXPECT_EQ(first.info.createTime, "2024-03-04 10:00:00");
  EXPECT_EQ(first.info.extensions, "");
  EXPECT_EQ(first.token.size(), 32u);

  Advance(90);
  const Session again = Login("gaid-1", "aid-1");
  EXPECT_EQ(again.info.uid, first.info.uid);
  EXPECT_NE(again.token, first.token);
  EXPECT_EQ(again.info.now, "2024-03-04 10:01:30");
  EXPECT_EQ(again.info.createTime, "2024-03-04 10:00:00");
  EXPECT_EQ(Login("", "aid-1").info.uid, first.info.uid);
  EXPECT_EQ(Login("gaid-1", "other-aid").info.uid, first.info.uid);
  EXPECT_NE(Login("gaid-2", "aid-2").info.uid, first.info.uid);

  // A new login of the device ends its earlier sessions: a token that leaked stops working once
  // the device logs in again.
  int32_t code = -1;
  Assets(first.token, std::nullopt, &code);
  EXPECT_EQ(code, 1003);
  const Session latest = Login("gaid-1", "aid-1");
  Assets(latest.token, std::nullopt, &code);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(Login("gaid-2", "aid-2").info.uid, Login("gaid-2", "aid-2").info.uid);
  Assets(latest.token, std::nullopt, &code);
  EXPECT_EQ(code, 0) << "another device's login leaves this one's session alone";
}

TEST_F(ServerAccountTest, ANewVisitorHoldsThreeEmptyAssetsAndCanAskForOne) {
  const Session session = Login("gaid-1");
  int32_t code = -1;
  std::vector<AssetsData> all = Assets(session.token, std::nullopt, &code);
  ASSERT_EQ(code, 0);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].currencyCode, "GOLD");
  EXPECT_EQ(all[0].assetType, 0);
  EXPECT_EQ(all[1].currencyCode, "LUCKY_SLOT");
  EXPECT_EQ(all[1].assetType, 2);
  EXPECT_EQ(all[2].currencyCode, "USD");
  EXPECT_EQ(all[2].assetType, 8);
  for (const AssetsData& asset : all) EXPECT_EQ(asset.amount, 0);

  std::vector<AssetsData> slot = Assets(session.token, "LUCKY_SLOT", &code);
  ASSERT_EQ(slot.size(), 1u);
  EXPECT_EQ(slot[0].currencyCode, "LUCKY_SLOT");
  Assets(session.token, "EUR", &code);
  EXPECT_EQ(code, 2004);
}

TEST_F(ServerAccountTest, BalanceChangesMoveOneAssetAndReportTheNewBalance) {
  const Session session = Login("gaid-1");
  Reply won = Change(session.token, "1500", "GOLD");
  ASSERT_EQ(won.code, 0) << won.msg;
  AssetsData after = won.As<AssetsData>();
  EXPECT_EQ(after.currencyCode, "GOLD");
  EXPECT_EQ(after.amount, 1500);
  EXPECT_FALSE(after.detailId.empty());

  EXPECT_EQ(Change(session.token, "0.35", "USD").As<AssetsData>().amount, 0.35f);
  EXPECT_EQ(Change(session.token, "0.05", "USD").As<AssetsData>().amount, 0.4f);
  // Down to exactly zero is allowed; a cent below is not.
  EXPECT_EQ(Change(session.token, "-0.4", "USD").code, 0);
  EXPECT_EQ(Balance(session.token, "USD"), 0);
  EXPECT_EQ(Change(session.token, "-1500", "GOLD").code, 0);
  Reply below = Change(session.token, "-0.01", "GOLD");
  EXPECT_EQ(below.code, 2003);
  EXPECT_EQ(Balance(session.token, "GOLD"), 0);
}

TEST_F(ServerAccountTest, RefusedChangesLeaveBalancesAndArchiveAlone) {
  const Session session = Login("gaid-1");
  ASSERT_EQ(Change(session.token, "100", "LUCKY_SLOT", "20001", "kept").code, 0);
  struct Case {
    const char* name;
    void (*edit)(AssetRequestModel&);
    int32_t code;
  } cases[] = {
      {"secret of another key", [](AssetRequestModel& r) { r.secret = Md5Hex("other" + r.rd + "other"); }, 2001},
      {"secret of another rd",
       [](AssetRequestModel& r) { r.secret = Md5Hex(std::string(ASSET_KEY) + "1" + ASSET_KEY); }, 2001},
      {"no secret", [](AssetRequestModel& r) { r.secret.clear(); }, 2001},
      {"rd that is not digits", [](AssetRequestModel& r) { r.rd = "12ab"; }, 1004},
      {"more than the balance", [](AssetRequestModel& r) { r.amount = "-100.5"; }, 2003},
      {"unknown asset", [](AssetRequestModel& r) { r.assetType = "EUR"; }, 2004},
      {"amount that is not a number", [](AssetRequestModel& r) { r.amount = "ten"; }, 2005},
      {"no amount", [](AssetRequestModel& r) { r.amount.clear(); }, 2005},
      {"unknown transaction code", [](AssetRequestModel& r) { r.transactionType = "99999"; }, 2006},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AssetRequestModel request = Signed("-1", "LUCKY_SLOT");
    request.extensions = "changed";
    c.edit(request);
    EXPECT_EQ(Post(paths::BALANCE_CHANGE, ToJsonText(request), session.token).code, c.code);
  }
  EXPECT_EQ(Balance(session.token, "LUCKY_SLOT"), 100);
  EXPECT_EQ(Login("gaid-1").info.extensions, "kept");
}

TEST_F(ServerAccountTest, AnRdIsUsedOnce) {
  const Session session = Login("gaid-1");
  const AssetRequestModel request = Signed("10", "GOLD");
  EXPECT_EQ(Post(paths::BALANCE_CHANGE, ToJsonText(request), session.token).code, 0);
  Reply replayed = Post(paths::BALANCE_CHANGE, ToJsonText(request), session.token);
  EXPECT_EQ(replayed.code, 2002);
  EXPECT_EQ(Balance(session.token, "GOLD"), 10);
  // A refused change does not use up its rd.
  AssetRequestModel refused = Signed("-50", "GOLD");
  EXPECT_EQ(Post(paths::BALANCE_CHANGE, ToJsonText(refused), session.token).code, 2003);
  refused.amount = "-5";
  EXPECT_EQ(Post(paths::BALANCE_CHANGE, ToJsonText(refused), session.token).code, 0);
  // Nonces belong to their visitor.
  const Session other = Login("gaid-2");
  EXPECT_EQ(Post(paths::BALANCE_CHANGE, ToJsonText(request), other.token).code, 0);
}

TEST_F(ServerAccountTest, ConcurrentChangesNeitherLoseUpdatesNorOverdraw) {
  const Session session = Login("gaid-1");
  ASSERT_EQ(Change(session.token, "20", "GOLD").code, 0);
  // More spending than the balance covers, racing with earning, from several connections.
  std::atomic<int> spent{0};
  std::atomic<int> refused{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 10; ++i) {
        const AssetRequestModel request = Signed(t % 2 == 0 ? "-1" : "1", "GOLD");
        const int32_t code = Post(paths::BALANCE_CHANGE, ToJsonText(request), session.token).code;
        if (t % 2 == 0) (code == 0 ? spent : refused)++;
        EXPECT_TRUE(code == 0 || (t % 2 == 0 && code == 2003)) << code;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(spent + refused, 40);
  EXPECT_GE(spent, 20) << "a spend is refused only once the balance is spent";
  EXPECT_EQ(Balance(session.token, "GOLD"), 20 + 40 - spent);
}

TEST_F(ServerAccountTest, EveryChangeStoresTheArchiveThatLoginReturns) {
  const Session session = Login("gaid-1");
  const std::string archive = R"({"version":3,"date":"3/4/2024 12:00:00 AM","times_withdraw":1})";
  ASSERT_EQ(Change(session.token, "0", "GOLD", "00000", archive).code, 0);
  const Session again = Login("gaid-1");
  EXPECT_EQ(again.info.extensions, archive);
  ASSERT_EQ(Change(again.token, "5", "GOLD", "20001", "next").code, 0);
  const Session third = Login("gaid-1");
  EXPECT_EQ(third.info.extensions, "next");
  EXPECT_EQ(Change(third.token, "0", "GOLD", "00000", std::string(64 * 1024 + 1, 'x')).code, 1004);
  EXPECT_EQ(Login("gaid-1").info.extensions, "next");
}

TEST_F(ServerAccountTest, NoBalancePassesItsMaximum) {
  const Session session = Login("gaid-1");
  ASSERT_EQ(Change(session.token, "1000000000", "USD", "20001").code, 0);
  const Reply over = Change(session.token, "0.01", "USD", "20001");
  EXPECT_EQ(over.code, 2007);
  EXPECT_EQ(over.msg, "the balance would pass its maximum of 1000000000");
  EXPECT_EQ(Balance(session.token, "USD"), 1e9f);
  // Awards pay through the same ledger: the registration award is refused and stays to be taken.
  const Reply award = Game(paths::GAME_REWARD, paths::GAME_CODE_REGISTER, session.token);
  EXPECT_EQ(award.code, 2007);
  ASSERT_EQ(Change(session.token, "-5", "USD", "20001").code, 0);
  EXPECT_EQ(Game(paths::GAME_REWARD, paths::GAME_CODE_REGISTER, session.token).code, 0);
  // Many changes of the largest amount end at the maximum, never past it.
  const Session other = Login("gaid-2");
  int accepted = 0;
  for (int i = 0; i < 3; ++i) accepted += Change(other.token, "1000000000", "GOLD", "20001").code == 0;
  EXPECT_EQ(accepted, 1);
  EXPECT_EQ(Balance(other.token, "GOLD"), 1e9f);
}

TEST_F(ServerAccountTest, NowIsTheServerWallClock) {
  const Session session = Login("gaid-1");
  Advance(3600 * 14 + 59);
  Reply reply = Post(paths::NOW, ToJsonText(BaseRequestModel{}), session.token);
  ASSERT_EQ(reply.code, 0);
  EXPECT_EQ(reply.data, "2024-03-05 00:00:59");
}

TEST_F(ServerAccountTest, DatesAreInTheServerTimeZone) {
  Stop();
  options.utcOffsetSeconds = 8 * 3600;
  Start();
  const Session session = Login("gaid-1");
  EXPECT_EQ(session.info.now, "2024-03-04 18:00:00");
}

}  // namespace
}  // namespace glorvin::server::test
