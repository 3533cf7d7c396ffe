/*
 * Passes links, mails and clipboard text to the device, and falls back to a toast when the call
 * reports failure.
 */
#include "ui/dialogs/HostActions.h"

#include "base/Runtime.h"
#include "core/AppConfig.h"
#include "core/Util.h"
#include "platform/Host.h"
#include "sdk/Kiv.h"

namespace glorvin {

bool HostActions::OpenLink(const std::string& url) {
  if (Runtime::Current().Get<Host>().OpenUrl(url)) return true;
  Kiv::ShowToast(NO_BROWSER + url);
  return false;
}

bool HostActions::SendSupportMail(std::string_view extraTitle) {
  if (Util::SendEmail(extraTitle)) return true;
  Kiv::ShowToast(NO_MAIL + AppConfig::Instance().EMAIL);
  return false;
}

// `text` goes to the clipboard, while `shown` appears only in the toast after a failure.
bool HostActions::Copy(const std::string& text, const std::string& shown) {
  if (Util::CopyToClipboard(text)) return true;
  Kiv::ShowToast(NO_CLIPBOARD + shown);
  return false;
}

}  // namespace glorvin
