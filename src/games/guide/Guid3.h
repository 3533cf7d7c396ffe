#pragma once
// The slot hint, the first time the visitor holds slot tokens on the main screen: the token count
// over the slot tab, a button that opens the slot game as the tab does, and a close button
// ("guid_slot").

#include <cstdint>

#include "core/EventConst.h"
#include "games/guide/GuideHint.h"

namespace glorvin {

class PropertyReader;
class Text;

class Guid3 final : public GuideHint {
 public:
  static constexpr const char* TYPE_NAME = "Guid3";

  static Guid3* ins();

  Node* slotBtn = nullptr;
  Node* closeBtn = nullptr;
  Text* numText = nullptr;

  int32_t TaskId() const override { return EventConst::SLOT_NUM_CHANGE; }
  // False without tokens: there is nothing to spin yet.
  bool Show();
  void OnSlotBtn();
  void OnCloseBtn();

  static void ReadProperties(Guid3& hint, PropertyReader& reader);

 protected:
  void Register() override;
  void Start() override;
};

}  // namespace glorvin
