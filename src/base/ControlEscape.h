#pragma once
// Texts from outside (a client's fields, a server's messages) go into logs and operator reports
// with their control characters written out, so that a line break in them cannot start a forged
// line: "\n", "\r", "\t", and "\xHH" for the others (and for DEL).

#include <string>
#include <string_view>

namespace glorvin {

std::string EscapeControlCharacters(std::string_view text);

}  // namespace glorvin
