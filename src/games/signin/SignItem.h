#pragma once
// One day of the sign-in calendar: "Day N", the day's amount with the icon of its asset (coins,
// slot tokens or cash), the claimed marks (the tick and the dim cover) and today's highlight.

#include <cstdint>

#include "scene/Component.h"
#include "wire/GameServerResponse.h"

namespace glorvin {

class Node;
class PropertyReader;
class Text;

class SignItem final : public Component {
 public:
  static constexpr const char* TYPE_NAME = "SignItem";

  Node* selectedObj = nullptr;
  Text* amountText = nullptr;
  Node* coverObj = nullptr;
  Node* doneObj = nullptr;
  Node* coinObj = nullptr;
  Node* moneyObj = nullptr;
  Node* tokenObj = nullptr;
  Text* dayText = nullptr;

  // Cell `index` (0-based) of the calendar whose today is cell `current`.
  void setData(int32_t index, const GameServerAward& config, int32_t current, bool claimed);

  static void ReadProperties(SignItem& item, PropertyReader& reader);
};

}  // namespace glorvin
