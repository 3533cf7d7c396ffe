#pragma once
// What the server layer learns about the visitor's account, for the layers above it: the SDK
// hands the session to the offer wall, the view layer opens the account alert, the main screen
// shows the balances.

#include <string>

#include "base/Signal.h"
#include "wire/AssetType.h"

namespace glorvin {

class Log;
class Runtime;

class AccountEvents {
 public:
  explicit AccountEvents(Runtime& runtime);

  // A login succeeded; the session token is the user id the offer wall knows the visitor by.
  Signal<const std::string&> onSessionStarted;
  // A reply carried code 9 (the account is suspended), at most once per run.
  Signal<> onSuspended;
  // A balance as the account server reported it, for the screens to show as it stands. Balances
  // the reward flows change are not announced here: the screens animate those themselves.
  Signal<AssetType, float> onBalanceRefreshed;

  // Announces the suspension unless it was announced before in this run.
  void ReportSuspended();
  bool SuspendedReported() const { return suspendedReported_; }

 private:
  Log& log_;
  bool suspendedReported_ = false;
};

}  // namespace glorvin
