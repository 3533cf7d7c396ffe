#pragma once
// The new-user guide, a new visitor's first screen after start-up: one scratch card whose prize is
// the registration award, and a hand moving over it under a dark mask to show how to scratch.
// Scratching the card open claims the award from the game server ("GameRegister"); the reward view
// shows what the server paid, the reply's balances become the session's, the award flies to its
// counter, and the cash-out hint points at the coin and cash buttons, lifted from the main screen's
// top bar above the guide's backdrop, until the play-now button closes the guide.
//
// A failed claim shows the network-error toast and covers the card again for another try; a claim
// the server answers with "taken already" (a reply lost on the way) reads the balances again and
// goes on to the hint. However the guide closes (play-now, the back key, the view stack), the
// balance buttons go back to the main screen and a paid award reaches its counter.

#include <cstdint>
#include <optional>
#include <vector>

#include "async/TaskHandle.h"
#include "base/Math.h"
#include "base/Ref.h"
#include "ui/UIView.h"
#include "wire/AssetType.h"
#include "wire/GameServerResponse.h"

namespace glorvin {

class Card;
class CardLayout;
class PropertyReader;
class Scratchers;
class UIImage;

class GuideView final : public UIView {
 public:
  static constexpr const char* TYPE_NAME = "GuideView";
  static constexpr double HAND_PATH_TIME = 3;
  // From the cash-out hint to the coin counter counting up.
  static constexpr double PALPAY_COIN_DELAY = 0.5;
  // Above the game views and the main screen's hints, below the reward view.
  static constexpr int SORTING_ORDER = 15;
  // Raised on the event bus once the guide has closed (the main screen's first hint waits for it);
  // clear of the game's own event ids.
  static constexpr int32_t CLOSED_EVENT = 101;
  // The game server's answer to a registration award that was taken before.
  static constexpr int32_t ALREADY_TAKEN = 40002;

  // The open guide of the current runtime; nullptr when none is open.
  static GuideView* Instance();
  // From the guide's first frame until it closes.
  static bool running(Runtime& runtime);

  // Set in the template.
  Node* maskObj = nullptr;
  Node* handObj = nullptr;
  Node* touchObj = nullptr;
  Scratchers* scratchers = nullptr;
  CardLayout* cardLayout = nullptr;
  Card* card = nullptr;
  UIImage* iconImage = nullptr;
  Node* cardObj = nullptr;
  Node* palpayObj = nullptr;
  Node* btnObj = nullptr;
  // The hand's path: local positions in the hand's parent, visited in order.
  std::vector<Vec3> path;

  // The top bar the balance buttons were lifted from.
  Ref<Node> oriParent;

  void SetScratcherCard(const GameServerLuckyScratch& scratcherCard);
  void HideHand();
  void FetchReward();
  void OnWinViewOK();
  void ShowPalpay();
  void PlayNow();

  const std::optional<GameServerLuckyScratch>& ScratcherCard() const { return scratcherCard_; }
  // The award the server paid, once it did.
  const std::optional<GameServerAward>& PaidAward() const { return paid_; }
  // The balance buttons are under the guide.
  bool Lifted() const { return !lifted_.empty(); }

  struct State {
    Ref<GuideView> instance;
    bool running = false;
  };

  static void ReadProperties(GuideView& view, PropertyReader& reader);

 protected:
  void BindFields() override;
  void OnCreate() override;
  void Start() override;
  void OnDisable() override;

 private:
  // Where a lifted button stood.
  struct Lift {
    Ref<Node> node;
    int siblingIndex = 0;
    Vec2 anchoredPosition;
    Vec3 scale;
    float rotation = 0;
  };

  void MoveHand();
  void LiftButtons();
  void PutButtonsBack();
  void Paid(const GameServerData& data);
  void TakenBefore();
  void CoverAgain();
  // Tells the counter of the paid award to show the session's balance, once.
  void Announce();
  // The guide is going, whichever way: the buttons back, the counters told, the back key freed.
  void Leave();
  AssetType PaidKind() const;

  std::optional<GameServerLuckyScratch> scratcherCard_;
  std::optional<GameServerAward> paid_;
  std::vector<Lift> lifted_;
  std::vector<TaskHandle> delays_;
  bool fetching_ = false;
  bool announced_ = false;
  bool palpay_ = false;
  bool escapePushed_ = false;
  bool left_ = false;
};

}  // namespace glorvin
