#pragma once
// A one-line text entry. A click gives it the keyboard focus (the event system then routes typed
// text and editing keys here); Enter, or a press anywhere else, ends the editing and fires
// onEndEdit. The text shows in textComponent (stars for a password, a caret while focused); the
// placeholder shows while the text is empty and the field is not focused.

#include <string>
#include <string_view>

#include "base/Signal.h"
#include "scene/TextInputTarget.h"
#include "scene/widgets/Selectable.h"

namespace glorvin {

class Graphic;
class Text;

class InputField final : public Selectable, public TextInputTarget {
 public:
  enum class ContentType {
    Standard = 0,
    IntegerNumber = 2,
    DecimalNumber = 3,
    Alphanumeric = 4,
    EmailAddress = 6,
    Password = 7
  };

  InputField() { HandlePointer(PointerEvent::Down | PointerEvent::Up | PointerEvent::Click); }

  Text* textComponent = nullptr;
  Graphic* placeholder = nullptr;
  // 0: no limit; counted in characters.
  int characterLimit = 0;
  ContentType contentType = ContentType::Standard;
  Signal<const std::string&> onValueChanged;
  Signal<const std::string&> onEndEdit;

  const std::string& GetText() const { return text_; }
  // Fires onValueChanged when the text changes.
  void SetText(std::string text);
  bool IsFocused() const { return focused_; }

  void OnPointerClick(PointerEventData&) override;

  // From the event system.
  void InsertText(std::string_view utf8) override;
  void DeleteBackward() override;
  void OnFocusChanged(bool focused) override;
  Component& InputComponent() override { return *this; }

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  // Whether `codepoint` may follow `before`.
  bool Accepts(uint32_t codepoint, const std::string& before) const;
  void Refresh();

  std::string text_;
  bool focused_ = false;
};

}  // namespace glorvin
