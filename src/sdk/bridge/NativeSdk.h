#pragma once
// The native monetisation SDK as the bridge sees it: static entry points called by name with text
// and 32-bit integer arguments, answering either at once (a bool or an integer) or later with a
// named message. An Android backend maps these onto the SDK's Java controller class; tests plug in
// a scripted one. On desktop no backend is installed and every wrapper takes its fallback.
//
// Messages may be posted from any thread the native side runs on: they only enter the controller's
// queue, which the frame loop drains on the main thread.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace glorvin {

class SdkMessageQueue;

using NativeArg = std::variant<std::string, int32_t>;
using NativeArgs = std::vector<NativeArg>;

// Where the game runs: what a reward video does without the SDK depends on it.
enum class SdkHost { Desktop, Android, Ios };

#if defined(__ANDROID__)
inline constexpr SdkHost BUILD_SDK_HOST = SdkHost::Android;
#elif defined(__APPLE__) && defined(GLORVIN_IOS)
inline constexpr SdkHost BUILD_SDK_HOST = SdkHost::Ios;
#else
inline constexpr SdkHost BUILD_SDK_HOST = SdkHost::Desktop;
#endif

class NativeSdk {
 public:
  virtual ~NativeSdk() = default;

  // Called once, when the controller finds the SDK: every later answer goes to `messages`.
  virtual void Bind(SdkMessageQueue& messages) = 0;

  virtual void Call(const std::string& method, const NativeArgs& args) = 0;
  virtual bool CallBool(const std::string& method, const NativeArgs& args) = 0;
  virtual int32_t CallInt(const std::string& method, const NativeArgs& args) = 0;
};

}  // namespace glorvin
