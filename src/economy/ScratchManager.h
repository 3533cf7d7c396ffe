#pragma once
// The local scratch-card deck of the day: the strategy's regular cards in order, then its extra
// cards (copies of coin or token cards, always locked). Each card's hit and small prize are rolled
// when it is made, and the cards at the video positions of the strategy are locked. The game
// server deals the cards that are played; the deck answers whether a free card is at hand.
//
// Every card is rolled on the manager's own copy of the strategy; a card that hits stays a hit for
// the manager's life (an extra card drawn from it again keeps the hit). Cards and small prizes the
// game cannot pay, and an impossible number of extra cards, are refused at Init (StrategyCheck).

#include <cstdint>
#include <optional>

#include "economy/BaseGameStrategyManager.h"
#include "wire/AssetType.h"
#include "wire/GameStrategies.h"

namespace glorvin {

class ScratchManager : public BaseGameStrategyManager<ScratchManager> {
 public:
  static constexpr const char* ARCHIVE_CURRENT_CARD = "ARCHIVE_CURRENT_CARD";
  static constexpr const char* ARCHIVE_NEXT_CARD = "ARCHIVE_NEXT_CARD";
  static constexpr const char* ARCHIVE_LAST_REFRESH = "ARCHIVE_LAST_REFRESH5";
  static constexpr const char* REFRESH_EVENT = "Playcard_refresh";

  explicit ScratchManager(Runtime& runtime);

  ScratchStrategy strategy;  // set before Init
  std::optional<ScratchCardStrategy> currentCard;
  std::optional<ScratchCardStrategy> nextCard;

  // The deck cursor: cards played today. Every change is copied into the server mirror.
  int32_t index() const { return index_; }
  void set_index(int32_t value);

  void Init();
  // True when the stored stamp of the last day check belongs to another day.
  bool NeedRefresh();
  void Refresh();
  ScratchCardStrategy* CreateCurrentCard();
  ScratchCardStrategy* CreateNextCard();
  // The regular card at `index` after its rolls (the second argument is not used).
  ScratchCardStrategy GetCard(int32_t index, bool isExtra = false);
  // A locked copy of a coin or token card. When no card can ever qualify, a locked one-coin card.
  ScratchCardStrategy GetExtraCard();
  std::optional<ScratchSubStrategy> GetSmallReward();
  // The regular card at 0-based position `p` waits behind a video: the 1-based positions B,
  // B + R, B + 2R, ... of the motivation settings (every one from B on when R is 0).
  static bool IsLockedPosition(int32_t p, const MotivatedConfig& config);
  bool HasFree() const;
  void Unlock();
  void GotoNext();
  // Moves the cursor one card on (`add`) or back; it never goes below 0.
  void Play(bool add);
  int32_t GetLeft() const;
  int32_t GetExtraLeft() const;
  float GetRewardAmount() const;
  AssetType GetSmallAwardType() const;
  AssetType GetBigAwardType() const;
  int32_t GetNextRefreshTime() const;
  int32_t GetCountdown() const;

  int64_t SmallHitSum() const { return smallHitSum_; }

 private:
  // The card at position `p`, or none past the deck.
  std::optional<ScratchCardStrategy> MakeCard(int32_t p);
  bool Qualifies(const ScratchCardStrategy& card) const;
  bool CanQualify(const ScratchCardStrategy& card) const;
  void StoreCard(const char* key, const std::optional<ScratchCardStrategy>& card);
  int32_t RegularCount() const { return static_cast<int32_t>(strategy.cards.size()); }

  int32_t index_ = 0;
  int64_t smallHitSum_ = 0;
};

}  // namespace glorvin
