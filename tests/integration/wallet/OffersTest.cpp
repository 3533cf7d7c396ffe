// The coin and cash lists: the gift cards at their coin prices, the reject dialog for a newcomer
// below the cheapest offer, a currency sign of several characters, and lists the panels cannot
// show in full (none at all, a card without a coin price).

#include <gmock/gmock.h>

#include "WalletSession.h"
#include "economy/RemoteArchiveManager.h"
#include "ui/settings/SettingView.h"
#include "ui/wallet/CoinPanel.h"
#include "ui/wallet/MoneyPanel.h"

namespace glorvin::test {
namespace {

using ::testing::HasSubstr;

class Offers : public WalletSession {
 protected:
  // A reference to the client's live archive, not a copy, so a test can set the count of
  // redemptions without playing one through.
  RemoteArchive& archive() { return runtime().Get<RemoteArchiveManager>().remoteArchive; }
};

TEST_F(Offers, GiftCardsCostTheirCoinPriceAndANewcomerBelowTheCheapestIsToldWhatItTakes) {
  Start({WalletPlan(0, 1000)});
  // The cases share one session and run in order, so the grants add up: the first two have 1,000
  // coins and the third 1,000 + 49,000 = 50,000, exactly the cheapest price, which must count as
  // enough.
  struct Case {
    const char* name;
    int redeemedBefore;
    double grant;
    bool rejected;
  } cases[] = {
      {"never redeemed, below the cheapest", 0, 0, true},
      {"redeemed before", 1, 0, false},
      {"enough for the cheapest", 0, 49000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Written on each pass, so the third case is a newcomer again after the second and passes by
    // its balance alone.
    archive().times_withdraw = c.redeemedBefore;
    // The cast drops the decimals: std::to_string of the double would send "49000.000000" to the
    // admin command.
    if (c.grant > 0) Admin({"grant", Uid(), "GOLD", std::to_string(static_cast<int>(c.grant))});
    ASSERT_EQ(Play("click MainUI/TopUI/GoldBtn\nwait-for //coinPanel//Content/2 5\nwait 0.6\n"), 0) << output;
    EXPECT_EQ(Text("//coinPanel//Content/0/Tips"), "50,000 Coins for charge");
    EXPECT_EQ(Text("//coinPanel//Content/1/Tips"), "100,000 Coins for charge");
    EXPECT_EQ(Text("//coinPanel//Content/2/Tips"), "250,000 Coins for charge");
    EXPECT_EQ(Shown("//rejectPanel"), c.rejected);
    if (c.rejected) {
      EXPECT_EQ(Text("//rejectPanel/Panel/Title"), "Reach 50,000 Coins to Redeem with Amazon gift card");
      ASSERT_EQ(Play("click //rejectPanel/Panel/btn\nwait 0.6\nexpect-hidden //coinPanel\n"), 0)
          << "its button closes the list\n"
          << output;
    } else {
      ASSERT_EQ(Play("key back\nwait 0.6\nexpect-hidden //coinPanel\n"), 0) << output;
    }
    // Both branches leave just the drawer open; closing it lets the next case start from the main
    // screen.
    ASSERT_EQ(Play("key back\nwait 1.2\nexpect-hidden SettingView\n"), 0) << output;
  }
}

TEST_F(Offers, ASignOfSeveralCharactersStaysWholeOnTheBalance) {
  // The plan is written out because WalletPlan has no place for a currency sign.
  Start({R"({"startBalances": [{"currency": "USD", "amount": 25}], "withdraw": {"symbol": "US$"}})"});
  ASSERT_EQ(Play("click MainUI/TopUI/MeiYuanBtn\nwait-for //moneyPanel//Content/0 5\nwait 0.6\n"), 0) << output;
  EXPECT_EQ(Text("//moneyPanel/Card/Amount"), "US$25");
  EXPECT_THAT(Text("//moneyPanel//Content/0/Amount"), HasSubstr("US$"));
  // 25 + 5 = 30: the list is opened afresh, so the sign has to stay whole on a newly fetched
  // balance too.
  Admin({"grant", Uid(), "USD", "5"});
  ASSERT_EQ(Play("key back\nwait 0.6\nclick //leftPanel/Cash\nwait-for //moneyPanel//Content/0 5\nwait 0.6\n"), 0)
      << output;
  EXPECT_EQ(Text("//moneyPanel/Card/Amount"), "US$30");
}

TEST_F(Offers, ListsWithNothingToShowShowTheEmptyMarker) {
  Start({WalletPlan(25, 100000)});
  ASSERT_EQ(Play("click MainUI/TopUI/GoldBtn\nwait-for //coinPanel//Content/0 5\nwait 0.6\n"), 0) << output;
  SettingView* drawer = Drawer();
  ASSERT_NE(drawer, nullptr);
  WithdrawData unpriced;
  unpriced.id = "amazon-free";
  unpriced.paymentType = "Amazon";
  unpriced.amount = 5;
  unpriced.symbol = "$";
  unpriced.coinAmount = 0;
  WithdrawData priced = unpriced;
  priced.id = "amazon-10";
  priced.amount = 10;
  priced.coinAmount = 0.1f;

  // Earlier errors are dropped so that the count below covers only what Present reports.
  rt->errors.clear();
  drawer->coinPanel->Present({unpriced, priced});
  RunUntil([] { return false; }, 0.2);
  // The card keeps the index it has in the offers: leaving out the first doesn't move the second
  // up to 0.
  EXPECT_TRUE(Shown("//coinPanel//Content/1")) << "the priced card at its place";
  EXPECT_FALSE(Shown("//coinPanel//Content/0")) << "the card without a coin price is left out";
  EXPECT_FALSE(Shown("//coinPanel/List/Empty"));
  ASSERT_EQ(rt->errors.size(), 1u);
  EXPECT_THAT(rt->errors.front(), HasSubstr("amazon-free"));

  // A list whose cards are all left out ends like an empty one, with the marker, while the balance
  // on the card stays.
  drawer->coinPanel->Present({unpriced});
  RunUntil([] { return false; }, 0.2);
  EXPECT_TRUE(Shown("//coinPanel/List/Empty"));
  EXPECT_EQ(Text("//coinPanel/Card/Amount"), "100,000");

  // The cash list is first opened with real offers, because an empty list brings no sign and the
  // panel must keep the one it had.
  ASSERT_EQ(Play("key back\nwait 0.6\nclick //leftPanel/Cash\nwait-for //moneyPanel//Content/0 5\nwait 0.6\n"), 0)
      << output;
  drawer->moneyPanel->Present({});
  RunUntil([] { return false; }, 0.2);
  EXPECT_TRUE(Shown("//moneyPanel/List/Empty"));
  EXPECT_FALSE(Shown("//moneyPanel//Content/0"));
  EXPECT_EQ(Text("//moneyPanel/Card/Amount"), "$25") << "the sign the panel had";
  EXPECT_FALSE(Shown("//rejectPanel"));
}

}  // namespace
}  // namespace glorvin::test
