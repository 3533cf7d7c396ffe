#pragma once
// The slot machine: three reels, a free-spin button, a video-spin button and a token ("coupon")
// button. The slot manager decides every spin on the device; the game credits what the reels
// will show on the account server (a spin that is not a hit pays nothing), lets the reels land on
// the outcome, announces a win in the reward view, flies it to the counters, may show an
// interstitial, and rolls the day over when the server day has ended.
//
// A token spin is paid before it spins: the tokens are debited on the server first and the reels
// run only once the server took them, so the token count shown is always the server's. A credit
// the server refuses still lets the reels land, on a losing row, with a toast instead of a reward.
// Without a slot manager (a strategy document without the slot) the buttons stay grey and the
// machine says it is closed.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "anim/Tween.h"
#include "async/TaskHandle.h"
#include "base/Signal.h"
#include "core/Timer.h"
#include "economy/SlotRecords.h"
#include "ui/BaseGame.h"
#include "ui/UIView.h"
#include "wire/AccountRecords.h"

namespace glorvin {

class Button;
class Node;
class SlotMachine;
class SlotManager;
class Text;

class SlotGame final : public UIView, public BaseGame<SlotGame> {
 public:
  static constexpr const char* TYPE_NAME = "SlotGame";
  static constexpr int32_t USE_VIDEO = SlotInfo::TYPE_VIDEO;
  static constexpr int32_t USE_COUPON = SlotInfo::TYPE_TOKEN;
  static constexpr const char* TRANSACTION = "20301";
  static constexpr const char* DOUBLE_TRANSACTION = "20302";
  static constexpr const char* BACK_SOUND = "Audio/slot_bg";
  static constexpr const char* MAIN_BACK_SOUND = "Audio/main_bg";
  static constexpr const char* SPIN_SOUND = "Audio/slot";
  static constexpr const char* HIT_LOG = "中奖";
  static constexpr const char* NO_HIT_LOG = "不中奖";
  static constexpr const char* VIDEO_COOL_DOWN = "Your free chance is running out, Please wait a minute.";
  static constexpr const char* NOT_ENOUGH_COUPON = "You have not enough coupon";
  static constexpr const char* COUPON_TIPS = "Play scratch card to win more!";
  static constexpr const char* COUPON_BUTTON = "PLAY NOW";
  static constexpr const char* CLOSED = "The slot machine is closed for now. Please try again later.";
  static constexpr const char* STILL_SPINNING = "The reels are still spinning.";
  static constexpr const char* ADS_LOADING = "ads is loading,please try again";
  // The symbols are the prize numbers 1 to 9 less one.
  static constexpr int32_t FIRST_PRIZE = 1;
  static constexpr int32_t LAST_PRIZE = 9;
  static constexpr float COMPLETE_DELAY = 0.5f;
  static constexpr float LIGHT_STEP = 0.1f;

  // Set in the template.
  Button* closeBtn = nullptr;
  Button* freeBtn = nullptr;
  Button* videoBtn = nullptr;
  Button* couponBtn = nullptr;
  Text* couponNumText = nullptr;
  Text* awardNumText = nullptr;
  Text* couponCountDownText = nullptr;
  Text* videoCountDownText = nullptr;
  std::vector<SlotMachine*> slotCtrs;
  Node* light1 = nullptr;
  Node* light2 = nullptr;
  Node* redObj = nullptr;
  Text* couponNeedText = nullptr;
  Text* lastWinText = nullptr;
  // Says why the machine is closed; hidden while it is open.
  Text* messageText = nullptr;

  std::shared_ptr<SlotManager> slotManager;
  SlotPrograss slotPrograss;
  SlotInfo videoSlotInfo;
  SlotInfo couponSlotInfo;
  SlotReward lastReward;
  Tween intervalTween;
  TimerHandle countdownTimer;
  TimerHandle videoCountdownTimer;
  float timeCount = 0;

  void Enter() override;
  void Exit() override;

  void OnFreeSpinClicked();
  void OnVideoClicked();
  void OnCouponClicked();
  void OnCloseClicked();
  void PlaySlot(int32_t type);
  // Lands the reels: every reel on symbol id - 1, or a losing row for id <= 0.
  void StopSlotMachine(int32_t id);
  void FlashLight();
  void Completed();
  void OnWinViewOK();
  void OnWinViewDouble();
  void UpdateButton(const SlotPrograss& prograss);
  void FetchSlotPrograss();
  void UpdateCountDown();
  void EndCountDown();
  void UpdateVideoCountDown();
  void EndVideoCountDown();
  void Delay(float time, std::function<void()> callback);

  // Whether the outcome of the last spin was credited (a refused credit pays and shows nothing).
  bool LastSpinPaid() const { return lastPaid_; }

 protected:
  void BindFields() override;
  void OnCreate() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void DidShow();
  void StartSpin(int32_t type);
  void Credit(const SlotModel& model);
  void Land(const SlotModel& model, bool paid);
  void StopLights();
  void StopReels();
  void ShowTokens();
  void OnTokensChanged();
  void ShowClosed();
  void RollOver();
  bool Enabled(const Button* button) const;
  void SetShown(Node* node, bool shown);
  void SetShown(Component* onNode, bool shown);

  bool lastPaid_ = false;
  bool leftCleanup_ = false;  // the ad-not-ready pop-up holds our cleanup action
  std::vector<TaskHandle> delays_;
  std::vector<Connection> events_;
};

}  // namespace glorvin
