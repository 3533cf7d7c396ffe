#pragma once
// The platform's push-messaging client, as the game uses it. Its asynchronous answers are
// delivered on the main thread. No desktop backend exists: there the push manager finds none.

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/Signal.h"

namespace glorvin {

enum class PushDependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdaterequired,
  UnavailableUpdating,
  UnavailableOther,
};

const char* PushDependencyStatusName(PushDependencyStatus status);

struct PushNotification {
  std::string title;
  std::string body;
};

struct PushMessage {
  std::optional<PushNotification> notification;
  std::string from;
  std::optional<std::string> link;
  std::vector<std::pair<std::string, std::string>> data;
};

// How one of the client's asynchronous tasks ended.
struct PushTaskResult {
  enum class State { Completed, Cancelled, Faulted };
  State state = State::Completed;
  std::vector<int> errorCodes;  // for Faulted
};

class PushClient {
 public:
  virtual ~PushClient() = default;

  virtual void CheckAndFixDependencies(std::function<void(PushDependencyStatus)> done) = 0;
  virtual void SubscribeToTopic(const std::string& topic, std::function<void(const PushTaskResult&)> done) = 0;
  virtual void RequestNotificationPermission(std::function<void(const PushTaskResult&)> done) = 0;

  // Handlers are added by connecting and removed by dropping the connection.
  Signal<const PushMessage&> messageReceived;
  Signal<const std::string&> tokenReceived;
};

}  // namespace glorvin
