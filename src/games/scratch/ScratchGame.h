#pragma once
// The scratch-card game: a stack of two cards, the front one scratchable. The game server deals
// every card (its prizes, whether a video must unlock it, how many are left, when new ones come);
// once a quarter of the cover is scratched away the game asks the server for the reward, shows it
// in the reward view, lets it fly to the balance counters, perhaps shows an interstitial (as the
// reward reply says) and slides the next card, already described by that reply, to the front.
//
// The two card transforms are "card1" (front) and "card2" (back) under "card/GameObject"; they
// swap names as they swap places. A locked card waits under VideoUnlockUI, an empty deck under
// GetNewCard with its countdown.

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "base/Math.h"
#include "base/Signal.h"
#include "ui/BaseGame.h"
#include "ui/UIView.h"
#include "wire/GameServerResponse.h"

namespace glorvin {

class Card;
class CanvasGroup;
class CardLayout;
class Node;
class PropertyReader;
class Text;

class ScratchGame final : public UIView, public BaseGame<ScratchGame> {
 public:
  static constexpr const char* TYPE_NAME = "ScratchGame";
  static constexpr const char* FRONT = "card1";
  static constexpr const char* BACK = "card2";
  static constexpr const char* LAYOUT_PATH = "card/GameObject/card1/card";
  static constexpr const char* SHOW_INTERSTITIAL = "展示插屏";
  static constexpr float LEAVE_MOVE_X = -80;
  static constexpr float LEAVE_MOVE_Y = 20;
  static constexpr float LEAVE_ROTATION = 45;
  // After a reward is confirmed, before the next card comes.
  static constexpr float NEXT_CARD_DELAY = 0.5f;
  static constexpr float RESYNC_RETRY_DELAY = 3.0f;
  // The scratched-card count on whose coin reward the rating prompt opens.
  static constexpr int RATING_CARD = 9;

  // Set in the template.
  std::array<Node*, 2> cards{};
  Card* card = nullptr;
  std::string coinSprite;
  std::string moneySprite;
  Node* CardLeft = nullptr;
  Text* CardLeftNum = nullptr;

  std::array<Vec3, 2> points{};
  std::array<Vec3, 2> scales{};
  Node* currentCard = nullptr;
  float leaveDuration = 0.5f;
  float backDuration = 0.4f;
  std::optional<GameServerData> gameServerData;
  Text* bigRewardPos = nullptr;
  CanvasGroup* canvasGroup = nullptr;

  void Enter() override;
  void Exit() override;
  // Asks for the deck again when the first request for it failed (the view is still empty).
  void Reselect() override;

  // The deck from the server; with `untilAnswered`, a failure is followed by Resync after a pause.
  void FetchGameInfo(bool untilAnswered = false);
  void FetchReward();
  void PaintNextThemeAhead();
  // After a reward request that got no answer (the server may have paid it or not): the
  // balances and the deck from the server, the card closed until they are here; asked again
  // after a pause while the server does not answer.
  void Resync();
  void Swing(bool needTween);
  void ChangeTween();
  void UpdateCardFromNext();
  void UpdateCardLeftNum();
  void OnCardUnlocked();
  void OnWinViewOK();
  void OnWinViewDouble();
  CardLayout* GetCurrentLayout() const;
  void Delay(float time, std::function<void()> callback);

  // The card transform now named `name` ("card1" or "card2"), and its face.
  Node* CardNamed(const char* name) const;
  Card* FaceOf(Node* cardTransform) const;
  // The big prize and small prize of the front card.
  const GameServerLuckyScratch* CurrentScratch() const;

  static void ReadProperties(ScratchGame& game, PropertyReader& reader);

 protected:
  void BindFields() override;
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void SetOpacity(float alpha);
  void ShowCardOn(Node* cardTransform, const std::optional<GameServerLuckyScratch>& record, bool layout);

  Connection cardUnlocked_;
  bool fetching_ = false;  // an information request is out
};

}  // namespace glorvin
