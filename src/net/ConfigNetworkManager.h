#pragma once
// The A/B strategy gateway and the strategies in force. A document (from the SDK, or on desktop
// from the gateway) is applied item by item: each game's strategy is parsed from its variable,
// and a game whose item is present but yields nothing falls back to its built-in strategy with
// version "location". The wheel's prizes are shuffled on every accepted document. Each document
// ends with StrategyEvents::onApplied.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Lifetime.h"
#include "wire/GameStrategies.h"
#include "wire/Json.h"
#include "wire/Record.h"
#include "wire/ReplyDecoder.h"
#include "wire/ServerPaths.h"
#include "wire/StrategyDocument.h"
#include "wire/StrategyGateway.h"

namespace glorvin {

class Log;
class Runtime;

class ConfigNetworkManager {
 public:
  explicit ConfigNetworkManager(Runtime& runtime);
  ConfigNetworkManager(const ConfigNetworkManager&) = delete;
  ConfigNetworkManager& operator=(const ConfigNetworkManager&) = delete;
  static ConfigNetworkManager& Instance();

  static constexpr const char* STRATEGY_URL = server_paths::STRATEGY;
  static constexpr const char* STRATEGY_SCRATCH = server_paths::STRATEGY_SCRATCH;
  static constexpr const char* STRATEGY_SLOT = server_paths::STRATEGY_SLOT;
  static constexpr const char* STRATEGY_TURNTABLE = server_paths::STRATEGY_TURNTABLE;
  static constexpr const char* STRATEGY_BOX = server_paths::STRATEGY_BOX;
  static constexpr const char* STRATEGY_TARGET_USER = server_paths::STRATEGY_TARGET_USER;
  static constexpr const char* STRATEGY_NATIVE_AD = server_paths::STRATEGY_NATIVE_AD;
  static constexpr const char* STRATEGY_UPDATE = server_paths::STRATEGY_UPDATE;
  static constexpr int DEFAULT_TIMEOUT_MS = 15000;
  static constexpr const char* PARSING_EVENT = "parsing_strategy";
  static constexpr const char* PARSING_EVENT_ID = "402";

  // The gateway's base URL (setting strategy_url).
  std::string SERVER_URL;
  std::optional<ScratchStrategy> scratchStrategy;
  std::optional<TurntableStrategy> turntableStrategy;
  std::optional<SlotStrategy> slotStrategy;
  std::optional<BoxStrategy> boxStrategy;
  std::optional<NativeStrategy> nativeStrategy;
  std::optional<UpdateStrategy> updateStrategy;
  // "Basic " + Base64(A/B key + ":" + A/B secret).
  std::string baseAuthor;
  std::optional<StrategyDataBody> strategyBody;
  // The target-user flag of the document applied last (false before any), whichever path it came by.
  bool targetUser = false;

  using FetchCallback = std::function<void(bool success, const std::string& msg)>;

  // Asks the gateway for the comma-separated `businessCode`s and applies the document. `bizJson`
  // is not sent. Transport failure, and no reply within strategy_timeout_ms: (false, ""); a reply
  // code other than 0: (false, code + msg).
  void FetchStrategy(std::string_view businessCode, std::string_view bizJson, FetchCallback callback);
  // Applies a document; returns whether the visitor is a target user (false without a "4" item).
  // A game item that yields no strategy (no variable under its code, or one that does not parse)
  // falls back to the built-in strategy, so players keep playing, and is logged as an error.
  bool HandleData(std::vector<StrategyItem> items);
  // The strategy under `key` in `item`, its text cleaned of surrounding quotes and backslashes
  // (the cleaned text is kept in the item). A text that does not parse records "parsing_strategy"
  // and logs an error naming the member.
  template <class T>
  std::optional<T> GetTargetStrategy(std::string_view key, StrategyItem& item, std::string_view versionId);
  StrategyDataBody GetTestBody(std::string_view business) const;

  // What reading the strategy under `key` in `item` gives, for the game and for tools that check
  // a document before it goes live.
  template <class T>
  struct Reading {
    bool found = false;  // the item has a variable under `key`
    std::optional<T> strategy;
    // Why the variable's text gives no strategy: the member's path and what is wrong with it, or
    // the line and column where the text stops being JSON.
    std::string error;
    // Paths of members T does not list (the game ignores them).
    std::vector<std::string> unknownMembers;
  };
  // Reads the first variable under `key`; its cleaned text is kept in the item.
  template <class T>
  static Reading<T> ReadStrategy(std::string_view key, StrategyItem& item);
  // Strips every leading and trailing '"' and removes every backslash.
  static std::string Cleaned(std::string_view text);

 private:
  void ReportParseFailure(std::string_view key, std::string_view versionId, const std::string& error);
  void ReportUnknownMembers(std::string_view key, std::string_view versionId, const std::vector<std::string>& paths);
  void ShuffleWheel();
  template <class T>
  void ApplyGame(std::string_view key, StrategyItem& item, std::optional<T>& slot, T (*builtIn)(), size_t version);

  Runtime& runtime_;
  Log& log_;
  std::string abTestKey_;
  std::string abTestSecret_;
  int timeoutMs_ = DEFAULT_TIMEOUT_MS;
  Lifetime lifetime_;
};

template <class T>
ConfigNetworkManager::Reading<T> ConfigNetworkManager::ReadStrategy(std::string_view key, StrategyItem& item) {
  Reading<T> reading;
  for (StrategyVar& variable : item.variables) {
    if (variable.var_key != key) continue;
    reading.found = true;
    variable.var_value = Cleaned(variable.var_value);
    // Within a reply's shape; past it, refused before a value is built.
    JsonParse bounded = ParseJson(variable.var_value, REPLY_JSON_LIMITS);
    if (!bounded.value && bounded.error != "not JSON") {
      reading.error = bounded.error;
      return reading;
    }
    Result<Json> json = bounded.value ? Result<Json>(std::move(*bounded.value)) : ReadJson(variable.var_value);
    if (!json) {
      reading.error = json.ErrorText();
      return reading;
    }
    T strategy{};
    Result<void> read = FromJson(*json, strategy);
    if (read) read = CheckRanges(strategy);
    if (!read) {
      reading.error = read.ErrorText();
      return reading;
    }
    reading.strategy = std::move(strategy);
    reading.unknownMembers = UnknownMembers<T>(*json);
    return reading;
  }
  return reading;
}

template <class T>
std::optional<T> ConfigNetworkManager::GetTargetStrategy(std::string_view key, StrategyItem& item,
                                                         std::string_view versionId) {
  Reading<T> reading = ReadStrategy<T>(key, item);
  if (!reading.error.empty()) ReportParseFailure(key, versionId, reading.error);
  ReportUnknownMembers(key, versionId, reading.unknownMembers);
  return std::move(reading.strategy);
}

}  // namespace glorvin
