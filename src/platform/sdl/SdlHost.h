#pragma once
// The desktop's answers to the game's requests outside its window: links (and mailto: links)
// open in the system's handler, the clipboard is the system's, quitting ends the frame loop.
// Needs SDL's video subsystem (the window's).
//
// On Linux SDL hands a link to xdg-open in a child process and reports success whether or not
// xdg-open exists, so a link counts as opened only when xdg-open is on the PATH.

#include <string>

#include "platform/Host.h"

namespace glorvin {

class Runtime;

class SdlHost final : public Host {
 public:
  explicit SdlHost(Runtime& runtime) : runtime_(runtime) {}

  bool OpenUrl(const std::string& url) override;
  bool SetClipboardText(const std::string& text) override;
  std::string GetClipboardText() override;
  void Quit() override;

  // Whether `program` is an executable file in one of the folders of `path` (a PATH value).
  static bool OnPath(const std::string& program, const std::string& path);

 private:
  Runtime& runtime_;
};

}  // namespace glorvin
