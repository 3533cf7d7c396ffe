#pragma once
// What the event system routes typed text and editing keys to: the component that has the
// keyboard focus (the InputField).

#include <string_view>

namespace glorvin {

class Component;

class TextInputTarget {
 public:
  virtual void InsertText(std::string_view utf8) = 0;
  virtual void DeleteBackward() = 0;
  virtual void OnFocusChanged(bool focused) = 0;
  // The component itself: its node for hit tests, its guard for the focus's lifetime.
  virtual Component& InputComponent() = 0;

 protected:
  ~TextInputTarget() = default;
};

}  // namespace glorvin
