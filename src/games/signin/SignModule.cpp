/*
 * Ties the sign-in calendar to the runtime's events and decides when it is opened without a tap.
 * DailySignCheck listens for the start-up, return and next-day signals. The start-up ones set
 * entered_, without which the later ones do nothing. A new day then runs through CheckNewDay,
 * which fetches the plan, stores it in DataScript, and lets SignView::CheckSign open the view.
 * Install needs the ComponentRegistry, StartupEvents, AppEvents and DayEvents to be in the runtime
 * already.
 */
#include "games/signin/SignModule.h"

#include <memory>
#include <optional>
#include <string>

#include "base/Log.h"
#include "base/Runtime.h"
#include "base/Signal.h"
#include "economy/DayEvents.h"
#include "games/signin/SignItem.h"
#include "games/signin/SignView.h"
#include "net/DataScript.h"
#include "net/GameNetworkManager.h"
#include "platform/AppEvents.h"
#include "platform/Settings.h"
#include "scene/Node.h"
#include "scene/templates/ComponentRegistry.h"
#include "ui/UICanvas.h"
#include "ui/main/MainUI.h"
#include "ui/settings/SignInOpener.h"
#include "ui/startup/StartupEvents.h"

namespace glorvin {

namespace {

class DailySignCheck {
 public:
  explicit DailySignCheck(Runtime& runtime) : runtime_(runtime) {
    StartupEvents& startup = runtime.Get<StartupEvents>();
    connections_[0] = startup.onSignInCheckDue.Connect([this] {
      entered_ = true;
      ShowRedDot();
      SignView::CheckSign(runtime_);
    });
    // A new visitor goes through the guide instead; the red dot still says what today holds.
    connections_[1] = startup.onGuideDue.Connect([this](const GameServerLuckyScratch&) {
      entered_ = true;
      ShowRedDot();
    });
    connections_[2] = runtime.Get<AppEvents>().onReturn.Connect([this] { CheckNewDay(); });
    connections_[3] = runtime.Get<DayEvents>().onNextDay.Connect([this] { CheckNewDay(); });
  }

 private:
  // CheckRed answers true once today's reward is claimed, hence the negation. Before the main
  // screen exists this does nothing.
  void ShowRedDot() {
    if (MainUI* main = MainUI::ins(); main && main->DailyCheckRed) {
      main->DailyCheckRed->SetActive(!SignView::CheckRed(runtime_));
    }
  }

  void CheckNewDay() {
    // fetching_ keeps a return and a day change that come close together from sending two
    // requests.
    if (!entered_ || fetching_) return;
    ShowRedDot();
    const std::optional<GameServerRegister>& registration = runtime_.Get<DataScript>().gameServerRegister;
    // The registration award is still the guide's to give.
    if (registration && !registration->taked) return;
    // CheckSign would refuse to open on this key anyway; testing it here saves the request.
    if (runtime_.Get<Settings>().HasKey(SignView::TodayKey(runtime_, SignView::FIRST_IN_KEY))) return;
    fetching_ = true;
    runtime_.Get<GameNetworkManager>().FetchGameInfo(
        GameNetworkManager::GAME_CODE_SIGNIN,
        [this, alive = std::weak_ptr<const void>(alive_)](bool success, int32_t, const std::string& msg,
                                                          const std::optional<GameServerData>& data) {
          if (alive.expired()) return;
          fetching_ = false;
          if (!success || !data) {
            // Asked again at the next return or day change.
            runtime_.Get<Log>().Debug("The new day's sign-in calendar did not come: " + msg);
            return;
          }
          // The plan is replaced before CheckSign, because the view reads it from DataScript when
          // it shows. An answer without extensions empties the stored plan.
          runtime_.Get<DataScript>().gameServerSingin =
              data->extensions ? data->extensions->GameSignin : std::optional<GameServerSingin>();
          // Yesterday's calendar, if it is still open, gives way to today's.
          if (SignView* open = runtime_.Get<SignView::State>().instance.Get()) open->RemoveFromSuperview();
          SignView::CheckSign(runtime_);
          ShowRedDot();
        });
  }

  Runtime& runtime_;
  Connection connections_[4];
  std::shared_ptr<const void> alive_ = std::make_shared<int>(0);
  bool entered_ = false;
  bool fetching_ = false;
};

// The drawer's "Daily" item: the calendar, whether or not it opened by itself today.
class SignViewOpener : public SignInOpener {
 public:
  void OpenSignIn() override {
    // Keeps a second tap from stacking another calendar on the open one.
    if (SignView::Instance()) return;
    UICanvas::Instance().GotoView<SignView>();
  }
};

}  // namespace

void SignModule::RegisterComponents(ComponentRegistry& registry) {
  registry.Register<SignView>(SignView::TYPE_NAME);
  registry.Register<SignItem>(SignItem::TYPE_NAME, &SignItem::ReadProperties);
}

void SignModule::Install(Runtime& runtime) {
  RegisterComponents(runtime.Get<ComponentRegistry>());
  // The Has tests make a repeated call keep the first instances, so the signals are not connected
  // twice.
  if (!runtime.Has<DailySignCheck>()) runtime.Install<DailySignCheck>(std::make_unique<DailySignCheck>(runtime));
  if (!runtime.Has<SignInOpener>()) runtime.Install<SignInOpener>(std::make_unique<SignViewOpener>());
}

}  // namespace glorvin
