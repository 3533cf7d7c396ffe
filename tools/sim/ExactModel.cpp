#include "sim/ExactModel.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "economy/GameStrategyBase.h"
#include "economy/ScratchManager.h"
#include "economy/SlotManager.h"
#include "wire/AssetType.h"

namespace glorvin {

namespace {

constexpr int64_t DAY = 86400;

int32_t TruncatedSeconds(double value) {
  if (!(value > -2e9)) return -2000000000;
  if (value > 2e9) return 2000000000;
  return static_cast<int32_t>(value);
}

// A day's progress list read as the managers read it, positions classified from the motivation
// settings, times in seconds from the start of the server day.
class ListReplica {
 public:
  explicit ListReplica(const MotivatedConfig& config)
      : b_(std::max(config.beginTimes, 0)),
        r_(std::max(config.motivatedRate, 0)),
        m_(std::max(config.maxTimes, 0)),
        interval_(config.interval),
        duration_(config.duration) {
    n_ = std::min<int64_t>(b_ + m_ * (r_ != 0 ? r_ : 1), GameStrategyBase::MAX_PROGRESS_ITEMS);
    start_.assign(static_cast<size_t>(n_), -1);
  }

  struct Reading {
    bool available = false;
    bool free = false;
    int64_t countdown = 0;
  };

  Reading Read(int64_t t) {
    if (n_ == 0) return Reading{false, false, DAY - t};
    cursor_ = std::clamp<int64_t>(cursor_, 0, n_ - 1);
    const int64_t i = cursor_;
    if (!Video(i)) return Reading{true, true, 0};
    if (!Lock(i)) return Reading{true, false, 0};
    int64_t& start = start_[static_cast<size_t>(i)];
    if (start < 0) start = t;
    const int64_t countdown =
        i == n_ - 1 ? DAY - t : std::max<int64_t>(TruncatedSeconds(duration_ - static_cast<float>(t - start)), 0);
    return Reading{countdown == 0, false, countdown};
  }
  void Advance() { ++cursor_; }

 private:
  // Video positions: B-1, then every R-th one after it (every one when R is 0).
  bool Video(int64_t i) const {
    if (i < b_ - 1) return false;
    if (i == b_ - 1) return true;
    return r_ == 0 || (i - b_ + 1) % r_ == 0;
  }
  // Cool-downs among the video positions after the first, spaced by the interval.
  bool Lock(int64_t i) const {
    if (i < b_) return false;
    if (r_ == 0) return interval_ == 0 || (i - b_) % interval_ == 0;
    const int64_t video = (i - b_ + 1) / r_;
    return interval_ == 0 || (video != 0 && video % interval_ == 0);
  }

  int64_t b_, r_, m_, interval_;
  float duration_;
  int64_t n_ = 0;
  int64_t cursor_ = 0;
  std::vector<int64_t> start_;
};

// The slot's token list: M spins, then the cool-down position, which resets once it is over.
class TokenReplica {
 public:
  explicit TokenReplica(const std::optional<SlotPropStrategy>& config) : open_(config.has_value()) {
    if (config) {
      m_ = std::clamp(config->maxTimes, 0, GameStrategyBase::MAX_PROGRESS_ITEMS - 1);
      duration_ = config->duration;
    }
  }

  // The countdown the token button shows at `t` (0: a token spin can be made).
  int64_t Read(int64_t t) {
    if (!open_) return DAY - t;
    index_ = std::clamp<int64_t>(index_, 0, m_);
    if (index_ < m_) return 0;
    if (start_ < 0) start_ = t;
    const int32_t left = TruncatedSeconds(duration_ - static_cast<float>(t - start_));
    if (left <= 0) {
      start_ = -1;
      index_ = 0;
      return 0;
    }
    return left;
  }
  void Advance() {
    if (open_) ++index_;
  }

 private:
  bool open_;
  float duration_ = 0;
  int64_t m_ = 0;
  int64_t index_ = 0;
  int64_t start_ = -1;
};

// Waits out a cool-down if it ends within the day; false when the day is over for this button.
bool Wait(int64_t& t, int64_t countdown, bool& waiting, DayPlan& plan) {
  if (t + countdown >= DAY) return false;
  if (!waiting) ++plan.coolDowns;
  waiting = true;
  plan.coolDownSeconds += static_cast<double>(countdown);
  t += countdown;
  return true;
}

// The wheel and the box: one list; `readAtPlay`: the play itself reads the list at once (the
// wheel), so a cool-down reached by a play starts when the play starts.
DayPlan ListGameDay(const MotivatedConfig& config, int64_t playSeconds, bool readAtPlay, const Amounts& firstPlay,
                    const Amounts& laterPlay, bool canPlayFirst, bool canPlayLater) {
  DayPlan plan;
  ListReplica list(config);
  int64_t t = 0;
  bool waiting = false;
  while (t < DAY) {
    const ListReplica::Reading reading = list.Read(t);
    if (!reading.available) {
      if (!Wait(t, reading.countdown, waiting, plan)) break;
      continue;
    }
    const bool first = plan.Plays() == 0;
    if (first ? !canPlayFirst : !canPlayLater) break;
    waiting = false;
    (reading.free ? plan.free : plan.video) += 1;
    plan.rewards.Add(first ? firstPlay : laterPlay);
    list.Advance();
    if (readAtPlay) list.Read(t);
    t += playSeconds;
  }
  return plan;
}

template <class Prize>
Amounts PrizeExpectation(const std::vector<Prize>& prizes, const std::vector<double>& chances) {
  Amounts amounts;
  for (size_t j = 0; j < prizes.size(); ++j) amounts.Add(prizes[j].currencyCode, chances[j] * prizes[j].amount);
  return amounts;
}

bool AnyPositive(const std::vector<int64_t>& weights) {
  return std::any_of(weights.begin(), weights.end(), [](int64_t w) { return w > 0; });
}

// P(X = k) for X binomial(n, p), k = 0 ... n.
std::vector<double> Binomial(int64_t n, double p) {
  std::vector<double> pmf(static_cast<size_t>(std::max<int64_t>(n, 0)) + 1, 0.0);
  if (n <= 0 || p <= 0) {
    pmf[0] = 1;
    return pmf;
  }
  if (p >= 1) {
    pmf.back() = 1;
    return pmf;
  }
  const double nf = static_cast<double>(n);
  for (int64_t k = 0; k <= n; ++k) {
    const double kf = static_cast<double>(k);
    pmf[static_cast<size_t>(k)] = std::exp(std::lgamma(nf + 1) - std::lgamma(kf + 1) - std::lgamma(nf - kf + 1) +
                                           kf * std::log(p) + (nf - kf) * std::log1p(-p));
  }
  return pmf;
}

}  // namespace

std::vector<double> ExactModel::DrawChances(const std::vector<int64_t>& weights, bool lastWhenNone) {
  std::vector<double> chances(weights.size(), 0.0);
  int64_t total = 0;
  for (int64_t w : weights) total += std::max<int64_t>(w, 0);
  if (total == 0) {
    if (lastWhenNone && !weights.empty()) chances.back() = 1;
    return chances;
  }
  int64_t sum = 0;
  bool first = true;
  for (size_t j = 0; j < weights.size(); ++j) {
    if (weights[j] <= 0) continue;
    const int64_t before = sum;
    sum += weights[j];
    const int64_t count = std::min(sum, total - 1) - (first ? -1 : before);
    chances[j] = static_cast<double>(std::max<int64_t>(count, 0)) / static_cast<double>(total);
    first = false;
  }
  return chances;
}

ExactModel::Slot ExactModel::SlotDay(const SlotStrategy& strategy, int64_t playSeconds) {
  Slot slot;
  DayPlan& plan = slot.plan;
  if (strategy.slots.empty()) return slot;
  std::optional<SlotPropStrategy> prop;
  for (const auto& config : strategy.configs) {
    if (config.type == SlotManager::TOKEN_CONFIG_TYPE) prop = config;
  }
  slot.tokenSpins = prop.has_value();
  slot.ticketCost = prop ? prop->ticketCost : 0;

  std::vector<int64_t> weights;
  for (const auto& prize : strategy.slots) weights.push_back(prize.weight);
  const std::vector<double> chances = DrawChances(weights, true);
  const double hit = std::clamp(strategy.rate, 0, 100) / 100.0;
  for (size_t j = 0; j < chances.size(); ++j) {
    slot.perSpin.Add(strategy.slots[j].currencyCode, chances[j] * hit * std::trunc(strategy.slots[j].amount));
  }

  ListReplica video(strategy.motivatedConfig);
  TokenReplica token(prop);
  int64_t t = 0;
  bool waiting = false;
  // Every read of the buttons reads both lists, as the manager does.
  auto readBoth = [&](int64_t at) {
    token.Read(at);
    return video.Read(at);
  };
  while (t < DAY) {
    const ListReplica::Reading reading = readBoth(t);
    if (!reading.available) {
      if (!Wait(t, reading.countdown, waiting, plan)) break;
      continue;
    }
    waiting = false;
    (reading.free ? plan.free : plan.video) += 1;
    video.Advance();
    readBoth(t);
    t += playSeconds;
  }
  waiting = false;
  while (t < DAY) {
    const int64_t countdown = token.Read(t);
    video.Read(t);
    if (countdown != 0) {
      if (!Wait(t, countdown, waiting, plan)) break;
      continue;
    }
    waiting = false;
    plan.token += 1;
    plan.tokensSpent += slot.ticketCost;
    token.Advance();
    token.Read(t);
    video.Read(t);
    t += playSeconds;
  }
  plan.rewards.Add(slot.perSpin, plan.Plays());
  return slot;
}

ExactModel::AsEarned ExactModel::SlotAsEarned(const Slot& slot, double tokensEarned) {
  AsEarned earned;
  const double allowed = slot.plan.token;
  const double cost = slot.ticketCost;
  const double own = slot.perSpin.tokens;
  const double freeAndVideo = slot.plan.free + slot.plan.video;
  if (cost <= 0 || own >= cost) {
    earned.tokenPlays = allowed;
  } else {
    // The wallet starts each day with a leftover uniform over [0, cost): the mean number of spins
    // it pays for is then the tokens' worth in spins, whole spins or not.
    earned.tokenPlays = std::min(allowed, (tokensEarned + freeAndVideo * own) / (cost - own));
  }
  earned.tokensSpent = earned.tokenPlays * std::max(cost, 0.0);
  earned.rewards.Add(slot.perSpin, freeAndVideo + earned.tokenPlays);
  return earned;
}

Amounts ExactModel::WheelSpin(const std::vector<TurntableItemStrategy>& prizes, bool first, Spread* spread) {
  std::vector<int64_t> weights;
  for (const auto& prize : prizes) weights.push_back(first ? prize.weightForFirst : prize.weight);
  int64_t total = 0, weighted = 0;
  for (int64_t w : weights) {
    if (w > 0) {
      total += w;
      ++weighted;
    }
  }
  Amounts mean;
  if (total == 0) {
    if (spread) *spread = Spread{};
    return mean;
  }
  // Over a random order the first weighted prize's extra draw and the last one's missing draw
  // average out; in one order they move the spin by (first's amount - last's amount) / total.
  Amounts most, least;
  bool seen = false;
  for (size_t j = 0; j < prizes.size(); ++j) {
    if (weights[j] <= 0) continue;
    mean.Add(prizes[j].currencyCode, static_cast<double>(weights[j]) / static_cast<double>(total) * prizes[j].amount);
    Amounts one;
    one.Add(prizes[j].currencyCode, prizes[j].amount);
    if (!seen) {
      most = least = one;
      seen = true;
      continue;
    }
    most.coins = std::max(most.coins, one.coins);
    most.tokens = std::max(most.tokens, one.tokens);
    most.cash = std::max(most.cash, one.cash);
    least.coins = std::min(least.coins, one.coins);
    least.tokens = std::min(least.tokens, one.tokens);
    least.cash = std::min(least.cash, one.cash);
  }
  if (spread) {
    const double edge = weighted >= 2 ? 1.0 / static_cast<double>(total) : 0.0;
    spread->low = spread->high = mean;
    spread->low.Add(most, -edge);
    spread->low.Add(least, edge);
    spread->high.Add(most, edge);
    spread->high.Add(least, -edge);
  }
  return mean;
}

ExactModel::Wheel ExactModel::WheelDay(const TurntableStrategy& strategy, int64_t playSeconds) {
  std::vector<int64_t> first, later;
  for (const auto& prize : strategy.configs) {
    first.push_back(prize.weightForFirst);
    later.push_back(prize.weight);
  }
  const bool useFirst = AnyPositive(first);
  const bool anyLater = AnyPositive(later);
  Spread laterSpread, firstSpread;
  const Amounts laterPlay = WheelSpin(strategy.configs, false, &laterSpread);
  const Amounts firstPlay = useFirst ? WheelSpin(strategy.configs, true, &firstSpread) : laterPlay;
  if (!useFirst) firstSpread = laterSpread;
  Wheel wheel;
  wheel.plan =
      ListGameDay(strategy.motivatedConfig, playSeconds, true, firstPlay, laterPlay, useFirst || anyLater, anyLater);
  const double plays = wheel.plan.Plays();
  const double firstPlays = plays > 0 ? 1 : 0;
  wheel.perDay.low.Add(firstSpread.low, firstPlays);
  wheel.perDay.low.Add(laterSpread.low, plays - firstPlays);
  wheel.perDay.high.Add(firstSpread.high, firstPlays);
  wheel.perDay.high.Add(laterSpread.high, plays - firstPlays);
  if (plays > 0) {
    wheel.perPlay.low.Add(wheel.perDay.low, 1 / plays);
    wheel.perPlay.high.Add(wheel.perDay.high, 1 / plays);
  }
  return wheel;
}

DayPlan ExactModel::BoxDay(const BoxStrategy& strategy, int64_t playSeconds) {
  std::vector<int64_t> first, later;
  for (const auto& prize : strategy.configs) {
    first.push_back(prize.weightForFirst);
    later.push_back(prize.weight);
  }
  const Amounts laterPlay = PrizeExpectation(strategy.configs, DrawChances(later, true));
  const Amounts firstPlay =
      AnyPositive(first) ? PrizeExpectation(strategy.configs, DrawChances(first, true)) : laterPlay;
  const bool any = !strategy.configs.empty();
  return ListGameDay(strategy.motivatedConfig, playSeconds, false, firstPlay, laterPlay, any, any);
}

// The regular cards pay their big prize with their hit chance and their small prize, their own or
// one drawn from the table. An extra card is a copy of a card that is free of cash after its first
// roll (which settles the small prize it draws), chosen uniformly among those, its hit rolled again
// each time it is chosen (a hit stays a hit). With K such cards, the k-th extra card of a day hits
// on card q with 1 - (1 - p)^2 (1 - p/K)^k. K itself is random when cards draw their small prize
// from a table that mixes cash with other prizes; with K = 0 every extra card pays one coin.
DayPlan ExactModel::ScratchDay(const ScratchStrategy& strategy) {
  DayPlan plan;
  int64_t total = 0, nonCash = 0;
  for (const auto& sub : strategy.subs) {
    if (sub.sub_prob <= 0) continue;
    total += sub.sub_prob;
    if (sub.currency_code != ASSET_CODE_MONEY) nonCash += sub.sub_prob;
  }
  Amounts drawn, drawnNonCash;
  double nonCashChance = 1;
  if (total == 0) {
    drawn.Add(ASSET_CODE_COIN, 1);
    drawnNonCash = drawn;
  } else {
    for (const auto& sub : strategy.subs) {
      if (sub.sub_prob <= 0) continue;
      drawn.Add(sub.currency_code, sub.sub_amount * static_cast<double>(sub.sub_prob) / static_cast<double>(total));
      if (sub.currency_code != ASSET_CODE_MONEY) {
        drawnNonCash.Add(sub.currency_code,
                         sub.sub_amount * static_cast<double>(sub.sub_prob) / static_cast<double>(nonCash));
      }
    }
    nonCashChance = static_cast<double>(nonCash) / static_cast<double>(total);
  }

  struct Candidate {
    double hit;
    Amounts big;
    Amounts small;
  };
  std::vector<Candidate> sure, maybe;
  for (size_t p = 0; p < strategy.cards.size(); ++p) {
    const ScratchCardStrategy& card = strategy.cards[p];
    const bool locked = ScratchManager::IsLockedPosition(static_cast<int32_t>(p), strategy.motivatedConfig);
    (locked ? plan.video : plan.free) += 1;
    const double hit = std::clamp(card.card_prob, 0, 100) / 100.0;
    Amounts big;
    big.Add(card.currency_code, card.card_amount);
    plan.rewards.Add(big, hit);
    Amounts own;
    own.Add(card.sub_currency_code, card.sub_amount);
    plan.rewards.Add(card.sub_amount != 0 ? own : drawn);
    if (card.currency_code == ASSET_CODE_MONEY) continue;
    if (card.sub_amount != 0) {
      if (card.sub_currency_code != ASSET_CODE_MONEY) sure.push_back({hit, big, own});
    } else if (nonCashChance >= 1) {
      sure.push_back({hit, big, drawnNonCash});
    } else if (nonCashChance > 0) {
      maybe.push_back({hit, big, drawnNonCash});
    }
  }

  const int64_t extras = std::max(strategy.extra_num, 0);
  plan.video += static_cast<double>(extras);
  if (extras == 0) return plan;
  const double x = static_cast<double>(extras);
  // The extra cards' total on one card given K qualifying cards, summed over k = 0 ... X-1.
  auto onCard = [x](const Candidate& c, int64_t k) {
    const double kf = static_cast<double>(k);
    const double stay = 1 - c.hit / kf;
    const double missesSum = c.hit > 0 ? (1 - std::pow(stay, x)) / (c.hit / kf) : x;
    Amounts amounts;
    amounts.Add(c.big, (x - (1 - c.hit) * (1 - c.hit) * missesSum) / kf);
    amounts.Add(c.small, x / kf);
    return amounts;
  };
  const int64_t sureCount = static_cast<int64_t>(sure.size());
  const int64_t maybeCount = static_cast<int64_t>(maybe.size());
  const std::vector<double> all = Binomial(maybeCount, nonCashChance);
  if (sureCount == 0) plan.rewards.Add(ASSET_CODE_COIN, x * all[0]);
  for (const Candidate& c : sure) {
    for (int64_t m = 0; m <= maybeCount; ++m) plan.rewards.Add(onCard(c, sureCount + m), all[static_cast<size_t>(m)]);
  }
  if (maybeCount > 0) {
    const std::vector<double> others = Binomial(maybeCount - 1, nonCashChance);
    for (const Candidate& c : maybe) {
      for (int64_t m = 0; m < maybeCount; ++m) {
        plan.rewards.Add(onCard(c, sureCount + 1 + m), nonCashChance * others[static_cast<size_t>(m)]);
      }
    }
  }
  return plan;
}

}  // namespace glorvin
