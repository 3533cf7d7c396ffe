#pragma once
// The lotto, run by the account server: in every period the player fills a ticket of five blue
// numbers (0-59) and one red (0-29), a reward video gives a second one; when the period's
// countdown ends the server draws, and the next state shows the winning balls dropping in, the
// player's matches lighting up, and the period's prize claimed into the reward view.
//
// Every state reply is routed to one panel: a drawn period not yet claimed goes to the drawing
// panel's draw, tickets of the open period to its countdown, and otherwise the pick panel (a
// ticket being filled stays as it is). While the server answers that the draw is running
// ("30200"), the state is asked for again after a wait that grows from 1 s to 30 s, the player
// told once. A state that cannot be had shows the network toast and a retry button. While a
// ticket is being filled the state is asked for again when the open period (or its draw) ends by
// the wall clock, so the pick panel knows whether the draw runs.

#include <cstdint>
#include <optional>
#include <string>

#include "async/TaskHandle.h"
#include "games/lotto/LettoBackOff.h"
#include "ui/BaseGame.h"
#include "ui/UIView.h"
#include "wire/LettoRecords.h"

namespace glorvin {

class LettoAboutPanel;
class LettoDrawingPanel;
class LettoHistoryPanel;
class LettoHowPanel;
class LettoPickNumberPanel;
class Node;

class LettoGame final : public UIView, public BaseGame<LettoGame> {
 public:
  static constexpr const char* TYPE_NAME = "LettoGame";
  // The lotto request's types.
  static constexpr int32_t STATE = 0;
  static constexpr int32_t SUBMIT = 1;
  static constexpr int32_t CLAIM = 2;
  // The server's code for "the draw is running".
  static constexpr const char* DRAWING_CODE = "30200";

  // Set in the template.
  LettoPickNumberPanel* pickNumberPanel = nullptr;
  LettoDrawingPanel* drawingPanel = nullptr;
  LettoHowPanel* howPanel = nullptr;
  LettoAboutPanel* aboutPanel = nullptr;
  LettoHistoryPanel* historyPanel = nullptr;
  Node* retryObj = nullptr;
  Node* retryBtn = nullptr;

  // The latest successful reply.
  std::optional<LettoResponse> lettoResponse;

  void Enter() override;
  void Exit() override;
  // The lotto's tab again while nothing could be shown: asks for the state once more.
  void Reselect() override;

  // Sends the lotto request (STATE, SUBMIT with `lettoNumber`) and routes its reply.
  void FetchLettoResult(int32_t type, const std::optional<LettoNumber>& lettoNumber = std::nullopt);
  void ShowAboutPanel();
  // The draw is running: says so (when `tell`) and asks for the state again after the back-off's
  // wait, unless such a request is already waiting.
  void WaitForDraw(bool tell);

  const LettoProgress* Progress() const;
  // The visitor's cash currency (for the prize levels).
  std::string CashCode() const;
  // A request of this game is out.
  bool Busy() const { return pending_ > 0; }

 protected:
  void BindFields() override;
  void OnCreate() override;
  void Start() override;
  void Update() override;

 private:
  void OnReply(int32_t type, bool success, const std::string& msg, const std::optional<LettoResponse>& data);
  void Route(int32_t type);
  void ShowRetry(bool shown);

  LettoBackOff backOff_;
  TaskHandle askAgain_;
  int pending_ = 0;
  // When the latest state stops being true (wall clock); 0: none.
  int64_t stateEndsMs_ = 0;
  bool submitting_ = false;
};

}  // namespace glorvin
