// The settings drawer as the main screen opens it: its id, copy, contact, the items the desktop
// lacks (offer wall, sign-in), the links, and the back key, which goes on working however the
// drawer closes.

#include <gmock/gmock.h>

#include "WalletSession.h"
#include "core/AppConfig.h"
#include "scene/Node.h"
#include "sdk/bridge/NativeMethods.h"
#include "ui/EscapeManager.h"
#include "ui/dialogs/HostActions.h"
#include "ui/settings/SettingView.h"
#include "ui/wallet/CoinPanel.h"

namespace glorvin::test {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

// Each test gets its own client and server through WalletSession, so balances, toasts and opened
// addresses from one test never reach the next.
class SettingsDrawer : public WalletSession {};

TEST_F(SettingsDrawer, TheGearOpensItAndItsTransitionRunsBothWays) {
  Start();
  // The count is taken before the drawer opens, so the later checks measure only what the drawer
  // adds and don't depend on how many entries the main screen already holds.
  const size_t stackBefore = runtime().Get<EscapeManager>().actions.size();
  // The last second of waiting lets the slide finish after the Daily item has appeared; the
  // position checks below expect zero, the resting place, and would read a value in between
  // without it.
  ASSERT_EQ(Play("click MainUI/TopUI/SetBtn\nwait-for //leftPanel/Daily 3\nwait 1\n"), 0) << output;
  SettingView* drawer = Drawer();
  ASSERT_NE(drawer, nullptr);
  // The transition completed: the did-show handlers ran (the id, the drawer in place).
  EXPECT_EQ(Text("//leftPanel/uidText"), "ID:" + Uid());
  EXPECT_FLOAT_EQ(drawer->leftPanel->AnchoredPosition().x, 0);
  EXPECT_FLOAT_EQ(drawer->GetNode().AnchoredPosition().x, 0);
  EXPECT_EQ(runtime().Get<EscapeManager>().actions.size(), stackBefore + 1);

  ASSERT_EQ(Play("click //leftPanel/backBtn\nwait 1.2\n"), 0) << output;
  // ... and the hide completed too: the view is gone, with its back-key entry.
  EXPECT_EQ(Drawer(), nullptr);
  EXPECT_FALSE(Shown("SettingView"));
  EXPECT_EQ(runtime().Get<EscapeManager>().actions.size(), stackBefore);
  // With the drawer's entry gone, this press has to reach the main screen. An entry left on the
  // stack would take the press and EscapeView would not appear.
  ASSERT_EQ(Play("key back\nwait-for EscapeView 2\n"), 0) << "the back key opens the exit confirmation\n" << output;
}

TEST_F(SettingsDrawer, ClosingItWithAPanelOpenLeavesTheBackKeyWorking) {
  Start({WalletPlan(0, 100000)});
  const size_t stackBefore = runtime().Get<EscapeManager>().actions.size();
  ASSERT_EQ(Play("click MainUI/TopUI/GoldBtn\nwait-for //coinPanel//Content/0 5\nwait 1\n"), 0) << output;
  SettingView* drawer = Drawer();
  ASSERT_NE(drawer, nullptr);
  ASSERT_TRUE(drawer->coinPanel->Shown());
  EXPECT_EQ(runtime().Get<EscapeManager>().actions.size(), stackBefore + 2) << "the drawer's and the panel's";
  // The drawer is closed from code while its coin panel is still open, the one way out that skips
  // the panel's own close. Both entries must still go, so the count falls from stackBefore + 2 to
  // stackBefore.
  drawer->Close();
  ASSERT_TRUE(RunUntil([&] { return Drawer() == nullptr; }, 3));
  EXPECT_EQ(runtime().Get<EscapeManager>().actions.size(), stackBefore);
  // Two presses are needed: the first brings up the exit confirmation and the second dismisses it,
  // which shows that the key still works in both directions.
  ASSERT_EQ(Play("key back\nwait-for EscapeView 2\nkey back\nwait 0.5\nexpect-hidden EscapeView\n"), 0) << output;
}

TEST_F(SettingsDrawer, TheCoinAndCashButtonsOpenTheirListsAboveTheDrawer) {
  Start({WalletPlan(30, 100000)});
  ASSERT_EQ(Play("click MainUI/TopUI/MeiYuanBtn\nwait-for //moneyPanel//Content/2 5\nwait 1\n"
                 "key back\nwait 0.6\nexpect-hidden //moneyPanel\nexpect-visible //leftPanel/Daily\n"),
            0)
      << "the back key closes the list first, then the drawer\n"
      << output;
  // The first press took away only the list, since leftPanel was still visible after it; this
  // second one takes the drawer.
  ASSERT_EQ(Play("key back\nwait 1.2\nexpect-hidden SettingView\n"), 0) << output;
  ASSERT_EQ(Play("click MainUI/TopUI/GoldBtn\nwait-for //coinPanel//Content/0 5\n"), 0) << output;
}

TEST_F(SettingsDrawer, CopyPutsTheIdOnTheClipboardAndContactWritesToSupport) {
  Start();
  ASSERT_EQ(Play("click MainUI/TopUI/SetBtn\nwait 1\nclick //leftPanel/copyBtn\nclick //leftPanel/contactBtn\n"), 0)
      << output;
  // The clipboard holds the bare uid, without the "ID:" that the label puts in front of it.
  EXPECT_EQ(rt->host().clipboard, Uid());
  EXPECT_THAT(Toasts(), Contains(SettingView::COPIED));
  ASSERT_FALSE(rt->host().openedUrls.empty());
  const std::string& mail = rt->host().openedUrls.back();
  // The address and the text are percent-encoded for the mailto link: the @ becomes %40, and in
  // the check below the space and colon of "User ID:" become %20 and %3A.
  EXPECT_THAT(mail, ::testing::StartsWith("mailto:support%40glorvin.example?subject=Glorvin_V1.0.0_Contact_us"));
  EXPECT_THAT(mail, HasSubstr("User%20ID%3A" + Uid()));
}

TEST_F(SettingsDrawer, WhatTheHostOrTheBuildCannotDoIsSaidWithTheAddress) {
  Start();
  // Switched off only after Start, so the session comes up as usual and just the clicks below meet
  // a host that opens nothing.
  rt->host().opensUrls = false;
  ASSERT_EQ(Play("click MainUI/TopUI/SetBtn\nwait 1\n"
                 "click //leftPanel/contactBtn\n"
                 "click //leftPanel/FreeTokens\n"
                 "click //leftPanel/Setting\nwait 0.6\n"
                 "click //settingsPanel/serivceObj\nclick //settingsPanel/policyObj\n"),
            0)
      << output;
  // The whole list is compared, in the order of the clicks: contact, offer wall, terms, policy. An
  // additional toast, one lacking or a changed order therefore fails the test.
  const std::vector<std::string> expected = {
      std::string(HostActions::NO_MAIL) + "support@glorvin.example",
      SettingView::NO_OFFER_WALL,
      std::string(HostActions::NO_BROWSER) + AppConfig::Instance().TERM_SERVICE_URL,
      std::string(HostActions::NO_BROWSER) + AppConfig::Instance().PRIVACY_POLICY_URL,
  };
  EXPECT_EQ(Toasts(), expected);
  EXPECT_NE(Drawer(), nullptr) << "an item that cannot open keeps the drawer";
}

TEST_F(SettingsDrawer, DailyOpensTheCalendarInTheDrawersPlace) {
  Start();
  ASSERT_EQ(Play("click MainUI/TopUI/SetBtn\nwait 1\nclick //leftPanel/Daily\nwait-for //SignView//claimBtn 3\n"
                 "wait 1\n"),
            0)
      << output;
  // The script has already seen the calendar's claim button, so by now only the drawer's hide
  // transition may still be running; three seconds of game time cover it.
  EXPECT_TRUE(RunUntil([&] { return Drawer() == nullptr; }, 3)) << "the drawer makes way for the calendar";
  EXPECT_TRUE(Toasts().empty());
}

TEST_F(SettingsDrawer, FreeTokensOpenTheSdksOfferWallAndItsEndRefreshesTheBalances) {
  WalletOptions options;
  // With the scripted SDK installed the item makes a native call; without one, as in the test of
  // what the host cannot do, the same click gives the NO_OFFER_WALL toast.
  options.withSdk = true;
  Start(options);
  ASSERT_EQ(Play("click MainUI/TopUI/SetBtn\nwait 1\nclick //leftPanel/FreeTokens\nwait 1.2\n"), 0) << output;
  EXPECT_EQ(sdk->CallsOf(native_method::SHOW_OFFER_WALL).size(), 1u);
  EXPECT_EQ(Drawer(), nullptr) << "the drawer makes way for the wall";
  // The failure comes after the drawer has closed, so the toast must not depend on the view still
  // being there.
  sdk->Send("OfferWallShowFail", "wall");
  // The condition is never true, so this simply runs 0.2 seconds of frames for the message to take
  // effect.
  RunUntil([] { return false; }, 0.2);
  EXPECT_THAT(Toasts(), Contains(SettingView::OFFER_WALL_FAILED));

  // The grant changes the balance on the server only. The label can show 7 once the client has
  // asked again, which the OfferWallHide message has to set off.
  Admin({"grant", Uid(), "USD", "7"});
  sdk->Send("OfferWallHide", "wall");
  EXPECT_TRUE(RunUntil([&] { return Text("MainUI/TopUI/MeiYuanBtn/MeiYuanNun") == "7"; }, 3))
      << "what the wall paid shows: " << Text("MainUI/TopUI/MeiYuanBtn/MeiYuanNun");
}

}  // namespace
}  // namespace glorvin::test
