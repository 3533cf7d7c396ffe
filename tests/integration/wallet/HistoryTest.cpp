// The history against the local server: a redemption and two cash-outs, one settled and one
// failed by the operator, each shown in its state with the two totals apart; the failed one
// announced once, under a stored key of its own.

#include <gmock/gmock.h>

#include "WalletSession.h"
#include "platform/Settings.h"
#include "ui/settings/SettingView.h"
#include "ui/wallet/HistoryPanel.h"
#include "ui/wallet/WalletTexts.h"

namespace glorvin::test {
namespace {

using ::testing::HasSubstr;

// From the open drawer: offer `row` of the list the drawer item `item` opens, through the form.
std::string Request(const std::string& item, const std::string& list, int row) {
  const std::string at = "//" + list + "//Content/" + std::to_string(row);
  return "click //leftPanel/" + item + "\nwait-for " + at + " 5\nwait 0.6\nclick " + at +
         "\nwait-for //withdrawPanel/emailInputField 3\nwait 0.4\n"
         "click //withdrawPanel/emailInputField\ntype player@example.com\n"
         "click //withdrawPanel/confirmInputField\ntype player@example.com\n"
         "click //withdrawPanel/withdrawBtn\nwait-for //alertPanel 5\nwait 0.5\n"
         "click //alertPanel/Panel/btn\nwait 0.6\nkey back\nwait 0.6\n";
}

class History : public WalletSession {
 protected:
  int AbnormalAlerts() {
    return Shown("//alertPanel") && Text("//alertPanel/Panel/Title") == WalletTexts::ABNORMAL ? 1 : 0;
  }
  // Opens the history from the drawer; whether "Withdrawal abnormal" came up with it.
  bool OpenHistory() {
    EXPECT_EQ(Play("click //leftPanel/historyBtn\nwait-for //historyPanel//Content/0 5\nwait 0.6\n"), 0) << output;
    return AbnormalAlerts() == 1;
  }
};

TEST_F(History, SettledAndFailedShowAndTheFailureIsAnnouncedOnce) {
  Start({WalletPlan(45, 60000)});
  // A stored value under the failed request's bare id must survive its announcement.
  runtime().Get<Settings>().SetString("3", "kept");
  ASSERT_EQ(Play("click MainUI/TopUI/SetBtn\nwait-for //leftPanel/Daily 5\nwait 1\n" + Request("Coin", "coinPanel", 0) +
                 Request("Cash", "moneyPanel", 0) + Request("Cash", "moneyPanel", 1)),
            0)
      << output;
  ASSERT_TRUE(OpenHistory() == false) << "nothing failed yet";
  const struct Row {
    const char* title;
    const char* amount;
    const char* state;
  } underReview[] = {
      {WalletTexts::REDEEM_COINS, "+ 5 USD", WalletTexts::UNDER_REVIEW},
      {WalletTexts::CASH_OUT, "+ 20 USD", WalletTexts::UNDER_REVIEW},
      {WalletTexts::CASH_OUT, "+ 10 USD", WalletTexts::UNDER_REVIEW},
  };
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const std::string row = "//historyPanel//Content/" + std::to_string(i);
    EXPECT_EQ(Text(row + "/Title"), underReview[i].title);
    EXPECT_EQ(Text(row + "/Amount"), underReview[i].amount);
    EXPECT_EQ(Text(row + "/StateText"), underReview[i].state);
  }
  EXPECT_EQ(Text("//historyPanel/Totals/Cash/Amount"), "30 USD");
  EXPECT_EQ(Text("//historyPanel/Totals/Cards/Amount"), "5 USD");
  ASSERT_EQ(Play("key back\nwait 0.6\n"), 0) << output;

  // The requests are numbered as they came: the card 1, then the cash-outs 2 and 3.
  EXPECT_THAT(Admin({"settle", "2"}), ::testing::Not(HasSubstr("refused")));
  EXPECT_THAT(Admin({"fail", "3"}), ::testing::Not(HasSubstr("refused")));
  EXPECT_EQ(ServerBalance("USD"), 35) << "the failed request refunded";

  ASSERT_TRUE(OpenHistory()) << "the failed request is announced";
  EXPECT_EQ(Text("//historyPanel//Content/1/StateText"), WalletTexts::FAILED);
  EXPECT_EQ(Text("//historyPanel//Content/2/StateText"), WalletTexts::SETTLED);
  EXPECT_EQ(Text("//historyPanel/Totals/Cash/Amount"), "10 USD") << "a failed request paid nothing";
  EXPECT_EQ(Text("MainUI/TopUI/MeiYuanBtn/MeiYuanNun"), "35") << "the refund shows";
  EXPECT_EQ(runtime().Get<Settings>().GetString("3"), "kept");
  EXPECT_TRUE(runtime().Get<Settings>().HasKey(HistoryPanel::FailedNoticeKey("3")));

  // Its button writes to support about it.
  ASSERT_EQ(Play("click //alertPanel/Panel/btn\nwait 0.6\n"), 0) << output;
  ASSERT_FALSE(rt->host().openedUrls.empty());
  EXPECT_THAT(rt->host().openedUrls.back(), HasSubstr("_Withdrawal_Error"));
  ASSERT_EQ(Play("key back\nwait 0.6\n"), 0) << output;

  EXPECT_FALSE(OpenHistory()) << "announced once";
  EXPECT_EQ(Text("//historyPanel//Content/1/StateText"), WalletTexts::FAILED);
}

TEST_F(History, AFailedRequestShowsTheEmptyMarkerAndAToast) {
  Start({WalletPlan(0, 0)});
  ASSERT_EQ(Play("click MainUI/TopUI/SetBtn\nwait-for //leftPanel/Daily 5\nwait 1\n"), 0) << output;
  FailNext(WITHDRAW_PATH, 500);
  ASSERT_EQ(Play("click //leftPanel/historyBtn\nwait-for //historyPanel/List/Empty 5\n"), 0) << output;
  EXPECT_FALSE(Toasts().empty());
  ASSERT_EQ(
      Play("key back\nwait 0.6\nclick //leftPanel/historyBtn\nwait 1\nexpect-visible //historyPanel/List/Empty\n"), 0)
      << "no request yet: the marker, with no toast\n"
      << output;
  EXPECT_EQ(Toasts().size(), 1u);
}

}  // namespace
}  // namespace glorvin::test
