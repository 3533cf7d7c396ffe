#pragma once
// What every per-game progress manager shares: the corrected clock, the day test, the day
// roll-over with a fresh strategy, the builder of a day's progress list, the rule by which a
// manager reads the item under its cursor, and the local archive of a list under its dated key.
//
// A day's list is stored as JSON under the day text + the list's name, and the strategy version
// that built it under the list's version key; a new day (new key) or a new version rebuilds it.
// A cool-down starts the first time its item is read and is written back at once, so it
// survives restarts within the server day.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/DateTime.h"
#include "economy/ProgressItem.h"
#include "wire/GameStrategies.h"

namespace glorvin {

class Runtime;

class GameStrategyBase {
 public:
  using StrategyRefreshComplete = std::function<void(bool success)>;

  // The business codes of the four games, asked for at the day roll-over.
  static constexpr const char* DAY_BUSINESS_CODES = "scratch_cash,slot_cash,box_cash,turntable_cash";
  // A list is never longer than this, whatever a broken document asks for.
  static constexpr int32_t MAX_PROGRESS_ITEMS = 10000;

  explicit GameStrategyBase(Runtime& runtime);
  virtual ~GameStrategyBase() = default;
  GameStrategyBase(const GameStrategyBase&) = delete;
  GameStrategyBase& operator=(const GameStrategyBase&) = delete;

  // 1970-01-01 00:00:00, the origin of the corrected time stamp.
  const DateTime since;

  // The corrected time stamp: local wall-clock seconds since `since` (halves to even) plus
  // TIME_OFFSET, in the server's wall-clock frame.
  std::string GetTimeStamp() const;
  int64_t TimeStamp() const;
  // True once the corrected clock has left the current server day (86400 s after its start).
  bool IsTomorrow() const;
  // Moves the session to the next server day and fetches a fresh strategy; `refreshComplete` runs
  // once with the outcome. The day advances whatever the outcome. The manager may be replaced
  // (destroyed) before `refreshComplete` runs.
  void GotoTomorrow(StrategyRefreshComplete refreshComplete);
  // Sends the server mirror now (a zero-amount coin change, transaction "00000"); the reply is ignored.
  void UpdateRemoteArchive();

  // The day's progress list. Negative counts in the configuration count as 0.
  static std::vector<ProgressItem> CreateProgress(const MotivatedConfig& motivatedConfig);

  // The reading of a list at a cursor: plays left before the next video play, and the seconds
  // until the current video play unlocks (0: available now).
  struct CursorReading {
    int32_t cursor = 0;  // the cursor after the rule (pulled back inside the list)
    int32_t playsLeft = 0;
    int32_t countdown = 0;
    const ProgressItem* item = nullptr;  // the item read; null for an empty list
  };

  // The seconds from now to the end of the server day.
  int32_t SecondsToDayEnd() const;
  // `duration` − (now − `startTime`) in single precision, truncated toward zero (may be negative).
  int32_t CoolDownLeft(float duration, int64_t startTime) const;

 protected:
  // The cursor rule. `listName` names the dated key the list is saved under when a cool-down starts.
  CursorReading ReadCursor(std::vector<ProgressItem>& list, int32_t cursor, float duration,
                           std::string_view listName) const;
  // Loads the day's list if it was built by `config.version`, else builds and stores a new one.
  std::vector<ProgressItem> LoadOrCreateProgress(std::string_view listName, std::string_view versionKey,
                                                 const MotivatedConfig& config) const;
  // Writes `list` under the day text + `listName`; false when the store refused it.
  bool SaveProgress(std::string_view listName, const std::vector<ProgressItem>& list) const;
  // The stored list under the day text + `listName`, or none when absent or unreadable.
  bool LoadProgress(std::string_view listName, std::vector<ProgressItem>& out) const;
  std::string DatedKey(std::string_view name) const;
  // Logs the entries the manager of `businessCode` refused from its strategy, one error line each.
  void LogRefused(std::string_view businessCode, const std::vector<std::string>& refused) const;

  Runtime& runtime_;
};

}  // namespace glorvin
