#pragma once
// The desktop's answers to the game's requests outside its window: links open in the browser,
// the clipboard is the system's, quitting ends the frame loop. Needs SDL's video subsystem (the
// window's).

#include <string>

#include "platform/Host.h"

namespace glorvin {

class Runtime;

class SdlHost final : public Host {
 public:
  explicit SdlHost(Runtime& runtime) : runtime_(runtime) {}

  void OpenUrl(const std::string& url) override;
  void SetClipboardText(const std::string& text) override;
  std::string GetClipboardText() override;
  void Quit() override;

 private:
  Runtime& runtime_;
};

}  // namespace glorvin
