#pragma once
// The reward view: announces a reward at the end of every round and of the sign-in, box, guide
// and invitation flows, in the form of its asset (coins rolling up from 0, cash with "$", slot
// tokens with "x"), with particles and the reward sound. Slot-token rewards may offer doubling by
// video. The view never talks to a server and never changes a balance: the caller credits the
// reward, runs the doubling request from `doubleAction` and then calls UpdateDoubleNumber.
//
// One instance per run, made through the view stack on first use and afterwards only shown and
// hidden. The close button (and a tap on the background) appears 3 s after every showing; a
// second showing does not stop the first showing's delay.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "anim/Tween.h"
#include "async/TaskHandle.h"
#include "base/Ref.h"
#include "core/AppConfig.h"
#include "ui/UIView.h"

namespace glorvin {

class CoinParticleSystem;
class MoneyParticleSystem;
class Node;
class Text;

class WinView final : public UIView {
 public:
  static constexpr const char* TYPE_NAME = "WinView";
  static constexpr const char* TEMPLATE_PATH = "UIViews/WinView";
  static constexpr const char* BeInviteStr = "Be invited";
  static constexpr const char* InviteStr = "Invited {0} friends";
  static constexpr const char* REWARD_SOUND = "Audio/reward";
  static constexpr const char* AD_NOT_READY = "Ad is not ready, Please try again";
  static constexpr const char* AD_LOADING = "ads is loading,please try again";
  static constexpr double CLOSE_DELAY = 3;
  // Coin rewards above this are a big win (with twice the coins bursting).
  static constexpr float BIG_WIN_AMOUNT = 8000;
  static constexpr int BIG_WIN_COINS = 100;
  static constexpr int WIN_COINS = 50;
  static constexpr double COIN_ROLL_TIME = 1.3;
  static constexpr double MONEY_POP_TIME = 0.4;
  static constexpr float MONEY_POP_SCALE = 1.5f;
  static constexpr double PROP_POP_TIME = 0.5;
  // The layer the view draws in, above the game views and the main screen's top bar.
  static constexpr int SORTING_ORDER = 20;

  using ASSETS_TYPE = AppConfig::ASSETS_TYPE;

  // The view of the current runtime, made through the view stack when there is none yet;
  // nullptr when its template cannot be built.
  static WinView* Instance();

  Node* coinUI = nullptr;
  Node* propUI = nullptr;
  Node* moneyUI = nullptr;
  Node* DoubleBtn = nullptr;
  Node* DoubleOkBtn = nullptr;
  Node* OkBtn = nullptr;
  Node* MoneyBtn = nullptr;
  Node* CloseBtn = nullptr;
  Node* BigWin = nullptr;
  Node* YouWin = nullptr;
  Node* InviteEarn = nullptr;
  Text* inviteText = nullptr;
  Text* coinNumberText = nullptr;
  Text* propNumberText = nullptr;
  Text* moneyNumberText = nullptr;
  Node* propTransform = nullptr;
  Node* moneyEffect = nullptr;
  CoinParticleSystem* coinParticle = nullptr;
  MoneyParticleSystem* moneyParticle = nullptr;

  ASSETS_TYPE currentType = ASSETS_TYPE::None;
  std::function<void()> doubleAction;
  std::function<void()> okAction;
  bool canRemove = false;

  void Show(float amount, ASSETS_TYPE type, std::function<void()> ok = {}, std::function<void()> onDouble = {},
            bool canDouble = false);
  // The same with an award type number as the servers send it (0, 1, 2, 8; others show nothing).
  void Show(float amount, int32_t awardType, std::function<void()> ok = {}, std::function<void()> onDouble = {},
            bool canDouble = false);
  void ShowInviteEarn(float amount, ASSETS_TYPE type, int32_t inviteNum, std::function<void()> ok = {});
  // The doubled amount, after the caller's doubling request succeeded.
  void UpdateDoubleNumber(float amount);
  void Hide();

  // The invitation headline for `inviteNum` friends.
  static std::string InviteText(int32_t inviteNum);

  struct State {
    Ref<WinView> instance;
  };

 protected:
  void BindFields() override;
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void Present(float amount, ASSETS_TYPE type, bool canDouble, bool invite);
  void ShowNative();
  void Confirm();
  void Double();
  void StopAnimations();

  std::vector<TaskHandle> delays_;
  std::vector<Tween> tweens_;
};

}  // namespace glorvin
