#pragma once
// The strategy gateway's document: one item per business code. A `var_value` may be written in
// the file as JSON itself; it is then served as the quoted, backslash-escaped text the client
// unwraps.

#include <string>
#include <string_view>
#include <vector>

#include "base/Result.h"
#include "wire/StrategyDocument.h"

namespace glorvin::server {

class StrategyDocument {
 public:
  static Result<StrategyDocument> Load(std::string_view text);

  // The items of the given codes, in the order asked, each once; codes without an item are left
  // out. No codes at all: the whole document.
  std::vector<StrategyItem> Select(const std::vector<std::string>& codes) const;
  const std::vector<StrategyItem>& items() const { return items_; }

 private:
  std::vector<StrategyItem> items_;
};

// `"{\"a\":1}"` for {"a":1}: the form in which the client expects a game's strategy.
std::string QuotedJsonText(const Json& value);

}  // namespace glorvin::server
