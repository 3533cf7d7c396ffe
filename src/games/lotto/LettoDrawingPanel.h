#pragma once
// The lotto after a ticket: waiting for the draw (the countdown, the player's tickets, a second
// ticket by video, the history), or the draw of a finished period (the winning balls drop in one
// a second, matching balls of the tickets light up, then the titles, the claim and the reward
// view, and "play again").
//
// The countdown follows the server's deadline on the wall clock: once a second it shows the time
// left, and a clock that jumps on (a script's advance) takes the countdown with it.

#include <cstdint>
#include <optional>
#include <string>

#include "base/Ref.h"
#include "core/EventConst.h"
#include "core/Timer.h"
#include "games/lotto/LettoBackOff.h"
#include "scene/Component.h"
#include "wire/LettoRecords.h"

namespace glorvin {

class LettoGame;
class LettoSetController;
class Node;
class PropertyReader;
class Text;

class LettoDrawingPanel final : public Component {
 public:
  static constexpr const char* TYPE_NAME = "LettoDrawingPanel";
  static constexpr const char* WINNING_NUMBERS = "Wining Numbers ";
  static constexpr const char* NEXT_DRAW = "Next draw in";
  static constexpr const char* DRAW_RUNNING = "Drawing the numbers";
  // The analytics name of a landed ball while no ticket ball has matched yet.
  static constexpr const char* LOSE_EVENT = "Lotto_loss";
  static constexpr const char* BALL_SOUND = "Audio/lotto_ball";
  // How far the tickets rise under the winning numbers once the draw is over.
  static constexpr float FINISH_RISE = 266;
  static constexpr double FINISH_TIME = 0.5;

  // Set in the template.
  Node* waitingObj = nullptr;
  Node* drawingObj = nullptr;
  Node* finishObj = nullptr;
  LettoSetController* setOne = nullptr;
  LettoSetController* setTwo = nullptr;
  LettoSetController* setWin = nullptr;
  Node* getExtraBtn = nullptr;
  Node* historyBtn = nullptr;
  Node* playAgainBtn = nullptr;
  Text* dateText = nullptr;
  Text* countdownText = nullptr;
  Text* countdownTitle = nullptr;
  Node* hitTitleObj = nullptr;
  Node* failTitleObj = nullptr;
  Node* videoIcon = nullptr;
  Text* rewardText = nullptr;

  std::optional<LettoProgress> lettoProgress;
  TimerHandle countdownTimer;
  bool hit = false;
  // The ticket rows' starting heights.
  float setOnePosY = 0;
  float setTwoPosY = 0;
  Ref<LettoGame> game;

  // The latest state: its drawn period's draw, or else the countdown of the open period.
  void Show();
  void Hide();
  bool IsShown() const;
  // A draw is on screen (dropping, claimed or not).
  bool ShowsDraw() const;
  void StopCountdown();
  void DrawComplete(bool finish, int32_t number, BallType ballType);
  void OnGetExtra();
  void OnPlayAgain();

  static void ReadProperties(LettoDrawingPanel& panel, PropertyReader& reader);

 protected:
  void Start() override;

 private:
  void ShowDraw(const LettoHistroy& drawn);
  void ShowWaiting();
  void StartCountdown(int32_t seconds);
  void ShowCountdown();
  void CountdownEnded();
  void Claim(const std::string& period);
  void ReadStartHeights();
  void ResetTickets();
  void OpenPickPanel();

  int64_t deadlineMs_ = 0;
  bool heightsRead_ = false;
  LettoBackOff claimBackOff_;
};

}  // namespace glorvin
