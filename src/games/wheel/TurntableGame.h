#pragma once
// The prize wheel (the lucky spin): 24 segments laid out from the wheel strategy's prizes and a
// spin button that says what the next spin is (free, by video, or locked behind a countdown). The
// device draws each spin's prize (TurntableManager); the account server is told of it ("20101",
// and "20102" for a doubling) and, once it has accepted, the wheel turns for 4 s onto the prize's
// segment, the segment flashes and the reward view announces the prize, which flies to its
// counter when confirmed. An interstitial may follow; a spin that ends after the server day rolls
// the day over and lays the button out for the new day.
//
// From the tap until the prize is announced the game is running: a second tap is refused and the
// game registry keeps the wheel open, so the report's answer always finds the view it belongs to.
// A refused report says so and lays the button out again (the drawn spin stays spent). A prize
// the wheel has no segment for, or none at all, is not spun for.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "anim/Tween.h"
#include "base/Math.h"
#include "base/Signal.h"
#include "core/Timer.h"
#include "economy/TurntableRecords.h"
#include "games/wheel/SpinButtonState.h"
#include "ui/BaseGame.h"
#include "ui/UIView.h"
#include "wire/AccountRecords.h"

namespace glorvin {

class Node;
class PropertyReader;
class Text;
class TurntableItem;
class TurntableManager;

class TurntableGame final : public UIView, public BaseGame<TurntableGame> {
 public:
  static constexpr const char* TYPE_NAME = "TurntableGame";
  static constexpr const char* SPIN_CODE = "20101";
  static constexpr const char* DOUBLE_CODE = "20102";
  static constexpr const char* NO_PRIZE = "No prize can be drawn right now. Please try again later!";
  static constexpr const char* DOUBLE_FAILED = "The prize could not be doubled. Please try again later!";
  static constexpr const char* LOCKED = "The next spin unlocks in ";
  // The spin button's place: BUTTON_BAND units of the bottom bar under the game's own 1015.
  static constexpr float BUTTON_TOP = 1015;
  static constexpr float BUTTON_BAND = 174;
  static constexpr float HINT_ALPHA = 0.2f;
  static constexpr double HINT_FADE_TIME = 0.8;
  static constexpr double FLASH_TIME = 0.6;
  static constexpr double FLASHES = 6;

  using FetchType = SpinButtonState::FetchType;

  // Set in the template.
  std::string ItemOri;
  Node* ItemParent = nullptr;
  Node* spinBtn = nullptr;
  std::vector<std::string> itemBgSprites;
  std::vector<std::string> itemRewardSprites;
  Node* videoIcon = nullptr;
  Text* btnText = nullptr;
  Text* countdownText = nullptr;
  Node* pos = nullptr;
  Node* textParent = nullptr;
  Text* tipsObj = nullptr;

  // Set while playing.
  std::vector<TurntableItem*> items;
  std::shared_ptr<TurntableManager> turntableManager;
  TurntableData turntableData;
  int rewardIndex = -1;
  FetchType nextFetchType = FetchType::FETCH_PLAY;
  TimerHandle countdownTimer;
  Vec3 offset{19, 0, 0};

  void Enter() override;
  void Exit() override;

  void Layout(const TurntableProgress& config);
  void OnSpinClicked();
  void FetchTurntable(FetchType type);
  void RotateStart(int index);
  void RotateComplete();
  void OnWinViewOK();
  void OnWinViewDouble();

  bool Locked() const { return locked_; }
  // The spin animation (inactive at rest).
  const Tween& SpinTween() const { return spin_; }

  static void ReadProperties(TurntableGame& game, PropertyReader& reader);

 protected:
  void BindFields() override;
  void OnCreate() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void BuildSegments(const TurntableProgress& config);
  void StartCountdown(int32_t seconds);
  void CountdownTick();
  void CountdownEnd();
  void FlashHint(int32_t motivatedRate);
  void ReadManager();
  void LayoutNow();
  // The spin's report answered.
  void Reported(bool success, int index);
  void Doubled(bool success);

  Connection didShow_;
  Tween spin_;
  bool locked_ = false;
  int64_t lockDeadlineMs_ = 0;
};

}  // namespace glorvin
