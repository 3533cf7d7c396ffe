#pragma once
// The base of the controls (Button, Toggle, InputField): interactable (together with the canvas
// groups above), and a colour tint of the target graphic for the normal, pressed and disabled
// states. The tint goes into the graphic's stateTint, so the graphic's own colour stays as set.

#include "base/Math.h"
#include "scene/Component.h"

namespace glorvin {

class Graphic;

class Selectable : public Component {
 public:
  enum class Transition { None = 0, ColorTint = 1 };

  Selectable();

  // nullptr: the graphic on the same node, found when the control wakes.
  Graphic* targetGraphic = nullptr;
  Transition transition = Transition::ColorTint;
  Color normalColor{1, 1, 1, 1};
  Color pressedColor{0.784f, 0.784f, 0.784f, 1};
  Color disabledColor{0.784f, 0.784f, 0.784f, 0.502f};
  float colorMultiplier = 1;

  // The control's own flag; IsInteractable() also asks the canvas groups.
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool interactable);
  // Interactable, and no canvas group above says otherwise.
  bool IsInteractable() const;

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  // Keeps the tint in step with canvas groups changed from outside.
  void Update() override;
  void ApplyTint();

 private:
  bool interactable_ = true;
  bool pressed_ = false;
};

}  // namespace glorvin
