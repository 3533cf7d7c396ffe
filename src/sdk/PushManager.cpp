#include "sdk/PushManager.h"

#include "base/Log.h"
#include "base/Runtime.h"
#include "core/Util.h"

namespace glorvin {

const char* PushDependencyStatusName(PushDependencyStatus status) {
  switch (status) {
    case PushDependencyStatus::Available: return "Available";
    case PushDependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case PushDependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
    case PushDependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case PushDependencyStatus::UnavailablePermission: return "UnavailablePermission";
    case PushDependencyStatus::UnavailableUpdaterequired: return "UnavailableUpdaterequired";
    case PushDependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
    case PushDependencyStatus::UnavailableOther: return "UnavailableOther";
  }
  return "UnavailableOther";
}

PushManager::PushManager(Runtime& runtime) : log_(runtime.Get<Log>()), client_(runtime.Find<PushClient>()) {}

// Dropping the connections removes both handlers.
PushManager::~PushManager() = default;

void PushManager::Start() {
  if (started_) return;
  started_ = true;
  if (!client_) {
    OnDependencies(PushDependencyStatus::UnavailableMissing);
    return;
  }
  client_->CheckAndFixDependencies([this](PushDependencyStatus status) { OnDependencies(status); });
}

void PushManager::OnDependencies(PushDependencyStatus status) {
  dependencyStatus_ = status;
  if (status == PushDependencyStatus::Available) {
    InitializePush();
  } else {
    const std::string line = std::string("Could not resolve all push messaging dependencies: ") +
                             PushDependencyStatusName(status);
    // The desktop has no push client by design: nothing for the terminal to report.
    if (client_) {
      log_.Error(line);
    } else {
      log_.ExpectedError(line);
    }
  }
}

void PushManager::InitializePush() {
  messageHandler_ = client_->messageReceived.Connect([](const PushMessage& message) {
    Util::Log("Received a new message");
    Util::Log(DescribeMessage(message));
  });
  tokenHandler_ = client_->tokenReceived.Connect(
      [](const std::string& token) { Util::Log("Received Registration Token: " + token); });
  client_->SubscribeToTopic(TOPIC,
                            [](const PushTaskResult& result) { Util::Log(DescribeTask("SubscribeAsync", result)); });
  client_->RequestNotificationPermission(
      [](const PushTaskResult& result) { Util::Log(DescribeTask("RequestPermissionAsync", result)); });
  initialized_ = true;
}

std::string PushManager::DescribeMessage(const PushMessage& message) {
  std::string text;
  if (message.notification) {
    text += "title: " + message.notification->title + "\n";
    text += "body: " + message.notification->body + "\n";
  }
  if (!message.from.empty()) text += "from: " + message.from + "\n";
  if (message.link) text += "link: " + *message.link + "\n";
  if (!message.data.empty()) {
    text += "data:\n";
    for (const auto& [key, value] : message.data) text += "  " + key + ": " + value + "\n";
  }
  return text;
}

std::string PushManager::DescribeTask(const std::string& task, const PushTaskResult& result) {
  switch (result.state) {
    case PushTaskResult::State::Cancelled: return task + " canceled.";
    case PushTaskResult::State::Faulted: {
      std::string text = task + " encountered an error.";
      for (int code : result.errorCodes) text += "\nerror code " + std::to_string(code);
      return text;
    }
    case PushTaskResult::State::Completed: break;
  }
  return task + " completed.";
}

}  // namespace glorvin
