#pragma once
// One row of the lotto history: the period's text and its winning numbers.

#include "scene/Component.h"

namespace glorvin {

class LettoSetController;
class PropertyReader;
class Text;
struct LettoNumber;

class LettoHistoryItem final : public Component {
 public:
  static constexpr const char* TYPE_NAME = "LettoHistoryItem";

  // Set in the template.
  Text* dateText = nullptr;
  LettoSetController* setController = nullptr;

  void SetNumber(const LettoNumber& lettoNumber);

  static void ReadProperties(LettoHistoryItem& item, PropertyReader& reader);
};

}  // namespace glorvin
