#include "sdk/bridge/SdkMessageQueue.h"

#include <utility>

namespace glorvin {

void SdkMessageQueue::Post(std::string name, std::string argument) {
  std::lock_guard lock(mutex_);
  pending_.push_back(SdkMessage{std::move(name), std::move(argument)});
}

std::vector<SdkMessage> SdkMessageQueue::TakeAll() {
  std::lock_guard lock(mutex_);
  return std::exchange(pending_, {});
}

}  // namespace glorvin
