#pragma once
// The slot machine's day: the free and video spins (the video list, built from the strategy's
// motivation settings), the token spins (a run of spins paid with tokens, then a cool-down), and
// the draw of every spin on the device.
//
// Without a token configuration the token button stays closed until the next server day; without
// prizes a spin wins nothing and is not counted. Prizes the game cannot pay are refused at Init
// (StrategyCheck).

#include <cstdint>
#include <optional>
#include <vector>

#include "economy/BaseGameStrategyManager.h"
#include "economy/SlotRecords.h"
#include "wire/GameStrategies.h"

namespace glorvin {

class SlotManager : public BaseGameStrategyManager<SlotManager> {
 public:
  static constexpr const char* ARCHIVE_SLOT_VIDEO_PROGRESS = "ARCHIVE_SLOT_VIDEO_PROGRESS";
  static constexpr const char* ARCHIVE_SLOT_VIDEO_PROGRESS_VERSION = "ARCHIVE_SLOT_VIDEO_PROGRESS_VERSION";
  static constexpr const char* ARCHIVE_SLOT_PROGRESS = "ARCHIVE_SLOT_PROGRESS";
  static constexpr const char* ARCHIVE_SLOT_INDEX = "ARCHIVE_SLOT_INDEX";
  static constexpr int32_t TOKEN_CONFIG_TYPE = 2;

  SlotManager(Runtime& runtime, SlotStrategy strategy);

  SlotStrategy strategy;
  std::optional<SlotPropStrategy> propStrategy;
  int64_t hitSum = 0;
  std::vector<ProgressItem> progressItems;      // free and video spins
  std::vector<ProgressItem> propProgressItems;  // token spins

  // The token-spin cursor, stored under the day's key at every change.
  int32_t index() const { return index_; }
  void set_index(int32_t value);
  // The free/video-spin cursor, copied into the server mirror at every change.
  int32_t videoIndex() const { return videoIndex_; }
  void set_videoIndex(int32_t value);

  void Init();
  void CreateNew();
  std::vector<ProgressItem> CreatePropProgress() const;
  SlotPrograss GetPrograss();
  // Counts one spin of `type` (SlotInfo::TYPE_VIDEO or TYPE_TOKEN), draws it, and returns it with
  // the buttons' new state.
  SlotModel Play(int32_t type);
  SlotReward GetHit();
  bool HasFree();

 private:
  SlotInfo TokenButton();
  void SaveTokenList();

  int32_t index_ = 0;
  int32_t videoIndex_ = 0;
};

}  // namespace glorvin
