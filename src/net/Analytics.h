#pragma once
// Where the analytics events go. The SDK layer installs it; without it nothing is tracked.

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace glorvin {

// Analytics extras: text keys and values, sent in insertion order.
using TrackExtras = std::vector<std::pair<std::string, std::string>>;

class Analytics {
 public:
  virtual ~Analytics() = default;
  // An event by name: its number and its game's strategy version are looked up.
  virtual void Track(const std::string& eventName, const std::string& eventValue,
                     const std::optional<TrackExtras>& extras) = 0;
  // An event with its number and strategy version given.
  virtual void Track(const std::string& eventName, const std::string& eventId, const std::string& eventValue,
                     const std::string& configVersionId, const std::optional<TrackExtras>& extras) = 0;
};

}  // namespace glorvin
