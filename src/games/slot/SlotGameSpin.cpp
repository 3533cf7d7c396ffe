// The slot game's spin: paid (tokens), decided, credited, landed and announced.

#include "anim/TweenManager.h"
#include "base/Log.h"
#include "base/Random.h"
#include "base/Runtime.h"
#include "core/AppConfig.h"
#include "core/EventCenter.h"
#include "core/EventConst.h"
#include "core/StringConst.h"
#include "economy/AdConfig.h"
#include "economy/GameStrategyManagers.h"
#include "economy/InsAdManager.h"
#include "economy/SlotManager.h"
#include "fx/SoundManager.h"
#include "games/slot/SlotGame.h"
#include "games/slot/SlotMachine.h"
#include "net/DataScript.h"
#include "net/NetworkManager.h"
#include "platform/Application.h"
#include "scene/Node.h"
#include "scene/Text.h"
#include "sdk/Kiv.h"
#include "ui/dialogs/WinView.h"
#include "ui/main/RewardFlights.h"
#include "wire/NumberText.h"

namespace glorvin {

namespace {

Vec3 WorldOf(const Node* node) { return node ? node->WorldPosition() : Vec3{}; }

// A refused token payment: the server has fewer tokens than the client thought, or could not be
// reached.
bool TooFewTokens(const std::string& message) { return message.rfind("2003", 0) == 0; }

}  // namespace

// Guards the whole spin: isRunning is set here and held through payment, credit and reels until
// Completed clears it, so taps in between do nothing. The checks above that point return before
// the flag is set, which leaves the buttons usable after a toast.
void SlotGame::PlaySlot(int32_t type) {
  if (isRunning) return;
  Runtime& runtime = GetRuntime();
  if (!slotManager) return Kiv::ShowToast(CLOSED);
  if (runtime.Get<Application>().internetReachability == NetworkReachability::NotReachable) {
    return Kiv::ShowToast(StringConst::NETWORK_ERROR);
  }
  isRunning = true;
  if (type != USE_COUPON) return StartSpin(type);
  // The tokens first: the reels run only once the server has taken them.
  Ref<SlotGame> self(this);
  // A debit is sent as a negative amount, so a ticketCost of 5 goes out as -5. The answer comes
  // later, and the Ref lets the callback drop it if the view is gone by then.
  runtime.Get<NetworkManager>().FetchAssetsResult(
      static_cast<float>(-couponSlotInfo.ticketCost), AppConfig::ASSETS_SLOT, TRANSACTION,
      [self](bool success, const std::string& msg, const std::optional<AssetsData>& data) {
        SlotGame* game = self.Get();
        if (!game) return;
        DataScript& session = game->GetRuntime().Get<DataScript>();
        if (!success || !data) {
          // No reel has started on this path, so Completed will not run and the flag must be
          // cleared here.
          game->isRunning = false;
          Kiv::ShowToast(TooFewTokens(msg) ? NOT_ENOUGH_COUPON : StringConst::NETWORK_ERROR);
          // What the server holds, shown as it stands.
          session.UpdateBalance();
          game->FetchSlotPrograss();
          return;
        }
        session.UpdateBalance(*data);
        game->ShowTokens();
        EventCenter::TriggerEvent(EventConst::SLOT_NUM_CHANGE);
        game->StartSpin(USE_COUPON);
      });
}

// The outcome is fixed here, before a reel moves; sound and lights fill the time until the credit
// is answered and Land starts the reels.
void SlotGame::StartSpin(int32_t type) {
  GetRuntime().Get<SoundManager>().PlayLoop(SPIN_SOUND);
  FlashLight();
  SlotModel model = slotManager->Play(type);
  const int32_t id = model.reward.id;
  // Prizes 1 to 9 map to symbols 0 to 8. For an id outside that range, hit is cleared before
  // Credit and Land see the model, so the row shown is a losing one.
  if (id < FIRST_PRIZE || id > LAST_PRIZE) {
    GetLog().Error("SlotGame: prize id " + std::to_string(id) + " has no symbol (1 to 9); the spin does not win");
    model.reward.hit = 0;
  }
  Credit(model);
}

void SlotGame::Credit(const SlotModel& model) {
  // Only what the reels will show is paid; a spin that is not a hit still carries the mirror.
  const SlotReward& reward = model.reward;
  const std::string asset = reward.currencyCode.empty() ? AppConfig::ASSETS_COIN : reward.currencyCode;
  Ref<SlotGame> self(this);
  GetRuntime().Get<NetworkManager>().FetchAssetsResult(
      static_cast<float>(reward.Payout()), asset, TRANSACTION,
      [self, model](bool success, const std::string& msg, const std::optional<AssetsData>& data) {
        SlotGame* game = self.Get();
        if (!game) return;
        if (!success) game->GetLog().Error("SlotGame: the spin's credit was refused: " + msg);
        // Land receives success alone, so a success without data still counts as paid and only
        // leaves the shown balance as it was.
        if (success && data) game->GetRuntime().Get<DataScript>().UpdateBalance(*data);
        game->Land(model, success);
      });
}

// Stores the reward and the paid flag first, because Completed and the win view's callbacks read
// them after the reels have stopped. The reels must be started before StopSlotMachine, since
// starting one clears its stop schedule.
void SlotGame::Land(const SlotModel& model, bool paid) {
  lastReward = model.reward;
  lastPaid_ = paid;
  Ref<SlotGame> self(this);
  for (size_t r = 0; r < slotCtrs.size(); ++r) {
    SlotMachine::CompleteDelegate done;
    // Only the last reel reports back, as it lands last. With three reels of 9 symbols the stop
    // schedules take 7 to 15 steps and the staggers add 0, 9 and 18, so the third needs at least
    // 25 where the second needs at most 24.
    if (r + 1 == slotCtrs.size()) {
      done = [self] {
        if (SlotGame* game = self.Get()) game->Completed();
      };
    }
    slotCtrs[r]->StartSlotMachine(-1, static_cast<int>(r), std::move(done));
  }
  const bool hit = paid && lastReward.hit == 1;
  GetLog().Debug(hit ? HIT_LOG : NO_HIT_LOG);
  // A refused credit passes 0 even for a winning id, so the reels never show a prize that was not
  // paid.
  StopSlotMachine(hit ? lastReward.id : 0);
  ShowTokens();
  slotPrograss = model.prograss;
  UpdateButton(slotPrograss);
}

void SlotGame::StopSlotMachine(int32_t id) {
  if (id <= 0) {
    // A losing row: two equal symbols and a different third.
    const int a = GetRuntime().Get<Random>().Range(0, 8);
    // The upper bound of Range is exclusive, so a is 0 to 7 and a + 1 is still a symbol the reel
    // has. For a = 7 the row is 7, 7, 8.
    for (size_t r = 0; r < slotCtrs.size(); ++r) slotCtrs[r]->Stop(r + 1 == slotCtrs.size() ? a + 1 : a);
    return;
  }
  for (SlotMachine* reel : slotCtrs) reel->Stop(id - 1);
}

// The tweened value itself is not used for drawing: it runs from 0 to 1 in 0.1 seconds, and each
// finished loop flips both lights. They alternate only if they start in opposite states. The old
// tween is killed first, as two running at once would both flip the lights.
void SlotGame::FlashLight() {
  intervalTween.Kill();
  timeCount = 0;
  Ref<SlotGame> self(this);
  intervalTween = GetRuntime()
                      .Get<TweenManager>()
                      .To<float>([self] { return self ? self->timeCount : 0.0f; },
                                 [self](float value) {
                                   if (SlotGame* game = self.Get()) game->timeCount = value;
                                 },
                                 1.0f, LIGHT_STEP)
                      .SetLoops(-1)
                      .SetGuard(Guard())
                      .OnStepComplete([self] {
                        SlotGame* game = self.Get();
                        if (!game) return;
                        for (Node* light : {game->light1, game->light2}) {
                          if (light) light->SetActive(!light->ActiveSelf());
                        }
                      });
}

void SlotGame::StopLights() { intervalTween.Kill(); }

// Ends the spin without a call to Completed, because StopImmediate drops the reel's callback.
void SlotGame::StopReels() {
  for (SlotMachine* reel : slotCtrs) reel->StopImmediate();
}

// Runs when the last reel lands and waits half a second before the next spin is allowed and the
// result is announced.
void SlotGame::Completed() {
  Ref<SlotGame> self(this);
  Delay(COMPLETE_DELAY, [self] {
    SlotGame* game = self.Get();
    if (!game) return;
    game->isRunning = false;
    game->StopLights();
    game->GetRuntime().Get<SoundManager>().StopLoop();
    const SlotReward& reward = game->lastReward;
    if (game->lastPaid_ && reward.hit == 1) {
      if (WinView* view = WinView::Instance()) {
        view->Show(
            static_cast<float>(reward.amount), reward.awardType,
            [self] {
              if (SlotGame* g = self.Get()) g->OnWinViewOK();
            },
            [self] {
              if (SlotGame* g = self.Get()) g->OnWinViewDouble();
            },
            true);
      }
      SetText(game->lastWinText, GroupedText(static_cast<float>(reward.amount)));
    } else {
      SetText(game->lastWinText, "0");
      if (!game->lastPaid_) Kiv::ShowToast(StringConst::NETWORK_ERROR);
    }
    // Checked only after the result is shown, so a spin that crosses the day's end is finished
    // under the day it began in.
    if (game->slotManager && game->slotManager->IsTomorrow()) game->RollOver();
  });
}

void SlotGame::RollOver() {
  Runtime& runtime = GetRuntime();
  Ref<SlotGame> self(this);
  // A failed refresh still moves the managers on to the new day: the buttons follow it either way.
  slotManager->GotoTomorrow([self, &runtime](bool) {
    SlotGame* game = self.Get();
    if (!game) return;
    // The manager is fetched again because the day change may have put another one, or none, in
    // its place.
    game->slotManager = runtime.Get<GameStrategyManagers>().slotManager;
    if (!game->slotManager) return game->ShowClosed();
    game->FetchSlotPrograss();
  });
}

void SlotGame::OnWinViewOK() {
  RewardFlights::Fly(AssetTypeOf(lastReward.awardType), WorldOf(lastWinText ? &lastWinText->GetNode() : nullptr));
  if (GetRuntime().Get<InsAdManager>().NeedShowAd<SlotGame>()) {
    Kiv::InterstitialAd().Show(AdConfig::ins_slot, nullptr, nullptr);
  }
}

void SlotGame::OnWinViewDouble() {
  // The doubling pays the prize once more, under the slot's doubling code.
  const SlotReward reward = lastReward;
  Ref<SlotGame> self(this);
  GetRuntime().Get<NetworkManager>().FetchAssetsResult(
      static_cast<float>(reward.Payout()), reward.currencyCode, DOUBLE_TRANSACTION,
      [self, reward](bool success, const std::string&, const std::optional<AssetsData>& data) {
        SlotGame* game = self.Get();
        if (!game) return;
        if (!success || !data) return Kiv::ShowToast(StringConst::NETWORK_ERROR);
        game->GetRuntime().Get<DataScript>().UpdateBalance(*data);
        // The view shows the total of both payments: an amount of 50 becomes 100, though this
        // request credits one more payout only.
        if (WinView* view = WinView::Instance()) view->UpdateDoubleNumber(2.0f * static_cast<float>(reward.amount));
      });
}

}  // namespace glorvin
