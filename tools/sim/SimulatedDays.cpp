/*
 * Plays the requested player-days of one game and returns their figures in player order, then day
 * order. Each player gets a fresh seeded runtime and loads the strategy, after which a day's play
 * loop alternates with NextDay. The loops ask the manager for its state, play or wait out a
 * countdown on the manual clock, and note the result in a Day. The clock is what carries a player
 * towards midnight, so plays and waits have to advance it. A failed step ends the run without
 * partial figures.
 */
#include "sim/SimulatedDays.h"

#include <memory>
#include <optional>

#include "base/Clock.h"
#include "base/Random.h"
#include "economy/BoxManager.h"
#include "economy/GameStrategyManagers.h"
#include "economy/ScratchManager.h"
#include "economy/SlotManager.h"
#include "economy/TurntableManager.h"

namespace glorvin {

namespace {

// One player-day in the making.
struct Day {
  PlayerDay figures;
  bool waiting = false;

  void Play(bool isFree, bool isToken, const Amounts& reward) {
    (isToken ? figures.token : isFree ? figures.free : figures.video) += 1;
    waiting = false;
    figures.rewards.Add(reward);
  }
  // Waits out `countdown` on `clock` if it ends before midnight; false when the day is over.
  bool Wait(ManualClock& clock, int32_t countdown, int32_t secondsToDayEnd) {
    // A countdown ending exactly at midnight counts as over too: 600 seconds with 600 left returns
    // false.
    if (countdown >= secondsToDayEnd) return false;
    // Waits with no play between them count as one cool-down, while their seconds add up.
    if (!waiting) ++figures.coolDowns;
    waiting = true;
    figures.coolDownSeconds += countdown;
    clock.Advance(countdown);
    return true;
  }
};

void PlayScratchDay(PlayerRuntime& player, ScratchManager& manager, int32_t playSeconds, Day& day) {
  // The deck bounds this loop, not the clock: it ends when GotoNext leaves no current card.
  while (manager.currentCard) {
    // Copied before Unlock, Play and GotoNext act on the manager, so isLock still tells below
    // whether the card was locked when it came up.
    const ScratchCardStrategy card = *manager.currentCard;
    if (card.isLock) manager.Unlock();
    Amounts reward;
    if (card.hit) reward.Add(card.currency_code, card.card_amount);
    reward.Add(card.sub_currency_code, card.sub_amount);
    day.Play(!card.isLock, false, reward);
    manager.Play(true);
    manager.GotoNext();
    player.clock().Advance(playSeconds);
  }
}

// `wallet`: the tokens the player holds for token spins; once it cannot pay a spin, the spins
// after it count only as unlimited ones.
void PlaySlotDay(PlayerRuntime& player, SlotManager& manager, int32_t playSeconds, double wallet, Day& day) {
  if (manager.strategy.slots.empty()) return;
  PlayerDay& figures = day.figures;
  auto spin = [&](int32_t type, bool isFree) {
    const SlotModel model = manager.Play(type);
    Amounts reward;
    reward.Add(model.reward.currencyCode, model.reward.Payout());
    day.Play(isFree, type == SlotInfo::TYPE_TOKEN, reward);
    player.clock().Advance(playSeconds);
    return reward;
  };
  while (!manager.IsTomorrow()) {
    const SlotPrograss prograss = manager.GetPrograss();
    const SlotInfo& video = *prograss.Find(SlotInfo::TYPE_VIDEO);
    // Free and video spins share one type; this flag, read before the spin, decides which of the
    // two it counts as.
    const bool free = prograss.freeFlag == 1 || video.leftTimes > 0;
    if (free || video.countdown == 0) {
      const Amounts reward = spin(SlotInfo::TYPE_VIDEO, free);
      figures.earnedRewards.Add(reward);
      // Tokens won here can pay for the token spins in the second loop, which is why this loop
      // runs first.
      wallet += reward.tokens;
    } else if (!day.Wait(player.clock(), video.countdown, manager.SecondsToDayEnd())) {
      break;
    }
  }
  // Clears a wait left over from the first loop, so the next one counts as a new cool-down.
  day.waiting = false;
  bool paying = true;
  while (!manager.IsTomorrow()) {
    const SlotInfo token = *manager.GetPrograss().Find(SlotInfo::TYPE_TOKEN);
    if (token.countdown != 0) {
      if (!day.Wait(player.clock(), token.countdown, manager.SecondsToDayEnd())) break;
      continue;
    }
    const double cost = token.ticketCost;
    // Once false, paying stays false, even if a later spin wins tokens. With cost 10, wallet 25
    // and spins that win none, the wallet goes 25, 15, 5, so two spins count as earned.
    paying = paying && (cost <= 0 || wallet >= cost);
    figures.tokensSpent += cost;
    const Amounts reward = spin(SlotInfo::TYPE_TOKEN, false);
    if (paying) {
      wallet += reward.tokens - std::max(cost, 0.0);
      figures.earnedTokenPlays += 1;
      figures.earnedTokensSpent += std::max(cost, 0.0);
      figures.earnedRewards.Add(reward);
    }
  }
}

void PlayWheelDay(PlayerRuntime& player, TurntableManager& manager, int32_t playSeconds, Day& day) {
  while (!manager.IsTomorrow()) {
    const TurntableProgress progress = manager.GetProgress();
    if (progress.countdown > 0) {
      if (!day.Wait(player.clock(), progress.countdown, manager.SecondsToDayEnd())) break;
      continue;
    }
    const TurntableData data = manager.Play();
    if (!data.rewardData) break;
    Amounts reward;
    reward.Add(data.rewardData->currencyCode, data.rewardData->amount);
    // The progress was read before Play, so the last free spin still counts as free.
    day.Play(progress.leftTimes > 0, false, reward);
    player.clock().Advance(playSeconds);
  }
}

void PlayBoxDay(PlayerRuntime& player, BoxManager& manager, int32_t playSeconds, Day& day) {
  while (!manager.IsTomorrow()) {
    const BoxProgressModel progress = manager.GetProgress();
    if (progress.countdown > 0) {
      if (!day.Wait(player.clock(), progress.countdown, manager.SecondsToDayEnd())) break;
      continue;
    }
    const std::optional<BoxRewardModel> prize = manager.Play();
    if (!prize) break;
    Amounts reward;
    reward.Add(prize->currencyCode, prize->amount);
    day.Play(progress.boxes > 0, false, reward);
    player.clock().Advance(playSeconds);
  }
}

// The manager of `game` as the gateway last built it.
std::shared_ptr<GameStrategyBase> ManagerOf(Runtime& runtime, SimGame game) {
  GameStrategyManagers& managers = runtime.Get<GameStrategyManagers>();
  switch (game) {
    case SimGame::Scratch: return managers.scratchManager;
    case SimGame::Slot: return managers.slotManager;
    case SimGame::Wheel: return managers.turntableManager;
    case SimGame::Box: return managers.boxManager;
  }
  return nullptr;
}

}  // namespace

Result<std::vector<PlayerDay>> SimulatedDays::Play(SimGame game, std::string_view name, const std::string& gatewayReply,
                                                   const StrategySimulator::Options& run,
                                                   const std::vector<double>& tokensEarned,
                                                   PlayerRuntime::ErrorLines& errors) {
  std::vector<PlayerDay> days;
  days.reserve(static_cast<size_t>(run.players) * static_cast<size_t>(run.days));
  for (int32_t p = 0; p < run.players; ++p) {
    // Four seeds per player, one per game: player 0 adds 1 to 4 and player 1 adds 5 to 8, so no
    // two runs share an offset. Unsigned arithmetic makes the overflow a defined wrap-around.
    const uint64_t seed =
        run.seed * 0x9E3779B97F4A7C15ull + static_cast<uint64_t>(p) * 4 + static_cast<uint64_t>(game) + 1;
    // The wallet's leftovers come from a source of their own, so the managers' draws stay the same.
    Random leftovers(seed ^ 0xD1B54A32D192ED03ull);
    PlayerRuntime player(gatewayReply, seed, errors);
    if (!player.LoadStrategy()) return MakeError("the strategy document was not accepted at start-up");
    for (int32_t d = 0; d < run.days; ++d) {
      // Fetched anew each day in case the roll-over replaced it; the shared_ptr keeps the day's
      // manager alive while NextDay works through it.
      std::shared_ptr<GameStrategyBase> manager = ManagerOf(player.runtime(), game);
      if (!manager) return MakeError("the document yields no manager for this game");
      Day day;
      // The casts below hold because ManagerOf chose the manager by the same `game`.
      switch (game) {
        case SimGame::Scratch:
          PlayScratchDay(player, static_cast<ScratchManager&>(*manager), run.playSeconds, day);
          break;
        case SimGame::Slot: {
          auto& slot = static_cast<SlotManager&>(*manager);
          const double cost = slot.propStrategy ? std::max(slot.propStrategy->ticketCost, 0) : 0;
          // Taken before this day is pushed, so it equals p * run.days + d, the index of the same
          // player-day in tokensEarned: p 1 and d 3 with 7 days give 10.
          const size_t at = days.size();
          day.figures.tokensEarned = at < tokensEarned.size() ? tokensEarned[at] : 0;
          PlaySlotDay(player, slot, run.playSeconds, leftovers.Value() * cost + day.figures.tokensEarned, day);
          break;
        }
        case SimGame::Wheel:
          PlayWheelDay(player, static_cast<TurntableManager&>(*manager), run.playSeconds, day);
          break;
        case SimGame::Box: PlayBoxDay(player, static_cast<BoxManager&>(*manager), run.playSeconds, day); break;
      }
      days.push_back(day.figures);
      if (d + 1 < run.days && !player.NextDay(*manager, d)) return MakeError("the day roll-over failed");
    }
    if (run.progress) run.progress(name, p + 1, run.players);
  }
  return days;
}

}  // namespace glorvin
