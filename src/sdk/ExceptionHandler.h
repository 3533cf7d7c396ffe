#pragma once
// The error reporter: every error written to the game's log goes out as the analytics event
// "fail_execute" (number 403) with the log text and the stack it was written from, unless the
// build is a debug build (AppConfig::IS_DEBUG) or the SDK has not been started. Debug lines are
// not reported.

#include <string>

#include "base/Signal.h"

namespace glorvin {

class AppConfig;
class EventTracker;
class Kiv;
class Log;

class ExceptionHandler {
 public:
  static constexpr const char* EVENT_NAME = "fail_execute";
  static constexpr const char* EVENT_ID = "403";

  ExceptionHandler(Log& log, AppConfig& appConfig, Kiv& kiv, EventTracker& tracker);

  // The calling thread's stack as text, one frame a line (empty where the platform cannot say).
  static std::string StackTrace();

 private:
  void OnLog(const std::string& text);

  AppConfig& appConfig_;
  Kiv& kiv_;
  EventTracker& tracker_;
  Connection subscription_;
};

}  // namespace glorvin
