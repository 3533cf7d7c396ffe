// Withdrawal offers, the withdrawal form, the daily limit and the history.

#include <gtest/gtest.h>

#include "server/ServerFixture.h"
#include "server/api/WalletApi.h"

namespace glorvin::server::test {
namespace {

namespace paths = server_paths;

class ServerWalletTest : public ServerFixture {
 protected:
  void SetUp() override {
    Start();
    session = Login("gaid-1");
  }

  Reply Offers(int32_t assetType) {
    WithdrawRequestModel request;
    request.assetType = assetType;
    request.random = "1";
    return Get(paths::WITHDRAW_LIST, ToQueryText(request), session.token);
  }

  Reply History(int32_t assetType) {
    WithdrawRequestModel request;
    request.assetType = assetType;
    request.random = "1";
    return Get(paths::WITHDRAW_HISTORY, ToQueryText(request), session.token);
  }

  Reply Withdraw(int32_t assetType, const std::string& paymentType, float amount,
                 const std::string& account = "payee@example.com") {
    WithdrawRequestModel form;
    form.assetType = assetType;
    form.paymentTypeCode = paymentType;
    form.paymentAccount = account;
    form.paymentAmount = amount;
    form.random = "1";
    return Form(form, session.token);
  }

  Session session;
};

TEST_F(ServerWalletTest, OffersAreGiftCardsForCoinsAndPaypalForCash) {
  Reply coins = Offers(0);
  ASSERT_EQ(coins.code, 0);
  std::vector<WithdrawData> cards = coins.As<std::vector<WithdrawData>>();
  ASSERT_FALSE(cards.empty());
  for (const WithdrawData& card : cards) {
    EXPECT_NE(card.paymentType, "Paypal");
    EXPECT_GT(card.coinAmount, 0);
    EXPECT_EQ(card.fundType, 0);
    EXPECT_EQ(card.symbol, "$");
  }
  Reply cash = Offers(8);
  ASSERT_EQ(cash.code, 0);
  for (const WithdrawData& offer : cash.As<std::vector<WithdrawData>>()) {
    EXPECT_EQ(offer.paymentType, "Paypal");
    EXPECT_NE(offer.fundType, 0);
    EXPECT_EQ(offer.assetType, "USD");
  }
  EXPECT_EQ(Offers(2).code, 1004);
}

TEST_F(ServerWalletTest, TheFormIsPercentDecodedSoAnAccountMayHoldAmpersandsAndEquals) {
  ASSERT_EQ(Change(session.token, "10", "USD").code, 0);
  const std::string account = "a&b=c+d %x@example.com";
  Reply reply = Withdraw(8, "Paypal", 10, account);
  ASSERT_EQ(reply.code, 0) << reply.msg;
  WithdrawResultData result = reply.As<WithdrawResultData>();
  EXPECT_EQ(result.paymentAccount, account);
  EXPECT_EQ(result.amount, 10);
  EXPECT_EQ(result.paymentTypeCode, "Paypal");
  EXPECT_EQ(result.billStatus, 0);
  EXPECT_EQ(Balance(session.token, "USD"), 0);
}

TEST_F(ServerWalletTest, ARequestCostsCoinsAtTheOfferPriceOrCash) {
  ASSERT_EQ(Change(session.token, "60000", "GOLD").code, 0);
  ASSERT_EQ(Change(session.token, "25.5", "USD").code, 0);
  // 5 dollars at 0.1 dollars per 1000 coins.
  ASSERT_EQ(Withdraw(0, "Amazon", 5).code, 0);
  EXPECT_EQ(Balance(session.token, "GOLD"), 10000);
  ASSERT_EQ(Withdraw(8, "Paypal", 20).code, 0);
  EXPECT_EQ(Balance(session.token, "USD"), 5.5f);
}

TEST_F(ServerWalletTest, RefusedRequestsChangeNothing) {
  ASSERT_EQ(Change(session.token, "15", "USD").code, 0);
  struct Case {
    const char* name;
    int32_t assetType;
    const char* paymentType;
    float amount;
    const char* account;
    int32_t code;
  } cases[] = {
      {"more than the balance", 8, "Paypal", 20, "a@example.com", 2003},
      {"an amount no offer has", 8, "Paypal", 15, "a@example.com", 2101},
      {"a payment type of the other list", 8, "Amazon", 10, "a@example.com", 2101},
      {"coins for a cash offer", 0, "Paypal", 10, "a@example.com", 2101},
      {"an account that is no address", 8, "Paypal", 10, "nobody", 2102},
      {"no account", 8, "Paypal", 10, "", 2102},
      {"an unknown kind", 3, "Paypal", 10, "a@example.com", 1004},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Withdraw(c.assetType, c.paymentType, c.amount, c.account).code, c.code);
  }
  EXPECT_EQ(Balance(session.token, "USD"), 15);
  EXPECT_TRUE(History(8).As<WithdrawHistoryData>().list.empty());
}

TEST_F(ServerWalletTest, TheDailyLimitIsAnsweredWith20008UntilTheNextDay) {
  ASSERT_EQ(Change(session.token, "100", "USD").code, 0);
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(Withdraw(8, "Paypal", 10).code, 0) << i;
    Advance(DUPLICATE_WINDOW_MS / 1000 + 1);
  }
  Reply limited = Withdraw(8, "Paypal", 10);
  EXPECT_EQ(limited.code, 20008);
  EXPECT_EQ(limited.msg, "20008");
  EXPECT_EQ(Balance(session.token, "USD"), 70);
  Advance(14 * 3600);  // past midnight
  EXPECT_EQ(Withdraw(8, "Paypal", 10).code, 0);
}

TEST_F(ServerWalletTest, HistoryFollowsTheOperatorAndRefundsFailures) {
  ASSERT_EQ(Change(session.token, "100", "USD").code, 0);
  ASSERT_EQ(Change(session.token, "100000", "GOLD").code, 0);
  ASSERT_EQ(Withdraw(8, "Paypal", 10).code, 0);
  Advance(5);
  ASSERT_EQ(Withdraw(8, "Paypal", 20).code, 0);
  ASSERT_EQ(Withdraw(0, "Amazon", 5).code, 0);

  WithdrawHistoryData cash = History(8).As<WithdrawHistoryData>();
  ASSERT_EQ(cash.list.size(), 2u);
  EXPECT_EQ(cash.list[0].amount, 20);  // newest first
  EXPECT_EQ(cash.list[1].amount, 10);
  EXPECT_EQ(cash.withdrawTotal, 30);
  for (const WithdrawData& entry : cash.list) {
    EXPECT_EQ(entry.billStatus, 0);
    EXPECT_NE(entry.fundType, 0);
    // The client reads the first ten digits as seconds.
    EXPECT_EQ(entry.createTime.substr(0, 10), std::to_string(NowMs() / 1000 - (entry.amount == 10 ? 5 : 0)));
  }
  ASSERT_EQ(History(0).As<WithdrawHistoryData>().list.size(), 1u);
  EXPECT_EQ(History(0).As<WithdrawHistoryData>().list[0].fundType, 0);

  ASSERT_TRUE(server().Admin({"settle", cash.list[1].id}));
  ASSERT_TRUE(server().Admin({"fail", cash.list[0].id}));
  EXPECT_FALSE(server().Admin({"fail", cash.list[0].id})) << "a failed withdrawal is not failed twice";
  EXPECT_FALSE(server().Admin({"settle", cash.list[1].id}));
  cash = History(8).As<WithdrawHistoryData>();
  EXPECT_EQ(cash.list[0].billStatus, 2);
  EXPECT_EQ(cash.list[1].billStatus, 3);
  EXPECT_EQ(cash.withdrawTotal, 10);
  EXPECT_EQ(Balance(session.token, "USD"), 90);

  const std::string coinId = History(0).As<WithdrawHistoryData>().list[0].id;
  ASSERT_TRUE(server().Admin({"fail", coinId}));
  EXPECT_EQ(Balance(session.token, "GOLD"), 100000);
}

TEST_F(ServerWalletTest, TheSameRequestAgainWithinAMinuteIsRefusedAndCostsNothing) {
  options.planText = R"({"withdraw": {"dailyLimit": 0}})";
  Restart();
  session = Login("gaid-1");
  ASSERT_EQ(Change(session.token, "100", "USD").code, 0);
  ASSERT_EQ(Withdraw(8, "Paypal", 10).code, 0);
  struct Case {
    const char* name;
    int64_t after;  // seconds after the accepted request
    float amount;
    const char* account;
    int32_t code;
  } cases[] = {
      {"at once", 0, 10, "payee@example.com", 2103},      {"within the minute", 59, 10, "payee@example.com", 2103},
      {"another amount", 59, 20, "payee@example.com", 0}, {"another account", 59, 10, "other@example.com", 0},
      {"a minute later", 60, 10, "payee@example.com", 0},
  };
  int64_t at = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Advance(c.after - at);
    at = c.after;
    EXPECT_EQ(Withdraw(8, "Paypal", c.amount, c.account).code, c.code);
  }
  // 100 - 10 (the first) - 20 - 10 - 10; the refused ones cost nothing and are not listed.
  EXPECT_EQ(Balance(session.token, "USD"), 50);
  EXPECT_EQ(History(8).As<WithdrawHistoryData>().list.size(), 4u);
  // A gift card is a request of its own kind.
  ASSERT_EQ(Change(session.token, "200000", "GOLD").code, 0);
  ASSERT_EQ(Withdraw(0, "Amazon", 10).code, 0);
  const Reply again = Withdraw(0, "Amazon", 10);
  EXPECT_EQ(again.code, 2103);
  EXPECT_EQ(again.msg, "2103") << "the client tells the player by this";
}

TEST_F(ServerWalletTest, HistoryBelongsToItsVisitor) {
  ASSERT_EQ(Change(session.token, "10", "USD").code, 0);
  ASSERT_EQ(Withdraw(8, "Paypal", 10).code, 0);
  session = Login("gaid-2");
  EXPECT_TRUE(History(8).As<WithdrawHistoryData>().list.empty());
}

}  // namespace
}  // namespace glorvin::server::test
