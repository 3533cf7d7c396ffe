#pragma once
// The ticket being filled: five blue numbers from the board of 60, then the red one from the
// board of 30, shown in the six ticket slots (the red slot last). The panel listens to the balls'
// PICK_NUMBER and UN_PICK_NUMBER; its button reads "Quick Pick" (complete the board shown at
// random), "Continue" (on to the red board, at five blue numbers) or "Looks Fine" (submit).
//
// Submitting leaves the panel up with its numbers until the server has taken the ticket: the
// game hides it then, and a refused or failed ticket can be sent again as it stands.

#include <cstdint>
#include <optional>
#include <vector>

#include "base/Ref.h"
#include "base/Signal.h"
#include "core/EventConst.h"
#include "scene/Component.h"

namespace glorvin {

class LettoGame;
class LettoPickNumber;
class LettoSetController;
class LettoUnPickNumber;
class Node;
class PropertyReader;
class Text;
struct LettoNumber;

class LettoPickNumberPanel final : public Component {
 public:
  static constexpr const char* TYPE_NAME = "LettoPickNumberPanel";
  static constexpr const char* QUICK_PICK = "Quick Pick";
  static constexpr const char* CONTINUE = "Continue";
  static constexpr const char* LOOKS_FINE = "Looks Fine";
  static constexpr const char* BLUE_TITLE = "Pick your numbers";
  static constexpr const char* RED_TITLE = "Pick one lucky number";
  static constexpr int BLUE_COUNT = 5;
  static constexpr int BLUE_NUMBERS = 60;
  static constexpr int RED_NUMBERS = 30;

  // Set in the template.
  Text* titleText = nullptr;
  Node* bluePanel = nullptr;
  Node* redPanel = nullptr;
  LettoSetController* pickSet = nullptr;
  Text* dateText = nullptr;
  // The period's text while it is open, and what shows instead while it is drawn.
  Node* dateObj = nullptr;
  Node* drawingObj = nullptr;
  Node* btn = nullptr;
  Text* btnText = nullptr;
  Node* aboutBtn = nullptr;
  Node* historyBtn = nullptr;

  // The board balls in number order and the six ticket slots (found on first use).
  std::vector<LettoUnPickNumber*> unPickBlueNumbers;
  std::vector<LettoUnPickNumber*> unPickRedNumbers;
  std::vector<LettoPickNumber*> pickNumbers;
  int32_t redCount = 0;
  Ref<LettoGame> game;

  // An empty ticket on the blue board, for the open period.
  void Show();
  void Hide();
  bool IsShown() const;
  // The open period's text, or that the draw runs, from the game's latest state.
  void ShowDate();
  void QuickPick();
  void PickNumber(int32_t number);
  void UnPickNumber(int32_t number, BallType ballType);
  // How many of the five blue slots hold a number.
  int32_t GetBlueCount();
  // The ticket as the slots hold it, once all six are filled.
  std::optional<LettoNumber> Ticket();
  void OnBtn();

  static void ReadProperties(LettoPickNumberPanel& panel, PropertyReader& reader);

 protected:
  void Start() override;

 private:
  void FindBalls();
  bool BlueShown() const;
  void ShowBoard(bool blue);
  void SetLabel(const char* label);
  void LooksFine();

  bool found_ = false;
  Connection picked_;
  Connection unPicked_;
};

}  // namespace glorvin
