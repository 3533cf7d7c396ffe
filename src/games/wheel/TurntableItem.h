#pragma once
// One segment of the wheel (the segment template "Games/TurntableItem"): its background on the
// segment's own image, the prize's amount and icon, and the highlight faded in when it wins.

#include <string>

#include "scene/Component.h"

namespace glorvin {

class PropertyReader;
class Text;
class UIImage;

class TurntableItem final : public Component {
 public:
  static constexpr const char* TYPE_NAME = "TurntableItem";

  Text* amountText = nullptr;
  UIImage* rewardImage = nullptr;
  UIImage* hit = nullptr;
  std::string id;

  static void ReadProperties(TurntableItem& item, PropertyReader& reader);
};

}  // namespace glorvin
