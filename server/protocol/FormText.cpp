#include "server/protocol/FormText.h"

#include <unordered_set>

#include "base/HexText.h"

namespace glorvin::server {
namespace {

Result<std::string> Decode(std::string_view text, FormDecoding decoding) {
  if (decoding == FormDecoding::Plain) return std::string(text);
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '+' && decoding == FormDecoding::Form) {
      out.push_back(' ');
    } else if (c == '%') {
      const bool complete = i + 2 < text.size();
      const int high = complete ? HexDigit(text[i + 1]) : -1;
      const int low = complete ? HexDigit(text[i + 2]) : -1;
      if (high < 0 || low < 0) return MakeError("malformed percent escape at offset " + std::to_string(i));
      out.push_back(static_cast<char>(high * 16 + low));
      i += 2;
    } else {
      out.push_back(c);
    }
  }
  return out;
}

}  // namespace

Result<std::vector<FormPair>> ParseFormText(std::string_view text, FormDecoding decoding, size_t maxPairs) {
  std::vector<FormPair> pairs;
  std::unordered_set<std::string> names;
  while (!text.empty()) {
    const size_t amp = text.find('&');
    std::string_view segment = text.substr(0, amp);
    text = amp == std::string_view::npos ? std::string_view() : text.substr(amp + 1);
    if (segment.empty()) continue;
    const size_t eq = segment.find('=');
    Result<std::string> name = Decode(segment.substr(0, eq), decoding);
    if (!name) return Error{name.ErrorText()};
    Result<std::string> value =
        Decode(eq == std::string_view::npos ? std::string_view() : segment.substr(eq + 1), decoding);
    if (!value) return Error{value.ErrorText()};
    if (maxPairs != 0 && pairs.size() == maxPairs) return MakeError("more than " + std::to_string(maxPairs) + " pairs");
    if (!names.insert(*name).second) return MakeError("\"" + *name + "\" is given twice");
    pairs.push_back({std::move(*name), std::move(*value)});
  }
  return pairs;
}

Json FormObject(const std::vector<FormPair>& pairs) {
  Json object = Json::object();
  for (const FormPair& pair : pairs) {
    if (!pair.value.empty()) object[pair.name] = pair.value;
  }
  return object;
}

std::optional<std::string> QueryValue(std::string_view target, std::string_view name) {
  const size_t question = target.find('?');
  if (question == std::string_view::npos) return std::nullopt;
  std::string_view query = target.substr(question + 1);
  const size_t hash = query.find('#');
  if (hash != std::string_view::npos) query = query.substr(0, hash);
  Result<std::vector<FormPair>> pairs = ParseFormText(query, FormDecoding::Percent);
  if (!pairs) return std::nullopt;
  for (FormPair& pair : *pairs) {
    if (pair.name == name) return std::move(pair.value);
  }
  return std::nullopt;
}

}  // namespace glorvin::server
