#pragma once
// The first hint, once the new-user guide has closed: a hand sweeping across the scratch game's
// card, from `startpoint` to `endpoint` and back, until the close button ("guid_play").

#include <cstdint>

#include "anim/Tween.h"
#include "base/Math.h"
#include "games/guide/GuideHint.h"
#include "games/guide/GuideView.h"

namespace glorvin {

class PropertyReader;

class Guid1 final : public GuideHint {
 public:
  static constexpr const char* TYPE_NAME = "Guid1";
  static constexpr double SWEEP_TIME = 1;
  static constexpr double SWEEP_DELAY = 0.1;

  static Guid1* ins();

  Node* Hand = nullptr;
  Node* Closebtn = nullptr;
  Vec3 startpoint{335, 183, 0};
  Vec3 endpoint{-73, -378, 0};

  int32_t TaskId() const override { return GuideView::CLOSED_EVENT; }
  bool Show();
  void OnClose();

  static void ReadProperties(Guid1& hint, PropertyReader& reader);

 protected:
  void Register() override;
  void Start() override;

 private:
  Tween sweep_;
};

}  // namespace glorvin
