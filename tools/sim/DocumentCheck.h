#pragma once
// A strategy document read as an operator needs it read before it goes live: whatever the game
// would not take as written is a problem, named by its path. A member that does not read (a wrong
// type, a number out of range), a text that is not JSON (with its line and column), a member the
// game does not know (a misspelling it would silently ignore), a game item without a variable
// under its business code, an item whose business code the game does not read, and every entry a
// manager would refuse (StrategyCheck). The game falls back to its built-in strategy on the first
// kinds and leaves refused entries out, so players keep playing; here each is an error.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Result.h"
#include "wire/GameStrategies.h"
#include "wire/StrategyDocument.h"

namespace glorvin {

struct CheckedDocument {
  std::vector<std::string> problems;
  // Each game's strategy as its last item gives it (a later item replaces an earlier one), in the
  // document's order, with the item's version.
  std::optional<ScratchStrategy> scratch;
  std::optional<SlotStrategy> slot;
  std::optional<TurntableStrategy> wheel;
  std::optional<BoxStrategy> box;
};

class DocumentCheck {
 public:
  // The gateway's whole reply ({"code":0,"data":{"data":"..."}}), its list document
  // ({"items":[...]}) or the bare list of items (the SDK's form). The error holds one problem a line.
  // Members the document's own records do not know go to `unknownMembers` when it is given (the
  // items still read), else they fail the read.
  static Result<std::vector<StrategyItem>> Read(std::string_view text,
                                                std::vector<std::string>* unknownMembers = nullptr);
  static CheckedDocument Check(const std::vector<StrategyItem>& document);
};

}  // namespace glorvin
