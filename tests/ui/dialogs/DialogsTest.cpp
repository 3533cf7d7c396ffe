// The shared dialogs, played through the event system: what each button does, what each dialog
// records, and the once-per-installation, once-per-run and busy-overlay rules.

#include <gmock/gmock.h>

#include <stdexcept>

#include "DialogFixture.h"
#include "core/AppConfig.h"
#include "economy/BusyEvents.h"
#include "net/AccountEvents.h"
#include "scene/Text.h"
#include "scene/UIImage.h"
#include "scene/widgets/Button.h"
#include "scene/widgets/Toggle.h"
#include "ui/EscapeManager.h"
#include "ui/dialogs/AlertView.h"
#include "ui/dialogs/EscapeView.h"
#include "ui/dialogs/LoadingView.h"
#include "ui/dialogs/MailLink.h"
#include "ui/dialogs/RootView.h"
#include "ui/dialogs/ScoreView.h"
#include "ui/dialogs/UpdateView.h"

namespace glorvin::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

constexpr const char* BUSINESS =
    R"({"group_id":11185,"configs":[{"config_id":13175,"title":"Rate us","text":"Love it? Five stars!",)"
    R"("buttom_5":"RATE NOW","url":"https://store.example/glorvin","buttom4":"FEEDBACK",)"
    R"("email":"help@glorvin.example","text4":"Tell us how to do better"}]})";

class ScoreViewTest : public DialogTest {
 protected:
  // Opens the guide; the business data arrives with the next frame when `business` is given.
  ScoreView& Open(const char* business) {
    if (business) {
      sdk->OnCall("loadBusinessData",
                  [business](ScriptedSdk& s, const NativeArgs&) { s.Send("BusinessDataCallback", business); });
    }
    ScoreView::ShowScoreGuideView(runtime());
    auto* view = dynamic_cast<ScoreView*>(canvas().GetLastActiveView());
    EXPECT_NE(view, nullptr);
    Frames();
    return *view;
  }
  void TapStar(ScoreView& view, int star) { Tap(view.starList[star - 1]->GetNode()); }
  static std::vector<bool> Stars(const ScoreView& view) {
    std::vector<bool> on;
    for (Toggle* t : view.starList) on.push_back(t->IsOn());
    return on;
  }
};

TEST_F(ScoreViewTest, FirstCreationStartsBlankDisabledAndRemembered) {
  ScoreView& view = Open(nullptr);
  ASSERT_EQ(view.starList.size(), 5u);
  EXPECT_THAT(Stars(view), ElementsAre(false, false, false, false, false));
  EXPECT_FALSE(view.submitBtn->IsEnabled());
  EXPECT_EQ(view.submitBtn->GetNode().GetComponent<UIImage>()->material, ImageMaterial::Grey);
  EXPECT_EQ(view.score, 0);
  EXPECT_EQ(rt.settings().GetInt(ScoreView::SETTINGS_KEY), 1);
  ASSERT_EQ(sdk->CountOf("loadBusinessData"), 1u);
  EXPECT_EQ(std::get<std::string>(sdk->LastArgs("loadBusinessData").front()), "361");
  EXPECT_THAT(Tracked(), ElementsAre("Guide_Comment_Show"));
  EXPECT_TRUE(rt.errors.empty()) << rt.errors.front();
}

TEST_F(ScoreViewTest, ItOpensOnlyOncePerInstallationEvenWhenClosedAtOnce) {
  ScoreView& view = Open(nullptr);
  Tap(view.closeBtn->GetNode());
  Frames();
  EXPECT_EQ(canvas().SubviewCount(), 0u);
  ScoreView::ShowScoreGuideView(runtime());
  EXPECT_EQ(canvas().SubviewCount(), 0u);
  EXPECT_TRUE(rt.settings().HasKey(ScoreView::SETTINGS_KEY));
  EXPECT_THAT(Tracked(), ElementsAre("Guide_Comment_Show", "Guide_Comment_X"));
}

TEST_F(ScoreViewTest, BusinessDataFillsTheFewerStarsTexts) {
  ScoreView& view = Open(BUSINESS);
  EXPECT_EQ(view.business.email, "help@glorvin.example");
  EXPECT_EQ(view.business.config_id, "13175");
  EXPECT_EQ(view.contentText->text, "Tell us how to do better");
  EXPECT_EQ(view.submitText->text, "FEEDBACK");
  EXPECT_TRUE(LogHas(rt.debugLines, std::string("haha:") + BUSINESS));
}

TEST_F(ScoreViewTest, ThreeStarsThenFiveShowsTheFiveStarTextsAndSubmitOpensThePage) {
  ScoreView& view = Open(BUSINESS);
  TapStar(view, 3);
  EXPECT_EQ(view.score, 3);
  EXPECT_THAT(Stars(view), ElementsAre(true, true, true, false, false));
  EXPECT_TRUE(view.submitBtn->IsEnabled());
  EXPECT_EQ(view.submitText->text, "FEEDBACK");
  TapStar(view, 5);
  EXPECT_THAT(Stars(view), ElementsAre(true, true, true, true, true));
  EXPECT_EQ(view.contentText->text, "Love it? Five stars!");
  EXPECT_EQ(view.submitText->text, "RATE NOW");
  Tap(view.submitBtn->GetNode());
  EXPECT_THAT(rt.host().openedUrls, ElementsAre("https://store.example/glorvin"));
  EXPECT_THAT(Tracked(), ElementsAre("Guide_Comment_Show", "Guide_Comment_5"));
  EXPECT_FALSE(canvas().HasSubview(view));
}

TEST_F(ScoreViewTest, FewerStarsSubmitAFeedbackMail) {
  struct Case {
    int stars;
    const char* event;
  };
  for (const Case& c : {Case{1, "Guide_Comment_1"}, Case{4, "Guide_Comment_4"}}) {
    SCOPED_TRACE(c.event);
    rt.settings().DeleteKey(ScoreView::SETTINGS_KEY);
    rt.host().openedUrls.clear();
    sdk->calls.clear();
    ScoreView& view = Open(BUSINESS);
    TapStar(view, 5);
    TapStar(view, c.stars);
    EXPECT_EQ(view.submitText->text, "FEEDBACK");
    Tap(view.submitBtn->GetNode());
    const std::string subject = "Glorvin_V" + AppConfig::Instance().VERSION_NAME;
    EXPECT_THAT(rt.host().openedUrls, ElementsAre("mailto:help@glorvin.example?subject=" + MailLink::Escape(subject)));
    EXPECT_THAT(Tracked(), ElementsAre("Guide_Comment_Show", c.event));
    Frames();
  }
}

TEST_F(ScoreViewTest, SubmitWithoutAStarDoesNothing) {
  ScoreView& view = Open(BUSINESS);
  Tap(view.submitBtn->GetNode());
  EXPECT_TRUE(canvas().HasSubview(view));
  EXPECT_THAT(Tracked(), ElementsAre("Guide_Comment_Show"));
  EXPECT_THAT(rt.host().openedUrls, IsEmpty());
}

TEST_F(ScoreViewTest, WithoutBusinessDataTheStarsAndSubmitStillWork) {
  ScoreView& view = Open(nullptr);
  TapStar(view, 5);
  EXPECT_EQ(view.contentText->text, "");
  EXPECT_EQ(view.submitText->text, "");
  Tap(view.submitBtn->GetNode());
  // No page to open; the guide still closes.
  EXPECT_THAT(rt.host().openedUrls, IsEmpty());
  EXPECT_FALSE(canvas().HasSubview(view));
  EXPECT_THAT(Tracked(), ElementsAre("Guide_Comment_Show", "Guide_Comment_5"));
}

TEST_F(ScoreViewTest, BadBusinessDataIsLoggedAndLeavesTheTexts) {
  ScoreView& view = Open(R"({"configs": 5})");
  EXPECT_EQ(view.contentText->text, "");
  ASSERT_EQ(rt.errors.size(), 1u);
  EXPECT_THAT(rt.errors.front(), HasSubstr("Rating guide business data"));
}

class AlertViewTest : public DialogTest {
 protected:
  AlertViewTest() {
    UserInfo user;
    user.uid = "V-1042";
    AppConfig::Instance().userInfo = user;
  }
};

TEST_F(AlertViewTest, ASuspendedAccountRaisesOneAlertPerRun) {
  AccountEvents& account = rt.runtime().Get<AccountEvents>();
  ASSERT_FALSE(account.onSuspended.Empty());
  account.onSuspended.Emit();
  auto* view = dynamic_cast<AlertView*>(canvas().GetLastActiveView());
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(AlertView::Single());
  EXPECT_EQ(view->titleText->text, "Account exception");
  EXPECT_EQ(view->contentText->text,
            "We're sorry to inform you that your accout is suspended because of abnormal behavior. If you have any "
            "problems please contact us!");
  EXPECT_EQ(view->otherText->text, "User ID:V-1042");
  Tap(view->closeBtn->GetNode());
  Frames();
  EXPECT_EQ(canvas().SubviewCount(), 0u);
  account.onSuspended.Emit();
  account.ReportSuspended();
  EXPECT_EQ(canvas().SubviewCount(), 0u);
}

TEST_F(AlertViewTest, DoneOpensTheSupportMailAndStays) {
  AlertView::OpenOnce();
  auto* view = dynamic_cast<AlertView*>(canvas().GetLastActiveView());
  ASSERT_NE(view, nullptr);
  Tap(view->doneBtn->GetNode());
  ASSERT_EQ(rt.host().openedUrls.size(), 1u);
  const std::string& mail = rt.host().openedUrls.front();
  EXPECT_THAT(mail, HasSubstr("mailto:"));
  EXPECT_THAT(mail, HasSubstr("_Account%20exception"));
  EXPECT_THAT(mail, HasSubstr("User%20ID%3AV-1042"));
  EXPECT_TRUE(canvas().HasSubview(*view));
}

TEST_F(DialogTest, TheUpdatePromptFollowsItsUpdateKind) {
  struct Case {
    int isUpdate;
    std::vector<std::string> shown;
    std::vector<std::string> afterUpdate;
    std::vector<std::string> afterClose;
    bool closes;
    int quits;
  };
  const Case cases[] = {
      {1, {"Update_Show_Push_Normal"}, {"Updated_Normal"}, {"Update_Close_Push_Normal"}, true, 0},
      {2, {"Update_Show_Push_Force"}, {"Updated_Force"}, {"Update_Close_Push_Force"}, false, 1},
      {3, {}, {}, {}, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.isUpdate);
    sdk->calls.clear();
    rt.host().openedUrls.clear();
    rt.host().quitCount = 0;
    UpdateView* view = canvas().GotoView<UpdateView>();
    ASSERT_NE(view, nullptr);
    UpdateStrategy update;
    update.isUpdate = c.isUpdate;
    update.Content = "Version 2 is here";
    update.Url = "https://store.example/update";
    view->SetData(update);
    EXPECT_EQ(view->contentText->text, "Version 2 is here");
    EXPECT_EQ(Tracked(), c.shown);
    Frames();

    Tap(view->updateBtn->GetNode());
    EXPECT_THAT(rt.host().openedUrls, ElementsAre("https://store.example/update"));
    EXPECT_TRUE(canvas().HasSubview(*view));
    std::vector<std::string> expected = c.shown;
    expected.insert(expected.end(), c.afterUpdate.begin(), c.afterUpdate.end());
    EXPECT_EQ(Tracked(), expected);

    Tap(view->closeBtn->GetNode());
    expected.insert(expected.end(), c.afterClose.begin(), c.afterClose.end());
    EXPECT_EQ(Tracked(), expected);
    EXPECT_EQ(canvas().HasSubview(*view), !c.closes);
    EXPECT_EQ(rt.host().quitCount, c.quits);
    if (!c.closes) view->RemoveFromSuperview();
    Frames();
  }
}

class EscapeViewTest : public DialogTest {
 protected:
  EscapeView& Open() {
    EscapeView* view = canvas().GotoView<EscapeView>();
    EXPECT_NE(view, nullptr);
    return *view;
  }
};

TEST_F(EscapeViewTest, ItFadesAndBouncesInAndTheBackKeyClosesIt) {
  EscapeManager::AddEscape([] {});
  EscapeView& view = Open();
  EXPECT_FLOAT_EQ(view.BackgroundColor().a, 0);
  EXPECT_FLOAT_EQ(view.panel->LocalScale().x, 0.6f);
  EXPECT_EQ(EscapeManager::Instance().actions.size(), 2u);
  rt.Run(0.4);
  EXPECT_NEAR(view.BackgroundColor().a, 0.8f, 1e-5);
  EXPECT_FLOAT_EQ(view.panel->LocalScale().x, 1);
  BackKey();
  EXPECT_FALSE(canvas().HasSubview(view));
  EXPECT_EQ(EscapeManager::Instance().actions.size(), 1u);
  EXPECT_THAT(Tracked(), IsEmpty());
}

TEST_F(EscapeViewTest, OkStaysAndExitQuitsEvenWhenRecordingFails) {
  struct Case {
    const char* name;
    bool failing;
  };
  for (const Case& c : {Case{"recording works", false}, Case{"recording fails", true}}) {
    SCOPED_TRACE(c.name);
    sdk->calls.clear();
    rt.host().quitCount = 0;
    if (c.failing) {
      sdk->OnCall("trackEvent", [](ScriptedSdk&, const NativeArgs&) { throw std::runtime_error("analytics down"); });
    }
    EscapeView& stay = Open();
    rt.Run(0.4);
    Tap(stay.okBtn->GetNode());
    EXPECT_FALSE(canvas().HasSubview(stay));
    EXPECT_TRUE(EscapeManager::Instance().actions.empty());
    EXPECT_EQ(rt.host().quitCount, 0);

    EscapeView& leave = Open();
    rt.Run(0.4);
    Tap(leave.exitBtn->GetNode());
    EXPECT_EQ(rt.host().quitCount, 1);
    EXPECT_THAT(Tracked(), ElementsAre("Exit_play", "Exit_X"));
    EXPECT_EQ(LogHas(rt.errors, "analytics down"), c.failing);
    leave.RemoveFromSuperview();
    Frames();
  }
}

TEST_F(DialogTest, TheBusyOverlayIsMadeOnceAndIgnoresTapsForTwoSeconds) {
  LoadingView* overlay = LoadingView::Instance();
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(LoadingView::Instance(), overlay);
  int cancels = 0;
  overlay->Show([&] { ++cancels; });
  EXPECT_FALSE(overlay->canRemove);
  rt.Run(1.5);
  Tap(overlay->GetNode());
  EXPECT_EQ(cancels, 0);
  EXPECT_TRUE(overlay->GetNode().ActiveSelf());
  rt.Run(0.6);
  EXPECT_TRUE(overlay->canRemove);
  Tap(overlay->GetNode());
  EXPECT_EQ(cancels, 1);
  EXPECT_FALSE(overlay->GetNode().ActiveSelf());
  EXPECT_EQ(LoadingView::Instance(), overlay);
  EXPECT_EQ(canvas().SubviewCount(), 1u);
}

TEST_F(DialogTest, HidingTheBusyOverlayStopsItsWait) {
  LoadingView* overlay = LoadingView::Instance();
  ASSERT_NE(overlay, nullptr);
  overlay->Show(nullptr);
  rt.Run(1.5);
  overlay->Hide();
  rt.Run(1.0);
  EXPECT_FALSE(overlay->canRemove);
  overlay->Show(nullptr);
  rt.Run(1.5);
  EXPECT_FALSE(overlay->canRemove);
  Tap(overlay->GetNode());
  EXPECT_TRUE(overlay->GetNode().ActiveSelf());
  rt.Run(0.6);
  Tap(overlay->GetNode());
  EXPECT_FALSE(overlay->GetNode().ActiveSelf());
}

TEST_F(DialogTest, TheBusyOverlayCoversTheScreenUntilTheLastWaitOfTheEconomyEnds) {
  BusyEvents& busy = runtime().Get<BusyEvents>();
  auto shown = [this] {
    const LoadingView* view = runtime().Get<LoadingView::State>().instance.Get();
    return view && view->GetNode().ActiveSelf();
  };
  busy.onBusyEnded.Emit();  // an end without a start
  Frames();
  EXPECT_FALSE(shown());

  // The day rolling over while the server clock is read again: two waits at once.
  busy.onBusyStarted.Emit();
  Frames();
  ASSERT_TRUE(shown());
  busy.onBusyStarted.Emit();
  busy.onBusyEnded.Emit();
  Frames();
  EXPECT_TRUE(shown()) << "one wait is still out";
  busy.onBusyEnded.Emit();
  Frames();
  EXPECT_FALSE(shown());

  busy.onBusyStarted.Emit();
  Frames();
  EXPECT_TRUE(shown()) << "and again for the next wait";
  busy.onBusyEnded.Emit();
}

TEST_F(DialogTest, TheRootScreenOpensEachDialogAndAnswersTheBackKey) {
  RootView* root = canvas().GotoView<RootView>();
  ASSERT_NE(root, nullptr);
  Frames();
  struct Case {
    Button* button;
    const char* opens;
  };
  const Case cases[] = {{root->scoreBtn, "ScoreView"},
                        {root->alertBtn, "AlertView"},
                        {root->updateBtn, "UpdateView"},
                        {root->escapeBtn, "EscapeView"},
                        {root->loadingBtn, "LoadingView"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.opens);
    ASSERT_NE(c.button, nullptr);
    Tap(c.button->GetNode());
    UIView* top = canvas().GetLastActiveView();
    EXPECT_EQ(top->Name(), c.opens);
    if (auto* overlay = dynamic_cast<LoadingView*>(top)) {
      overlay->Hide();
    } else {
      top->RemoveFromSuperview();
    }
    Frames();
  }
  BackKey();
  EXPECT_EQ(canvas().GetLastActiveView()->Name(), "EscapeView");
  rt.Run(0.4);
  BackKey();
  EXPECT_EQ(canvas().GetLastActiveView(), root);
  EXPECT_TRUE(rt.errors.empty()) << rt.errors.front();
}

}  // namespace
}  // namespace glorvin::test
