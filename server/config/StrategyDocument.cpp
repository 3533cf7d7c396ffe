#include "server/config/StrategyDocument.h"

#include <algorithm>

namespace glorvin::server {

std::string QuotedJsonText(const Json& value) {
  const std::string text = DumpJson(value);
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') out += '\\';
    out += c;
  }
  out += '"';
  return out;
}

Result<StrategyDocument> StrategyDocument::Load(std::string_view text) {
  std::optional<Json> json = ParseJson(text);
  if (!json || !json->is_object()) return MakeError("strategy document: not a JSON object");
  if (auto items = json->find("items"); items != json->end() && items->is_array()) {
    for (Json& item : *items) {
      auto variables = item.is_object() ? item.find("variables") : item.end();
      if (!item.is_object() || variables == item.end() || !variables->is_array()) continue;
      for (Json& variable : *variables) {
        if (!variable.is_object()) continue;
        auto value = variable.find("var_value");
        if (value != variable.end() && (value->is_object() || value->is_array())) *value = QuotedJsonText(*value);
      }
    }
  }
  StrategyListData list;
  Result<void> read = FromJson(*json, list);
  if (!read) return MakeError("strategy document: " + read.ErrorText());
  for (const StrategyItem& item : list.items) {
    if (item.business_code.empty()) return MakeError("strategy document: an item without business_code");
  }
  StrategyDocument document;
  document.items_ = std::move(list.items);
  return document;
}

std::vector<StrategyItem> StrategyDocument::Select(const std::vector<std::string>& codes) const {
  if (codes.empty()) return items_;
  std::vector<StrategyItem> selected;
  std::vector<std::string> seen;
  for (const std::string& code : codes) {
    if (std::find(seen.begin(), seen.end(), code) != seen.end()) continue;
    seen.push_back(code);
    for (const StrategyItem& item : items_) {
      if (item.business_code == code) {
        selected.push_back(item);
        break;
      }
    }
  }
  return selected;
}

}  // namespace glorvin::server
