#pragma once
// The mail composer as the desktop opens it: a mailto: link, subject and body percent-encoded.

#include <string>
#include <string_view>

namespace glorvin {

class MailLink {
 public:
  // "mailto:<to>?subject=<subject>[&body=<body>]"; an empty body is left out.
  static std::string Compose(std::string_view to, std::string_view subject, std::string_view body);
  // RFC 3986 unreserved characters kept, every other byte as %XX.
  static std::string Escape(std::string_view text);
};

}  // namespace glorvin
