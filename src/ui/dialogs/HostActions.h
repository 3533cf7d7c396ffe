#pragma once
// The requests a screen hands to the device outside the game (a page in the browser, a mail to
// support, a text on the clipboard), each telling the player with a toast when the device has
// no handler for it, and showing the address instead, so that a tap never does nothing.

#include <string>
#include <string_view>

namespace glorvin {

class HostActions {
 public:
  static constexpr const char* NO_BROWSER = "No browser opens links here. The page is at ";
  static constexpr const char* NO_MAIL = "No mail app is set up here. Please write to ";
  static constexpr const char* NO_CLIPBOARD = "The clipboard cannot be used here. ";

  // False when the toast was shown instead.
  static bool OpenLink(const std::string& url);
  // The support mail of Util::SendEmail.
  static bool SendSupportMail(std::string_view extraTitle);
  // `shown` is what the toast offers instead (the text itself, or a label and the text).
  static bool Copy(const std::string& text, const std::string& shown);
};

}  // namespace glorvin
