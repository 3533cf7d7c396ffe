// A cash-out and a gift-card redemption through the form, typed as a player types, against the
// local server: the checks of the two fields, one request however fast submit is tapped, the
// balances the server then has on every counter, the success alert whatever the refresh does,
// the archive's counts, and the refusals.

#include <gmock/gmock.h>

#include "WalletSession.h"
#include "economy/RemoteArchiveManager.h"
#include "net/DataScript.h"
#include "net/NetworkManager.h"
#include "scene/widgets/InputField.h"
#include "ui/settings/SettingView.h"
#include "ui/wallet/MoneyPanel.h"
#include "ui/wallet/WalletTexts.h"
#include "ui/wallet/WithdrawPanel.h"
#include "wire/AssetType.h"

namespace glorvin::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Opens the cash list from the main screen and the form of its first offer ($10).
constexpr const char* OPEN_FORM =
    "click MainUI/TopUI/MeiYuanBtn\n"
    "wait-for //moneyPanel//Content/0 5\n"
    "wait 0.6\n"
    "click //moneyPanel//Content/0\n"
    "wait-for //withdrawPanel/emailInputField 3\n"
    "wait 0.4\n";

// Builds script lines, each ended by a newline, so that the result can be joined with other steps.
// The click before each text moves the focus to that field. Nothing is cleared first, so a test
// that types twice into the same form has to empty both fields itself.
std::string TypeBoth(const std::string& first, const std::string& second) {
  return "click //withdrawPanel/emailInputField\ntype " + first + "\nclick //withdrawPanel/confirmInputField\ntype " +
         second + "\n";
}

class CashOut : public WalletSession {
 protected:
  // Counts what was sent, not what was accepted, so a request the server refuses is included.
  int Withdrawals() { return static_cast<int>(FormPosts().size()); }
  // The form posts sent (the withdrawal request is not sealed).
  std::vector<std::string> FormPosts() {
    std::vector<std::string> out;
    for (const auto& s : http->sent) {
      // The path alone is not enough: only a body that names a payment account counts as a
      // submitted form.
      if (s.path == WITHDRAW_PATH && !s.body.empty() && s.body.find("paymentAccount=") != std::string::npos) {
        out.push_back(s.body);
      }
    }
    return out;
  }
  // Null until the drawer exists, so tests use it only after OPEN_FORM or a similar script has
  // opened the form.
  WithdrawPanel* Form() { return Drawer() ? Drawer()->withdrawPanel : nullptr; }
};

TEST_F(CashOut, TypedTwiceAndSubmittedOnceItLowersTheBalanceEverywhereAndShowsUnderReview) {
  // The plan gives 25 in cash and no coins, enough for the $10 offer with 15 left over.
  Start({WalletPlan(25, 0)});
  ASSERT_EQ(Play(OPEN_FORM), 0) << output;
  EXPECT_EQ(Text("//withdrawPanel/Card/titleText"), "10 USD Paypal account transfer");
  EXPECT_EQ(Text("//withdrawPanel/emailInputField/Placeholder"), WalletTexts::PAYPAL_PLACEHOLDER);
  EXPECT_THAT(Text("//withdrawPanel//tipsText"), HasSubstr("please send an email to  support@glorvin.example\nDear"));

  // Each row breaks just one check: the first has two proper addresses that differ, the second has
  // equal texts that are not an address. A toast can therefore come only from the check it belongs
  // to.
  struct Refused {
    const char* name;
    const char* first;
    const char* second;
    const char* toast;
  } refused[] = {
      {"two different addresses", "one@example.com", "two@example.com", WalletTexts::INCONSISTENT},
      {"the same text that is no address", "player", "player", WalletTexts::NOT_AN_EMAIL},
  };
  for (const Refused& c : refused) {
    SCOPED_TRACE(c.name);
    // Typing does not replace what is there, so the previous row's text has to go first.
    Form()->emailInputField->SetText("");
    Form()->confirmInputField->SetText("");
    ASSERT_EQ(Play(TypeBoth(c.first, c.second) + "click //withdrawPanel/withdrawBtn\n"), 0) << output;
    EXPECT_EQ(Toasts().back(), c.toast);
    // The form refuses by itself; the server must not hear of it.
    EXPECT_EQ(Withdrawals(), 0);
  }

  Form()->emailInputField->SetText("");
  Form()->confirmInputField->SetText("");
  // Five taps while the answer is out, the first of them sending: one request.
  std::string taps;
  for (int i = 0; i < 5; ++i) taps += "click //withdrawPanel/withdrawBtn\n";
  // Looks at the form at the moment the request leaves. The submitting state must already be set
  // by then, since it is what turns away the taps that follow while the answer is out.
  http->beforeSend = [this](const std::string& path) {
    if (path == WITHDRAW_PATH) {
      EXPECT_TRUE(Form()->Submitting());
    }
  };
  // Keeps the answer back until all five taps are played. Without it the alert could open in
  // between, and the later taps would no longer test a form that is waiting.
  http->Hold(WITHDRAW_PATH);
  ASSERT_EQ(Play(TypeBoth("player@example.com", "player@example.com") + taps), 0) << output;
  http->Release();
  ASSERT_EQ(Play("wait-for //alertPanel 5\n"), 0) << output;
  http->beforeSend = nullptr;
  EXPECT_EQ(Withdrawals(), 1);
  // The address is form-encoded, so "@" is sent as "%40". ElementsAre with a single matcher also
  // requires that there is only one post.
  EXPECT_THAT(FormPosts(), ElementsAre(HasSubstr("paymentAccount=player%40example.com")));
  EXPECT_EQ(Text("//alertPanel/Panel/Title"), WalletTexts::SUBMITTED);
  EXPECT_EQ(Text("//alertPanel/Panel/Sub"), WalletTexts::SUBMITTED_TEXT);

  ASSERT_EQ(Play("wait 1\nclick //alertPanel/Panel/btn\nwait 0.6\nexpect-hidden //withdrawPanel\n"), 0) << output;
  // 25 less the 10 paid out. The server, the cash list and the main screen are read separately,
  // because each could be left with the old amount.
  EXPECT_EQ(ServerBalance("USD"), 15);
  EXPECT_EQ(Text("//moneyPanel/Card/Amount"), "$15");
  EXPECT_EQ(Text("MainUI/TopUI/MeiYuanBtn/MeiYuanNun"), "15");
  // Cash-outs and gift-card redemptions have separate counts, and this request may raise only the
  // first.
  EXPECT_EQ(runtime().Get<RemoteArchiveManager>().remoteArchive.times_withdraw_cash, 1);
  EXPECT_EQ(runtime().Get<RemoteArchiveManager>().remoteArchive.times_withdraw, 0);

  ASSERT_EQ(Play("click //moneyPanel/Header/historyBtn\nwait-for //historyPanel//Content/0 5\n"), 0) << output;
  EXPECT_EQ(Text("//historyPanel//Content/0/StateText"), WalletTexts::UNDER_REVIEW);
  EXPECT_EQ(Text("//historyPanel//Content/0/Title"), WalletTexts::CASH_OUT);
  EXPECT_EQ(Text("//historyPanel//Content/0/Amount"), "+ 10 USD");
}

TEST_F(CashOut, SpacesAroundTheAddressAreNotSentNorCompared) {
  Start({WalletPlan(25, 0)});
  ASSERT_EQ(Play(OPEN_FORM), 0) << output;
  // Pasted text is not filtered as typed text is.
  Form()->emailInputField->SetText("  player@example.com\t");
  Form()->confirmInputField->SetText("player@example.com ");
  ASSERT_EQ(Play("click //withdrawPanel/withdrawBtn\nwait-for //alertPanel 5\n"), 0) << output;
  EXPECT_EQ(Text("//alertPanel/Panel/Title"), WalletTexts::SUBMITTED);
  // The "&" right after the address proves that nothing trails it: a space or tab sent along would
  // stand encoded between the two. The raw texts of the fields differ, so getting this far also
  // shows that they are compared without their outer spaces.
  EXPECT_THAT(FormPosts(), ElementsAre(HasSubstr("paymentAccount=player%40example.com&")));
}

TEST_F(CashOut, AnAcceptedRequestIsShownAndCountedWhenTheBalanceRefreshFails) {
  Start({WalletPlan(25, 0)});
  ASSERT_EQ(Play(OPEN_FORM + TypeBoth("player@example.com", "player@example.com")), 0) << output;
  // The fault is set only as the withdrawal leaves. Set any earlier, it would also hit the balance
  // request the wallet needs before the form can be used.
  http->beforeSend = [this](const std::string& path) {
    if (path == WITHDRAW_PATH && http->CountOf(ACCOUNT_PATH) > 0) {
      http->beforeSend = nullptr;
      // Every balance request after the accepted one fails.
      server::Fault fault;
      fault.path = ACCOUNT_PATH;
      fault.status = 503;
      fault.times = -1;
      ASSERT_TRUE(server->Faults()->Set(fault));
    }
  };
  ASSERT_EQ(Play("click //withdrawPanel/withdrawBtn\nwait-for //alertPanel 5\nwait 1\n"), 0) << output;
  // The server has already taken the money, so a failed refresh must not be reported as a failed
  // cash-out: the player might submit again.
  EXPECT_EQ(Text("//alertPanel/Panel/Title"), WalletTexts::SUBMITTED);
  EXPECT_EQ(runtime().Get<RemoteArchiveManager>().remoteArchive.times_withdraw_cash, 1);
  EXPECT_EQ(ServerBalance("USD"), 15);
  // The archive went up with the asset report.
  EXPECT_GE(http->CountOf("/api/v1/account/dbalance"), 1);
}

TEST_F(CashOut, RefusalsSayWhyAndTheDailyLimitHasItsText) {
  // The last argument allows one withdrawal a day. The balance of 100 is large enough that the
  // second request cannot fail for lack of money.
  Start({WalletPlan(100, 0, 1)});
  // The first request has to succeed and its alert has to be closed, which uses up the day's
  // allowance and leads back to the list.
  ASSERT_EQ(Play(OPEN_FORM + TypeBoth("player@example.com", "player@example.com") +
                 "click //withdrawPanel/withdrawBtn\nwait-for //alertPanel 5\nwait 0.5\nclick //alertPanel/Panel/btn\n"
                 "wait 0.8\n"),
            0)
      << output;
  // The second of the day, for another amount.
  ASSERT_EQ(Play("click //moneyPanel//Content/1\nwait-for //withdrawPanel/emailInputField 3\nwait 0.4\n" +
                 TypeBoth("player@example.com", "player@example.com") +
                 "click //withdrawPanel/withdrawBtn\nwait-for //alertPanel 5\n"),
            0)
      << output;
  EXPECT_EQ(Text("//alertPanel/Panel/Title"), WalletTexts::SUBMIT_FAILED);
  EXPECT_EQ(Text("//alertPanel/Panel/Sub"), WalletTexts::DAILY_LIMIT);
  EXPECT_EQ(Text("//alertPanel/Panel/btn/Text"), WalletTexts::OK);
  ASSERT_EQ(Play("wait 0.5\nclick //alertPanel/Panel/btn\nwait 0.6\nexpect-hidden //withdrawPanel\n"), 0)
      << "closing the refusal closes the form\n"
      << output;
  // The form is kept and used again, so a submitting state left behind by the refusal would block
  // every later attempt.
  EXPECT_FALSE(Form()->Submitting()) << "submit works again";
  // 100 less the first 10; the refused request costs nothing and is not counted below either.
  EXPECT_EQ(ServerBalance("USD"), 90);
  EXPECT_EQ(runtime().Get<RemoteArchiveManager>().remoteArchive.times_withdraw_cash, 1);
}

// The same request just made (its answer lost on the way, say) is refused with its own text.
TEST_F(CashOut, TheSameRequestAgainIsRefusedWithItsReason) {
  Start({WalletPlan(25, 0)});
  ASSERT_EQ(Play(OPEN_FORM + TypeBoth("player@example.com", "player@example.com")), 0) << output;
  bool answered = false;
  // Sent past the form, with the same method, address and amount that the form will send. The form
  // knows nothing of it and still submits, so the refusal has to come from the server.
  runtime().Get<NetworkManager>().FetchWithdrawResult(AssetNumber(AssetType::Money), "Paypal", "player@example.com", 10,
                                                      [&](bool success, const std::string&, const auto&) {
                                                        EXPECT_TRUE(success);
                                                        answered = true;
                                                      });
  // The first request must be answered before the form submits, or the two could reach the server
  // in either order.
  ASSERT_TRUE(RunUntil([&] { return answered; }, 3));
  ASSERT_EQ(Play("click //withdrawPanel/withdrawBtn\nwait-for //alertPanel 5\n"), 0) << output;
  EXPECT_EQ(Text("//alertPanel/Panel/Title"), WalletTexts::SUBMIT_FAILED);
  EXPECT_EQ(Text("//alertPanel/Panel/Sub"), WalletTexts::DUPLICATE);
  // 25 less 10 once; a second payment would leave 5.
  EXPECT_EQ(ServerBalance("USD"), 15) << "paid once";
}

TEST_F(CashOut, AGiftCardCostsItsCoinPriceAndIsCountedAsARedemption) {
  // No cash at all, so the gift card can be paid only from the coins: 60,000 less its price of
  // 50,000 leaves the 10,000 expected below.
  Start({WalletPlan(0, 60000)});
  ASSERT_EQ(Play("click MainUI/TopUI/GoldBtn\nwait-for //coinPanel//Content/0 5\nwait 0.6\n"
                 "click //coinPanel//Content/0\nwait-for //withdrawPanel/emailInputField 3\nwait 0.4\n" +
                 TypeBoth("player@example.com", "player@example.com")),
            0)
      << output;
  // The title names the card's value and the line below it the price in coins; only the price is
  // taken from the balance.
  EXPECT_EQ(Text("//withdrawPanel/Card/titleText"), "5 USD Amazon gift card");
  EXPECT_EQ(Text("//withdrawPanel/Card/subText"), "50,000 Coins for charge");
  EXPECT_EQ(Text("//withdrawPanel/emailInputField/Placeholder"), WalletTexts::EMAIL_PLACEHOLDER);
  ASSERT_EQ(Play("click //withdrawPanel/withdrawBtn\nwait-for //alertPanel 5\nwait 1\n"), 0) << output;
  EXPECT_EQ(ServerBalance("GOLD"), 10000);
  EXPECT_EQ(Text("//coinPanel/Card/Amount"), "10,000");
  EXPECT_EQ(Text("MainUI/TopUI/GoldBtn/GoldNum"), "10,000");
  // A redemption goes into times_withdraw, the count that the cash-out above leaves at 0.
  EXPECT_EQ(runtime().Get<RemoteArchiveManager>().remoteArchive.times_withdraw, 1);
}

}  // namespace
}  // namespace glorvin::test
