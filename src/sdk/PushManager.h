#pragma once
// Registers the device for push messages: checks the push client's dependencies, then installs
// the message and token handlers, subscribes to the broadcast topic and asks for the notification
// permission. Messages, tokens and task outcomes are only handed to the debug-log hook
// (Util::Log); nothing is sent anywhere. Without a push client (desktop) the check answers
// UnavailableMissing and one error line is logged.

#include <string>

#include "base/Signal.h"
#include "sdk/PushClient.h"

namespace glorvin {

class Log;
class Runtime;

class PushManager {
 public:
  static constexpr const char* TOPIC = "TestTopic";  // the broadcast topic

  explicit PushManager(Runtime& runtime);
  ~PushManager();
  PushManager(const PushManager&) = delete;
  PushManager& operator=(const PushManager&) = delete;

  // Runs the dependency check; the rest follows from its answer. Later calls do nothing.
  void Start();

  PushDependencyStatus dependencyStatus() const { return dependencyStatus_; }
  bool initialized() const { return initialized_; }

  // The texts handed to the debug-log hook.
  static std::string DescribeMessage(const PushMessage& message);
  static std::string DescribeTask(const std::string& task, const PushTaskResult& result);

 private:
  void OnDependencies(PushDependencyStatus status);
  void InitializePush();

  Log& log_;
  PushClient* client_;
  PushDependencyStatus dependencyStatus_ = PushDependencyStatus::UnavailableOther;
  bool started_ = false;
  bool initialized_ = false;
  Connection messageHandler_;
  Connection tokenHandler_;
};

}  // namespace glorvin
