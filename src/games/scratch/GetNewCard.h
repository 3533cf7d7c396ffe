#pragma once
// The panel over an empty deck: a countdown to the next cards (one-second ticks, unaffected by the
// game's time scale) and a button that gets an extra card for a reward video while the template
// grants one. When the countdown ends the game asks the server for its cards again.

#include <cstdint>
#include <string>

#include "core/Timer.h"
#include "scene/Component.h"

namespace glorvin {

class Node;
class PropertyReader;
class Text;

class GetNewCard final : public Component {
 public:
  static constexpr const char* TYPE_NAME = "GetNewCard";
  static constexpr const char* ZERO_TIME = "00:00:00";
  static constexpr const char* ADS_LOADING = "ads is loading,please try again";

  // The panel of the current game view, or null.
  static GetNewCard* ins();

  Text* CurrentTime = nullptr;
  Node* GetCardBtn = nullptr;
  Text* showtxt = nullptr;
  // Extra cards that may be had by video; set in the template, never changed.
  int currentcardNum = 0;
  TimerHandle countdownTimer;

  void Show();
  void StartDownTime();
  void EndDownTime();
  void StopDownTime();
  void OnClickGetCardBtn();

  static void ReadProperties(GetNewCard& panel, PropertyReader& reader);

 protected:
  void Awake() override;
  void Start() override;
};

}  // namespace glorvin
