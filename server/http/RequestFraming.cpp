#include "server/http/RequestFraming.h"

#include <charconv>

namespace glorvin::server {
namespace {

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
    if (x != b[i]) return false;
  }
  return true;
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

}  // namespace

RequestFrame FrameRequest(std::string_view bytes, size_t maxHeaderBytes, size_t maxBodyBytes, size_t searchFrom) {
  constexpr std::string_view END = "\r\n\r\n";
  const size_t end = bytes.find(END, searchFrom);
  if (end == std::string_view::npos || end + END.size() > maxHeaderBytes) {
    return {bytes.size() >= maxHeaderBytes ? RequestFrame::Kind::TooLarge : RequestFrame::Kind::Incomplete, 0};
  }
  const size_t headerLength = end + END.size();
  std::string_view lines = bytes.substr(0, end + 2);
  lines.remove_prefix(std::min(lines.size(), lines.find("\r\n") + 2));  // the request line
  bool hasLength = false;
  size_t length = 0;
  while (!lines.empty()) {
    const size_t eol = lines.find("\r\n");
    const std::string_view line = lines.substr(0, eol);
    lines.remove_prefix(eol == std::string_view::npos ? lines.size() : eol + 2);
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    const std::string_view name = line.substr(0, colon);
    const std::string_view value = Trimmed(line.substr(colon + 1));
    if (SameName(name, "transfer-encoding") || SameName(name, "content-encoding") || SameName(name, "expect")) {
      return {RequestFrame::Kind::HeadersOnly, headerLength};
    }
    if (SameName(name, "content-length")) {
      size_t parsed = 0;
      const auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), parsed);
      // Two lengths, or one that is not a number, leave the framing to the refusal.
      if (hasLength || ec != std::errc() || ptr != value.data() + value.size() || value.empty()) {
        return {RequestFrame::Kind::HeadersOnly, headerLength};
      }
      hasLength = true;
      length = parsed;
    }
  }
  if (length > maxBodyBytes) return {RequestFrame::Kind::HeadersOnly, headerLength};
  if (bytes.size() - headerLength < length) return {RequestFrame::Kind::Incomplete, headerLength + length};
  return {RequestFrame::Kind::Complete, headerLength + length};
}

}  // namespace glorvin::server
