#pragma once
// What the game asks of the device outside its window: open a link, the mail composer (a
// mailto: link on desktop), the clipboard, quitting. Backends: the desktop window (SDL) and a
// recording one for headless runs and tests. OpenUrl and SetClipboardText answer false when the
// device has nothing to hand the request to, so that the game can tell the player instead.

#include <string>
#include <vector>

namespace glorvin {

class Host {
 public:
  virtual ~Host() = default;
  virtual bool OpenUrl(const std::string& url) = 0;
  virtual bool SetClipboardText(const std::string& text) = 0;
  virtual std::string GetClipboardText() = 0;
  virtual void Quit() = 0;
};

// Records every request instead of acting on it.
class RecordingHost final : public Host {
 public:
  bool OpenUrl(const std::string& url) override {
    openedUrls.push_back(url);
    return opensUrls;
  }
  bool SetClipboardText(const std::string& text) override {
    clipboard = text;
    return true;
  }
  std::string GetClipboardText() override { return clipboard; }
  void Quit() override { ++quitCount; }

  std::vector<std::string> openedUrls;
  std::string clipboard;
  int quitCount = 0;
  // Whether a handler takes the links (every link is recorded either way).
  bool opensUrls = true;
};

}  // namespace glorvin
