#pragma once
// The box's day, kept like the wheel's: a progress list from the box strategy and a draw of the
// box's prize (the day's first box by `weightForFirst` when any is set). The treasure box that
// the player opens is run by the game server; this manager only keeps the strategy's view of it.
//
// Without prizes a box draws nothing and is not counted. Prizes the game cannot pay are refused at
// Init (StrategyCheck).

#include <cstdint>
#include <optional>
#include <vector>

#include "economy/BaseGameStrategyManager.h"
#include "economy/BoxRecords.h"
#include "wire/GameStrategies.h"

namespace glorvin {

class BoxManager : public BaseGameStrategyManager<BoxManager> {
 public:
  static constexpr const char* ARCHIVE_BOX_PROGRESS = "ARCHIVE_BOX_PROGRESS";
  static constexpr const char* ARCHIVE_BOX_PROGRESS_VERSION = "ARCHIVE_BOX_PROGRESS_VERSION";

  BoxManager(Runtime& runtime, BoxStrategy strategy);

  BoxStrategy strategy;
  int64_t firstHitSum = 0;
  int64_t hitSum = 0;

  // Boxes opened today; every change is copied into the server mirror.
  int32_t index() const { return index_; }
  void set_index(int32_t value);

  void Init();
  BoxProgressModel GetProgress();
  std::optional<BoxRewardModel> Play();

  const std::vector<ProgressItem>& ProgressItems() const { return progressItems_; }

 private:
  std::vector<ProgressItem> progressItems_;
  int32_t index_ = 0;
};

}  // namespace glorvin
