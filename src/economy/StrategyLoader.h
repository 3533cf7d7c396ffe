#pragma once
// Fetches a strategy document and applies it: through the SDK's strategy loader when the native
// SDK is there (a device), else straight from the strategy gateway (desktop). Either way the
// gateway object applies the document, which rebuilds the game managers.

#include <functional>
#include <string>
#include <string_view>

namespace glorvin {

class Runtime;

class StrategyLoader {
 public:
  // Start-up asks for every code at once, so that the game managers exist before the first game
  // is entered: the target-user flag, the update offer, the four games and the native-ad pacing.
  static constexpr const char* STARTUP_BUSINESS_CODES =
      "4,isUpdate,scratch_cash,slot_cash,box_cash,turntable_cash,ad_native";

  struct Outcome {
    bool success = false;
    // The document's target-user flag; the gateway path does not consult it and reports true.
    bool targetUser = false;
    // Failure: the SDK's error text, or the gateway's code text + message (empty for transport).
    std::string message;
    bool viaSdk = false;
  };
  using Callback = std::function<void(const Outcome& outcome)>;

  // `bizJson` goes with the SDK request only. `callback` runs once, after the document is applied.
  static void Load(Runtime& runtime, std::string_view businessCodes, std::string_view bizJson, Callback callback);
  // The start-up request: every code, with the extra data of the current session.
  static void LoadAtStartup(Runtime& runtime, Callback callback);
  // The JSON of the extra data the SDK request carries: registration day, balances, withdrawal
  // counts and today's play counts from the server mirror.
  static std::string BizExtraJson(Runtime& runtime);
};

}  // namespace glorvin
