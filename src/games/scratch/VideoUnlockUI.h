#pragma once
// The panel over a locked card: a reward video unlocks it for scratching.

#include "scene/Component.h"

namespace glorvin {

class Node;
class PropertyReader;

class VideoUnlockUI final : public Component {
 public:
  static constexpr const char* TYPE_NAME = "VideoUnlockUI";
  // Nothing in the game writes it: the first failure is reported on every failure.
  static constexpr const char* UNLOCK_FAILED_FIRST = "unlock_failed_first";

  static VideoUnlockUI* ins();

  Node* UnlockBtn = nullptr;

  void Show();
  void OnClickUnlockBtn();

  static void ReadProperties(VideoUnlockUI& panel, PropertyReader& reader);

 protected:
  void Awake() override;
  void Start() override;
};

}  // namespace glorvin
