#pragma once
// A native SDK for tests: records every call with its arguments, answers the bool and integer
// calls from tables, and sends any message the real SDK could send. Messages take the real path:
// they are queued and delivered in the next frame's SDK stage.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "sdk/bridge/NativeSdk.h"

namespace glorvin::test {

class ScriptedSdk final : public NativeSdk {
 public:
  struct NativeCall {
    std::string method;
    NativeArgs args;
  };
  using Responder = std::function<void(ScriptedSdk& sdk, const NativeArgs& args)>;

  void Bind(SdkMessageQueue& messages) override;
  void Call(const std::string& method, const NativeArgs& args) override;
  bool CallBool(const std::string& method, const NativeArgs& args) override;
  int32_t CallInt(const std::string& method, const NativeArgs& args) override;

  // Queues a message for the controller, as the native side does.
  void Send(const std::string& name, const std::string& argument = {});
  // Runs `responder` on every later call of `method` (to answer it with Send).
  void OnCall(const std::string& method, Responder responder) { responders_[method] = std::move(responder); }

  std::vector<NativeCall> CallsOf(const std::string& method) const;
  size_t CountOf(const std::string& method) const { return CallsOf(method).size(); }
  // The arguments of the last call of `method`; empty when there was none.
  NativeArgs LastArgs(const std::string& method) const;

  std::vector<NativeCall> calls;
  std::map<std::string, bool> boolResults;    // absent: false
  std::map<std::string, int32_t> intResults;  // absent: 0
  int bindCount = 0;

 private:
  void Record(const std::string& method, const NativeArgs& args);

  SdkMessageQueue* messages_ = nullptr;
  std::map<std::string, Responder> responders_;
};

}  // namespace glorvin::test
