/*
 * Turns document text into strategy items, and items into one checked strategy per game, gathering
 * what is wrong as lines of text. Read tells the accepted shapes apart by the outermost JSON and
 * gives either the items or a single error text. Check hands items to CheckGame by business code,
 * and CheckGame decodes them with the gateway's own reader. Problem lists are passed down by
 * reference, and a step knows that it failed when its list has grown.
 */
#include "sim/DocumentCheck.h"

#include <utility>

#include "economy/StrategyCheck.h"
#include "net/ConfigNetworkManager.h"
#include "wire/Json.h"
#include "wire/Record.h"
#include "wire/StrategyGateway.h"

namespace glorvin {

namespace {

using Gateway = ConfigNetworkManager;

std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    if (!text.empty()) text += '\n';
    text += line;
  }
  return text;
}

// Reads `json` as T; false with the member that does not read added to `problems`. Every member T
// does not know goes to `unknown`, or fails the read too when there is no `unknown`.
template <class T>
bool ReadStrictly(const Json& json, T& out, const std::string& where, std::vector<std::string>& problems,
                  std::vector<std::string>* unknown) {
  if (Result<void> read = FromJson(json, out); !read) {
    problems.push_back(where + read.ErrorText());
    return false;
  }
  std::vector<std::string>& into = unknown ? *unknown : problems;
  // Counts `problems`, not `into`: when `unknown` is given the paths go there, the count stays the
  // same and the read passes. Without it two unknown members raise the count by two and the result
  // is false, although `out` is already filled.
  const size_t before = problems.size();
  for (const std::string& path : UnknownMembers<T>(json)) into.push_back(where + path + ": an unknown member");
  return problems.size() == before;
}

std::string VariableKeys(const StrategyItem& item) {
  if (item.variables.empty()) return "it has no variables";
  std::string keys = "it has";
  for (size_t i = 0; i < item.variables.size(); ++i) keys += (i ? ", \"" : " \"") + item.variables[i].var_key + "\"";
  return keys;
}

// One game's item: its strategy, or the problems that keep the game from taking it as written.
template <class T>
void CheckGame(StrategyItem item, const std::string& label, bool required, std::optional<T>& slot,
               std::vector<std::string>& problems) {
  const std::string& code = item.business_code;
  Gateway::Reading<T> reading = Gateway::ReadStrategy<T>(code, item);
  if (!reading.found) {
    if (required) problems.push_back(label + "no variable with var_key \"" + code + "\" (" + VariableKeys(item) + ")");
    return;
  }
  if (!reading.error.empty()) {
    problems.push_back(label + reading.error);
    return;
  }
  // The list may already hold problems of earlier items, so success means no growth from here, not
  // an empty list. An item that adds a problem leaves `slot` as it was, with an earlier item's
  // strategy if there is one.
  const size_t before = problems.size();
  for (const std::string& path : reading.unknownMembers) problems.push_back(label + path + ": an unknown member");
  T strategy = std::move(*reading.strategy);
  // Strategies without a motivatedConfig skip both the refusal check and the version; `if
  // constexpr` keeps this block from being compiled for them.
  if constexpr (requires { strategy.motivatedConfig; }) {
    for (const std::string& line : StrategyCheck::Refuse(strategy)) problems.push_back(label + line);
    strategy.motivatedConfig.version = item.version_id;
  }
  if (problems.size() == before) slot = std::move(strategy);
}

}  // namespace

Result<std::vector<StrategyItem>> DocumentCheck::Read(std::string_view text, std::vector<std::string>* unknown) {
  Result<Json> json = ReadJson(text);
  if (!json) return Error{json.ErrorText()};
  std::vector<std::string> problems;
  if (json->is_array()) {
    std::vector<StrategyItem> items;
    if (!ReadStrictly(*json, items, "", problems, unknown)) return Error{Lines(problems)};
    return items;
  }
  if (!json->is_object()) return MakeError("neither a list of strategy items nor an object");
  // Tested before the reply form, so an object with both "items" and "code" is read as a list
  // document and its code is not looked at.
  if (json->contains("items")) {
    StrategyListData list;
    if (!ReadStrictly(*json, list, "", problems, unknown)) return Error{Lines(problems)};
    return std::move(list.items);
  }
  BaseStrategy reply;
  if (!ReadStrictly(*json, reply, "", problems, unknown)) return Error{Lines(problems)};
  if (reply.code != 0) return MakeError("the gateway's reply is a failure: " + std::to_string(reply.code) + reply.msg);
  if (!reply.data) return MakeError("the gateway's reply carries no document");
  // The reply carries the list document as JSON text inside a string, hence a second parse. Unlike
  // the outermost text, this one must be an object: a bare list is refused.
  Result<Json> inner = ReadJson(reply.data->data);
  if (!inner) return Error{"data.data: " + inner.ErrorText()};
  StrategyListData list;
  if (!inner->is_object()) return MakeError("data.data: expected an object");
  if (!ReadStrictly(*inner, list, "data.data: ", problems, unknown)) return Error{Lines(problems)};
  return std::move(list.items);
}

CheckedDocument DocumentCheck::Check(const std::vector<StrategyItem>& document) {
  CheckedDocument checked;
  std::vector<std::string>& problems = checked.problems;
  for (size_t i = 0; i < document.size(); ++i) {
    const StrategyItem& item = document[i];
    const std::string& code = item.business_code;
    const std::string label = code + " (items[" + std::to_string(i) + "]): ";
    if (code == Gateway::STRATEGY_SCRATCH) {
      CheckGame(item, label, true, checked.scratch, problems);
    } else if (code == Gateway::STRATEGY_SLOT) {
      CheckGame(item, label, true, checked.slot, problems);
    } else if (code == Gateway::STRATEGY_TURNTABLE) {
      CheckGame(item, label, true, checked.wheel, problems);
    } else if (code == Gateway::STRATEGY_BOX) {
      CheckGame(item, label, true, checked.box, problems);
    } else if (code == Gateway::STRATEGY_NATIVE_AD) {
      // Filled only to satisfy CheckGame and then dropped: the item is checked for problems, and
      // having no variable under its code is not one.
      std::optional<NativeStrategy> native;
      CheckGame(item, label, false, native, problems);
    } else if (code == Gateway::STRATEGY_UPDATE) {
      std::optional<UpdateStrategy> update;
      CheckGame(item, label, false, update, problems);
    } else if (code != Gateway::STRATEGY_TARGET_USER) {
      // STRATEGY_TARGET_USER is the one code that is passed over without a problem and without a
      // look at its content.
      problems.push_back("items[" + std::to_string(i) + "]: business_code \"" + code +
                         "\" is not one the game reads (the game ignores the item)");
    }
  }
  return checked;
}

}  // namespace glorvin
