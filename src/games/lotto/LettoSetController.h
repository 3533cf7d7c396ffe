#pragma once
// A row of six ticket balls, five blue then the red one: a ticket, the winning numbers or a
// history entry. It shows a LettoNumber, lets the winning numbers drop in one a second (each
// falls 50 units with OutBounce while fading in over 0.5 s, then reports its number), and lights
// up a ball that matches a drawn one.
//
// The balls are the LettoPickNumber components of the row's children, in child order.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "async/TaskHandle.h"
#include "core/EventConst.h"
#include "scene/Component.h"

namespace glorvin {

class LettoPickNumber;
class PropertyReader;
struct LettoNumber;

class LettoSetController final : public Component {
 public:
  static constexpr const char* TYPE_NAME = "LettoSetController";
  static constexpr int BALLS = 6;
  static constexpr float DROP_HEIGHT = 50;
  static constexpr double DROP_TIME = 0.5;
  // Between two balls of the draw.
  static constexpr double DROP_INTERVAL = 1;

  using DrawComplete = std::function<void(bool finish, int32_t number, BallType ballType)>;

  // The highlight ring's sprite, set in the template.
  std::string ballFlow;
  DrawComplete drawComplete;
  float oriY = 0;

  // The six balls, red last (found on first use).
  const std::vector<LettoPickNumber*>& Numbers();
  // Blue numbers in order, then the red one; a ball without a number is emptied. No highlight.
  void SetNumber(const LettoNumber& lettoNumber, bool isWait);
  // A draw started again takes the place of the one under way: each ball lands and reports once.
  void PlayDrawAnimation(DrawComplete eachCompleteAction);
  // The ball of that colour showing `number`, if any, turns to the normal look with the
  // highlight; true when there was one.
  bool Pick(int32_t number, BallType ballType);

  static void ReadProperties(LettoSetController& row, PropertyReader& reader);

 private:
  std::vector<LettoPickNumber*> numbers_;
  std::vector<TaskHandle> drops_;
  bool found_ = false;
};

}  // namespace glorvin
