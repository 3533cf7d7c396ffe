#pragma once
// How far one balance change may move a balance under its transaction code. The slot machine and
// the wheel draw their prizes on the device, so a credit under their codes (and under their
// doublings, which pay the prize once more) may be no larger than the largest prize, in that
// asset, of the strategy this server serves them; a slot token payment no larger than the
// dearest token spin. The archive upload moves nothing. The codes the game server pays itself
// (treasure box, scratch cards) keep no bound here.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "server/config/StrategyDocument.h"

namespace glorvin::server {

class TransactionBounds {
 public:
  static constexpr const char* ARCHIVE_UPLOAD = "00000";
  static constexpr const char* WHEEL = "20101";
  static constexpr const char* WHEEL_DOUBLE = "20102";
  static constexpr const char* SLOT = "20301";
  static constexpr const char* SLOT_DOUBLE = "20302";
  // What a strategy calls the visitor's cash, whatever its currency.
  static constexpr const char* CASH = "USD";
  static constexpr const char* TOKENS = "LUCKY_SLOT";

  explicit TransactionBounds(const StrategyDocument& document);

  // Nothing when `micros` of `asset` is within the bound of `code`; otherwise why not. `cashAsset`
  // is the visitor's cash currency.
  std::optional<std::string> Check(std::string_view code, std::string_view asset, std::string_view cashAsset,
                                   int64_t micros) const;

 private:
  struct Limit {
    int64_t credit = 0;  // micros, at most
    int64_t debit = 0;
  };
  // Per bounded code, per asset as the strategy names it. An asset a bounded code does not list
  // may not move at all.
  std::map<std::string, std::map<std::string, Limit>, std::less<>> limits_;
};

}  // namespace glorvin::server
