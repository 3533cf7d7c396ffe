#pragma once
// The opened-box pop-up ("UIViews/TreasureOpenUI"), shown once the game server has granted an
// opening (its reward is the first award of TreasureManager::gameServerData): the closed box
// bounces in under a flashing hint; a tap plays its opening (BoxOpening), and when that has
// played through, coins burst (for coins, and for cash numbered 1), the reward sound plays and
// the reward view shows the amount, with doubling through the game server's double reward when
// the reply allows it. Closing (the reward view's OK or the pop-up's own button) flies the reward
// to its counter and shows the interstitial the reply asked for.
//
// One instance per run, made through the view stack on first use and afterwards only shown and
// hidden, in the dialog layer over the game views and the box button.

#include <optional>

#include "anim/Tween.h"
#include "base/Math.h"
#include "base/Ref.h"
#include "base/Signal.h"
#include "ui/UIView.h"
#include "wire/GameServerResponse.h"

namespace glorvin {

class BoxOpening;
class CoinParticleSystem;
class Node;
class Text;

class TreasureOpenUI final : public UIView {
 public:
  static constexpr const char* TYPE_NAME = "TreasureOpenUI";
  static constexpr const char* REWARD_SOUND = "Audio/reward";
  static constexpr const char* DOUBLE_FAILED = "The reward could not be doubled. Please try again later!";
  static constexpr int BURST_COINS = 100;
  static constexpr float BOX_START_SCALE = 0.1f;
  static constexpr double BOX_BOUNCE_TIME = 0.5;
  static constexpr float TIP_ALPHA = 0.2f;
  static constexpr double TIP_FADE_TIME = 1;

  // The pop-up of the current runtime, made (hidden) through the view stack when there is none;
  // nullptr when its template cannot be built.
  static TreasureOpenUI* Instance();

  Node* OKBtn = nullptr;
  Node* earnObj = nullptr;
  Node* boxObj = nullptr;
  BoxOpening* boxArmature = nullptr;
  Node* lightObj = nullptr;
  Text* tipObj = nullptr;
  CoinParticleSystem* coinParticle = nullptr;
  Color toColor;

  void Show();
  void Hide();
  void OnBoxTapped();
  void OnWinViewDouble();
  // Raises ADD_COIN; nothing in the game calls it.
  void AddMoneyEffect();

  // The opening shown: the reward (the reply's first award), whether it may be doubled and
  // whether an interstitial follows, taken from TreasureManager on Show.
  const GameServerAward* Reward() const { return reward_ ? &*reward_ : nullptr; }

  struct State {
    Ref<TreasureOpenUI> instance;
  };

 protected:
  void BindFields() override;
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void Opened();

  Connection opened_;
  Tween tipTween_;
  bool tapped_ = false;
  std::optional<GameServerAward> reward_;
  bool doubled_ = false;
  bool interstitial_ = false;
  // Shown and not closed yet: closing flies the reward once.
  bool rewardPending_ = false;
};

}  // namespace glorvin
