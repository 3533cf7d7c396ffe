/*
 * Edits a UTF-8 string and mirrors it into the text and placeholder graphics. Typed input passes
 * the Accepts filter and the character limit in InsertText, then goes to SetText, which redraws
 * and notifies; a direct SetText call applies neither check. Focus is requested from the
 * EventSystem, and focused_ changes only in OnFocusChanged.
 */
#include "scene/widgets/InputField.h"

#include "base/Runtime.h"
#include "scene/EventSystem.h"
#include "scene/Graphic.h"
#include "scene/Scene.h"
#include "scene/Text.h"

namespace glorvin {

namespace {
size_t CodepointLength(uint8_t lead) { return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4; }

size_t CountCodepoints(std::string_view s) {
  size_t n = 0;
  for (size_t i = 0; i < s.size(); i += CodepointLength(static_cast<uint8_t>(s[i]))) ++n;
  return n;
}

// Joins the payload bits of one n-byte sequence: C3 A9 gives 0x03, then (0x03 << 6) | 0x29 = 0xE9.
uint32_t Decode(std::string_view s, size_t i, size_t n) {
  const auto b0 = static_cast<uint8_t>(s[i]);
  if (n == 1) return b0;
  uint32_t cp = b0 & (n == 2 ? 0x1F : n == 3 ? 0x0F : 0x07);
  for (size_t k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<uint8_t>(s[i + k]) & 0x3F);
  return cp;
}
}  // namespace

void InputField::Awake() {
  Selectable::Awake();
  Refresh();
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  if (focused_) GetScene().GetRuntime().Get<EventSystem>().SetFocus(nullptr);
}

void InputField::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  Refresh();
  onValueChanged.Emit(text_);
}

void InputField::OnPointerClick(PointerEventData&) {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  GetScene().GetRuntime().Get<EventSystem>().SetFocus(this);
}

// Judges a character against the text built so far, so entering 1.2.3 in a decimal field leaves
// 1.23.
bool InputField::Accepts(uint32_t cp, const std::string& before) const {
  if (cp < 0x20 || cp == 0x7F) return false;
  const bool digit = cp >= '0' && cp <= '9';
  const bool letter = (cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z');
  switch (contentType) {
    case ContentType::IntegerNumber: return digit || (cp == '-' && before.empty());
    case ContentType::DecimalNumber:
      return digit || (cp == '-' && before.empty()) || (cp == '.' && before.find('.') == std::string::npos);
    case ContentType::Alphanumeric: return digit || letter;
    case ContentType::EmailAddress: return cp < 0x80 && cp != ' ';
    case ContentType::Standard:
    case ContentType::Password: return true;
  }
  return true;
}

void InputField::InsertText(std::string_view utf8) {
  std::string next = text_;
  size_t count = CountCodepoints(next);
  for (size_t i = 0; i < utf8.size();) {
    // Clamped so that a sequence cut off at the end of the input is not read past it.
    const size_t n = std::min(CodepointLength(static_cast<uint8_t>(utf8[i])), utf8.size() - i);
    if (characterLimit > 0 && count >= static_cast<size_t>(characterLimit)) break;
    const uint32_t cp = Decode(utf8, i, n);
    if (Accepts(cp, next)) {
      next.append(utf8.substr(i, n));
      ++count;
    }
    i += n;
  }
  SetText(std::move(next));
}

void InputField::DeleteBackward() {
  if (text_.empty()) return;
  // Steps back over continuation bytes (10xxxxxx), so a whole character is removed and not just
  // its last byte.
  size_t end = text_.size() - 1;
  while (end > 0 && (static_cast<uint8_t>(text_[end]) & 0xC0) == 0x80) --end;
  SetText(text_.substr(0, end));
}

void InputField::OnFocusChanged(bool focused) {
  if (focused_ == focused) return;
  focused_ = focused;
  // Redrawn first, so the caret is gone by the time onEndEdit listeners run.
  Refresh();
  if (!focused) onEndEdit.Emit(text_);
}

void InputField::Refresh() {
  if (textComponent) {
    // Counts characters, not bytes, so a two-byte letter shows one star.
    std::string shown = contentType == ContentType::Password ? std::string(CountCodepoints(text_), '*') : text_;
    if (focused_) shown += '|';
    textComponent->text = std::move(shown);
  }
  if (placeholder) placeholder->stateTint.a = text_.empty() && !focused_ ? 1.0f : 0.0f;
}

}  // namespace glorvin
