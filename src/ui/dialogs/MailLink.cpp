/*
 * Builds a mailto: link by percent-encoding the address, subject and body, so that a "&" or "?"
 * inside one of them is not taken for the link's own separators.
 */
#include "ui/dialogs/MailLink.h"

namespace glorvin {

std::string MailLink::Escape(std::string_view text) {
  static constexpr char HEX[] = "0123456789ABCDEF";
  std::string out;
  for (const char ch : text) {
    // Unsigned, so that a byte from 0x80 up still gives HEX indexes of 0 to 15; a space (0x20)
    // becomes "%20".
    const auto c = static_cast<unsigned char>(ch);
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
        c == '_' || c == '~') {
      out += ch;
    } else {
      out += '%';
      out += HEX[c >> 4];
      out += HEX[c & 15];
    }
  }
  return out;
}

std::string MailLink::Compose(std::string_view to, std::string_view subject, std::string_view body) {
  // The address keeps its "@".
  std::string address;
  for (const char ch : to) address += ch == '@' ? std::string("@") : Escape(std::string_view(&ch, 1));
  std::string link = "mailto:" + address + "?subject=" + Escape(subject);
  if (!body.empty()) link += "&body=" + Escape(body);
  return link;
}

}  // namespace glorvin
