#pragma once
// One symbol cell of a reel: the image it shows and the symbol's number.

#include <string>

#include "scene/Component.h"

namespace glorvin {

class PropertyReader;
class UIImage;

class SlotMachineItem final : public Component {
 public:
  static constexpr const char* TYPE_NAME = "SlotMachineItem";

  // The cell's position in the order the reel dealt its cells.
  int ItemOriginalArrayIndex = 0;
  // The symbol number shown; -1 until set.
  int id = -1;
  // Not used.
  unsigned ItemIndex = 0;
  // The image the symbol is drawn on (the template's; the cell's own node when none is named).
  UIImage* image = nullptr;

  void SetSprite(const std::string& sprite, int symbol);

  static void ReadProperties(SlotMachineItem& item, PropertyReader& reader);
};

}  // namespace glorvin
