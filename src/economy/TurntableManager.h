#pragma once
// The prize wheel's day: which spins are free, which need a video and which wait behind a
// cool-down (the day's progress list), and the draw of every spin on the device: the day's first
// spin by `weightForFirst` (when any is set), the others by `weight`.
//
// When no prize has a weight, a spin draws nothing and is not counted. Prizes the game cannot pay
// are refused at Init (StrategyCheck).

#include <cstdint>
#include <optional>
#include <vector>

#include "economy/BaseGameStrategyManager.h"
#include "economy/TurntableRecords.h"
#include "wire/GameStrategies.h"

namespace glorvin {

class TurntableManager : public BaseGameStrategyManager<TurntableManager> {
 public:
  static constexpr const char* ARCHIVE_TURNTABLE_PROGRESS = "ARCHIVE_TURNTABLE_PROGRESS";
  static constexpr const char* ARCHIVE_TURNTABLE_PROGRESS_VERSION = "ARCHIVE_TURNTABLE_PROGRESS_VERSION";

  TurntableManager(Runtime& runtime, TurntableStrategy strategy);

  TurntableStrategy strategy;
  int64_t firstHitSum = 0;
  int64_t hitSum = 0;

  // Spins played today; every change is copied into the server mirror.
  int32_t index() const { return index_; }
  void set_index(int32_t value);

  void Init();
  TurntableProgress GetProgress();
  // True when the strategy grants free spins at all.
  bool HasFree() const;
  // Draws one spin's prize and moves the day on by one spin.
  TurntableData Play();
  // The draw alone, with the current cursor (the day's first spin when it is 0).
  std::optional<TurntableItemStrategy> GetHit();

  const std::vector<ProgressItem>& ProgressItems() const { return progressItems_; }

 private:
  std::vector<ProgressItem> progressItems_;
  int32_t index_ = 0;
};

}  // namespace glorvin
