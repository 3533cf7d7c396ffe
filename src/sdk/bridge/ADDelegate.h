#pragma once
// The answers of the advertising calls. Each takes the placement or unit the event concerns;
// DidClick and DidExit carry no sender.

#include <functional>
#include <string>

namespace glorvin {

struct ADDelegate {
  using DidShow = std::function<void(const std::string& sender)>;
  using DidFail = std::function<void(const std::string& sender)>;
  using DidHide = std::function<void(const std::string& sender)>;
  using DidReward = std::function<void(const std::string& sender)>;
  using DidReceive = std::function<void(const std::string& sender)>;
  using DidClick = std::function<void()>;
  using DidExit = std::function<void()>;
};

}  // namespace glorvin
