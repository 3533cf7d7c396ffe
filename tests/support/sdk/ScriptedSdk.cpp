#include "support/sdk/ScriptedSdk.h"

#include <cassert>

#include "sdk/bridge/SdkMessageQueue.h"

namespace glorvin::test {

void ScriptedSdk::Bind(SdkMessageQueue& messages) {
  messages_ = &messages;
  ++bindCount;
}

void ScriptedSdk::Record(const std::string& method, const NativeArgs& args) {
  calls.push_back(NativeCall{method, args});
  if (auto found = responders_.find(method); found != responders_.end()) {
    Responder responder = found->second;
    responder(*this, args);
  }
}

void ScriptedSdk::Call(const std::string& method, const NativeArgs& args) { Record(method, args); }

bool ScriptedSdk::CallBool(const std::string& method, const NativeArgs& args) {
  Record(method, args);
  const auto found = boolResults.find(method);
  return found != boolResults.end() && found->second;
}

int32_t ScriptedSdk::CallInt(const std::string& method, const NativeArgs& args) {
  Record(method, args);
  const auto found = intResults.find(method);
  return found == intResults.end() ? 0 : found->second;
}

void ScriptedSdk::Send(const std::string& name, const std::string& argument) {
  assert(messages_ && "the controller has not found this SDK");
  messages_->Post(name, argument);
}

std::vector<ScriptedSdk::NativeCall> ScriptedSdk::CallsOf(const std::string& method) const {
  std::vector<NativeCall> found;
  for (const auto& call : calls) {
    if (call.method == method) found.push_back(call);
  }
  return found;
}

NativeArgs ScriptedSdk::LastArgs(const std::string& method) const {
  for (auto it = calls.rbegin(); it != calls.rend(); ++it) {
    if (it->method == method) return it->args;
  }
  return {};
}

}  // namespace glorvin::test
