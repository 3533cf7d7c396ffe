#include "sdk/EventTracker.h"

#include <cstdlib>

#include "base/Log.h"
#include "base/Runtime.h"
#include "sdk/EventConfig.h"
#include "sdk/bridge/Controller.h"
#include "sdk/bridge/NativeMethods.h"
#include "wire/Json.h"

namespace glorvin {

EventTracker::EventTracker(Runtime& runtime)
    : controller_(runtime.Get<Controller>()), config_(runtime.Get<EventConfig>()), log_(runtime.Get<Log>()) {}

EventTracker& EventTracker::Instance() { return Runtime::Current().Get<EventTracker>(); }

void EventTracker::Track(const std::string& eventName, const std::string& eventValue,
                         const std::optional<TrackExtras>& dic) {
  const std::string* eventId = config_.Find(eventName);
  if (!eventId) {
    log_.Error("EventTracker: the event \"" + eventName + "\" is not in the event table");
    return;
  }
  std::string version;
  if (const std::string* gameIndex = config_.Find(*eventId)) {
    char* end = nullptr;
    const long index = std::strtol(gameIndex->c_str(), &end, 10);
    auto& versions = config_.versionList();
    if (end != gameIndex->c_str() && *end == '\0' && index >= 0 && static_cast<size_t>(index) < versions.size()) {
      version = versions[static_cast<size_t>(index)];
    }
  }
  Track(eventName, *eventId, eventValue, version, dic);
}

void EventTracker::Track(const std::string& eventName, const std::string& eventId, const std::string& eventValue,
                         const std::string& configVersionId, const std::optional<TrackExtras>& dic) {
  if (!controller_.HasSdk()) return;
  controller_.CallSdk(native_method::TRACK_EVENT, {eventName, eventId, eventValue, configVersionId, ExtrasText(dic)});
}

std::string EventTracker::ExtrasText(const std::optional<TrackExtras>& dic) {
  if (!dic) return {};
  Json object = Json::object();
  for (const auto& [key, value] : *dic) object[key] = value;
  return DumpJson(object);
}

}  // namespace glorvin
