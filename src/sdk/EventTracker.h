#pragma once
// Analytics. Both forms end in the SDK's "trackEvent" with five texts: name, number, value,
// strategy version and the extras as a JSON object in insertion order (the empty text for none).
// Nothing is sent without the SDK.
//
// The short form looks the number up in the event table; events of one game go out with the
// version of that game's strategy. A name that is not in the table is a mistake in the calling
// code: it is logged as an error and nothing is sent.

#include <optional>
#include <string>

#include "net/Analytics.h"

namespace glorvin {

class Controller;
class EventConfig;
class Log;
class Runtime;

class EventTracker {
 public:
  explicit EventTracker(Runtime& runtime);
  static EventTracker& Instance();

  void Track(const std::string& eventName, const std::string& eventValue = {},
             const std::optional<TrackExtras>& dic = std::nullopt);
  void Track(const std::string& eventName, const std::string& eventId, const std::string& eventValue,
             const std::string& configVersionId, const std::optional<TrackExtras>& dic);

  // The extras as the SDK takes them.
  static std::string ExtrasText(const std::optional<TrackExtras>& dic);

 private:
  Controller& controller_;
  EventConfig& config_;
  Log& log_;
};

}  // namespace glorvin
