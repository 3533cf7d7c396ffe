#pragma once
// The native SDK's answers on their way to the main thread. The native side posts from whatever
// thread it runs on; the controller takes the whole batch once per frame (FrameStage::Sdk), so an
// answer never runs inside the call that caused it, and answers posted while a batch is being
// delivered wait for the next frame.

#include <mutex>
#include <string>
#include <vector>

namespace glorvin {

struct SdkMessage {
  std::string name;
  std::string argument;  // the empty text for a message without one
};

class SdkMessageQueue {
 public:
  void Post(std::string name, std::string argument = {});
  std::vector<SdkMessage> TakeAll();

 private:
  mutable std::mutex mutex_;
  std::vector<SdkMessage> pending_;
};

}  // namespace glorvin
