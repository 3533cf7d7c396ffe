#pragma once
// The plan: everything that decides what the server deals out. A JSON document read over the
// built-in one (assets/server/plan.json), so a plan file names only what it changes; lists are
// replaced whole.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/Result.h"
#include "wire/GameServerResponse.h"
#include "wire/Record.h"

namespace glorvin::server {

// An amount of one asset: "GOLD", "LUCKY_SLOT", or "USD" for the visitor's cash. `weight` counts
// where one of a list is drawn.
struct PlanPrize {
  std::string currency;
  float amount = 0;
  int32_t weight = 1;
  GLORVIN_RECORD(PlanPrize, GV_FIELD(currency), GV_FIELD(amount), GV_FIELD(weight))
};

struct PlanSignin {
  bool doubled = true;       // the day's award may be doubled once
  bool resetOnMiss = false;  // a missed day starts the calendar again at day 1
  std::vector<PlanPrize> days;
  GLORVIN_RECORD(PlanSignin, GV_FIELD(doubled), GV_FIELD(resetOnMiss), GV_FIELD(days))
};

// A deck of `cards` per day; positions are 1-based. After the last card the deck is empty for
// `refillSeconds` (0: until the next day), during which `extraCards` more may be played, and
// then a new deck is dealt.
struct PlanScratch {
  int32_t cards = 8;
  std::vector<int32_t> lockedCards;  // behind a reward video
  std::vector<int32_t> hitCards;     // always win the big prize
  int32_t hitPercent = 0;            // chance of the big prize for the other cards
  int32_t interstitialEvery = 3;     // an interstitial after every n-th card (0: never)
  int32_t refillSeconds = 120;
  int32_t extraCards = 1;
  bool doubled = true;
  std::vector<PlanPrize> bigPrizes;
  std::vector<PlanPrize> smallPrizes;
  GLORVIN_RECORD(PlanScratch, GV_FIELD(cards), GV_FIELD(lockedCards), GV_FIELD(hitCards), GV_FIELD(hitPercent),
                 GV_FIELD(interstitialEvery), GV_FIELD(refillSeconds), GV_FIELD(extraCards), GV_FIELD(doubled),
                 GV_FIELD(bigPrizes), GV_FIELD(smallPrizes))
};

// The first box opens `firstCountdown` seconds after the visitor was created; after the n-th
// opening of a day the box waits countdowns[n-1] seconds (the last entry repeats).
struct PlanBox {
  int32_t firstCountdown = 60;
  std::vector<int32_t> countdowns;
  int32_t videoEvery = 2;  // every n-th opening of a day needs a reward video (0: none)
  int32_t interstitialEvery = 2;
  int32_t dailyMax = 12;  // then the box waits for the next day
  bool doubled = true;
  std::vector<PlanPrize> rewards;
  GLORVIN_RECORD(PlanBox, GV_FIELD(firstCountdown), GV_FIELD(countdowns), GV_FIELD(videoEvery),
                 GV_FIELD(interstitialEvery), GV_FIELD(dailyMax), GV_FIELD(doubled), GV_FIELD(rewards))
};

// A ticket wins the last level (the list rises to the top prize) whose blue count it reaches and,
// when `red` is set, whose red number it matches.
struct PlanLottoLevel {
  int32_t blue = 0;
  bool red = false;
  std::string currency;
  float amount = 0;
  GLORVIN_RECORD(PlanLottoLevel, GV_FIELD(blue), GV_FIELD(red), GV_FIELD(currency), GV_FIELD(amount))
};

// Periods of `periodSeconds`, each followed by a draw of `drawSeconds`, back to back from the
// start of 1970 (UTC).
struct PlanLotto {
  int32_t periodSeconds = 180;
  int32_t drawSeconds = 10;
  int32_t maxTickets = 2;
  std::vector<PlanLottoLevel> levels;
  GLORVIN_RECORD(PlanLotto, GV_FIELD(periodSeconds), GV_FIELD(drawSeconds), GV_FIELD(maxTickets), GV_FIELD(levels))
};

// A coin offer costs amount / coinAmount * 1000 coins; a cash offer its amount of cash.
struct PlanOffer {
  std::string id;
  std::string paymentType;
  float amount = 0;
  float coinAmount = 0;
  GLORVIN_RECORD(PlanOffer, GV_FIELD(id), GV_FIELD(paymentType), GV_FIELD(amount), GV_FIELD(coinAmount))
};

struct PlanWithdraw {
  int32_t dailyLimit = 3;  // requests per visitor and day, coins and cash together
  std::string symbol = "$";
  std::vector<PlanOffer> coinOffers;
  std::vector<PlanOffer> cashOffers;
  GLORVIN_RECORD(PlanWithdraw, GV_FIELD(dailyLimit), GV_FIELD(symbol), GV_FIELD(coinOffers), GV_FIELD(cashOffers))
};

struct Plan {
  std::string currency = "USD";  // every visitor's cash currency
  std::string versionId;         // `versionId` of the game-server replies
  std::vector<PlanPrize> startBalances;
  GameServerAdData ads;        // what the client is told to preload
  bool nativeOnReward = true;  // a native advertisement in the reward view
  PlanPrize registration;
  PlanSignin signin;
  PlanScratch scratch;
  PlanBox box;
  PlanLotto lotto;
  PlanWithdraw withdraw;
  GLORVIN_RECORD(Plan, GV_FIELD(currency), GV_FIELD(versionId), GV_FIELD(startBalances), GV_FIELD(ads),
                 GV_FIELD(nativeOnReward), GV_FIELD(registration), GV_FIELD(signin), GV_FIELD(scratch), GV_FIELD(box),
                 GV_FIELD(lotto), GV_FIELD(withdraw))

  // The built-in plan, with `overrides` (a JSON object text, or empty) read over it.
  static Result<Plan> Load(std::string_view overrides);
  // Every rule the server leans on: prize lists to draw from, positions inside the deck, ...
  Result<void> Validate() const;
};

}  // namespace glorvin::server
