#include "sim/StrategySimulator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "core/AppConfig.h"
#include "core/Configuration.h"
#include "core/DateTime.h"
#include "economy/BoxManager.h"
#include "economy/EconomyServices.h"
#include "economy/GameStrategyManagers.h"
#include "economy/RemoteArchiveManager.h"
#include "economy/ScratchManager.h"
#include "economy/SlotManager.h"
#include "economy/StrategyLoader.h"
#include "economy/TurntableManager.h"
#include "net/ConfigNetworkManager.h"
#include "wire/ServerPaths.h"
#include "wire/StrategyGateway.h"
#include "base/Clock.h"
#include "platform/HttpClient.h"
#include "base/Log.h"
#include "platform/MemorySettings.h"
#include "base/Random.h"
#include "base/Runtime.h"
#include "wire/Json.h"
#include "wire/Record.h"

namespace glorvin {

namespace {

constexpr int64_t DAY = 86400;
// The first simulated day: 2026-01-05 00:00:00, device and server clocks alike.
constexpr int64_t FIRST_DAY_SECONDS = 1767571200;

// ---- coins, tokens and cash ----

struct Amounts {
  double coins = 0;
  double tokens = 0;
  double cash = 0;

  void Add(std::string_view currency, double amount) {
    if (currency == AppConfig::ASSETS_COIN) coins += amount;
    if (currency == AppConfig::ASSETS_SLOT) tokens += amount;
    if (currency == AppConfig::ASSETS_MONEY) cash += amount;
  }
  void Add(const Amounts& other, double times = 1) {
    coins += other.coins * times;
    tokens += other.tokens * times;
    cash += other.cash * times;
  }
};

// Mean and spread of a stream of values (Welford).
class Accumulator {
 public:
  void Add(double value) {
    ++count_;
    const double delta = value - mean_;
    mean_ += delta / static_cast<double>(count_);
    m2_ += delta * (value - mean_);
  }
  double Mean() const { return mean_; }
  double StandardError() const {
    if (count_ < 2) return 0;
    return std::sqrt(m2_ / static_cast<double>(count_ - 1) / static_cast<double>(count_));
  }

 private:
  int64_t count_ = 0;
  double mean_ = 0;
  double m2_ = 0;
};

// ---- the exact side: expectations from the weights, the day by a replica of the rules ----

// The chance of each prize under the walk "first prize whose running sum of positive weights is
// >= a draw uniform over [0, S)". `lastWhenNone`: with no positive weight the last prize wins.
std::vector<double> PickChances(const std::vector<int64_t>& weights, bool lastWhenNone) {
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

// The same over a random order of the prizes (the gateway shuffles the wheel): the one-draw
// edges of the first and the last prize average out.
std::vector<double> ShuffledChances(const std::vector<int64_t>& weights) {
  std::vector<double> chances(weights.size(), 0.0);
  int64_t total = 0;
  for (int64_t w : weights) total += std::max<int64_t>(w, 0);
  if (total == 0) return chances;
  for (size_t j = 0; j < weights.size(); ++j) {
    if (weights[j] > 0) chances[j] = static_cast<double>(weights[j]) / static_cast<double>(total);
  }
  return chances;
}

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
        i == n_ - 1 ? DAY - t
                    : std::max<int64_t>(TruncatedSeconds(duration_ - static_cast<float>(t - start)), 0);
    return Reading{countdown == 0, false, countdown};
  }
  void Advance() { ++cursor_; }
  int64_t Cursor() const { return cursor_; }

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
  explicit TokenReplica(const std::optional<SlotPropStrategy>& config) : config_(config) {
    if (config) m_ = std::clamp(config->maxTimes, 0, GameStrategyBase::MAX_PROGRESS_ITEMS - 1);
  }

  // The countdown the token button shows at `t` (0: a token spin can be made).
  int64_t Read(int64_t t) {
    if (!config_) return DAY - t;
    index_ = std::clamp<int64_t>(index_, 0, m_);
    if (index_ < m_) return 0;
    if (start_ < 0) start_ = t;
    const int32_t left = TruncatedSeconds(config_->duration - static_cast<float>(t - start_));
    if (left <= 0) {
      start_ = -1;
      index_ = 0;
      return 0;
    }
    return left;
  }
  void Advance() {
    if (config_) ++index_;
  }

 private:
  std::optional<SlotPropStrategy> config_;
  int64_t m_ = 0;
  int64_t index_ = 0;
  int64_t start_ = -1;
};

struct DayPlan {
  double free = 0;
  double video = 0;
  double token = 0;
  double coolDowns = 0;
  double coolDownSeconds = 0;
  double tokensSpent = 0;
  Amounts rewards;
  double Plays() const { return free + video + token; }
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

Amounts SlotSpinExpectation(const SlotStrategy& strategy) {
  std::vector<int64_t> weights;
  for (const auto& prize : strategy.slots) weights.push_back(prize.weight);
  const std::vector<double> chances = PickChances(weights, true);
  const double hit = std::clamp(strategy.rate, 0, 100) / 100.0;
  Amounts spin;
  for (size_t j = 0; j < chances.size(); ++j) {
    spin.Add(strategy.slots[j].currencyCode, chances[j] * hit * std::trunc(strategy.slots[j].amount));
  }
  return spin;
}

DayPlan ExactSlot(const SlotStrategy& strategy, int64_t playSeconds) {
  DayPlan plan;
  if (strategy.slots.empty()) return plan;
  std::optional<SlotPropStrategy> prop;
  for (const auto& config : strategy.configs) {
    if (config.type == SlotManager::TOKEN_CONFIG_TYPE) prop = config;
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
    plan.tokensSpent += prop ? prop->ticketCost : 0;
    token.Advance();
    token.Read(t);
    video.Read(t);
    t += playSeconds;
  }
  plan.rewards.Add(SlotSpinExpectation(strategy), plan.Plays());
  return plan;
}

// The wheel and the box: one list; `readAtPlay`: the play itself reads the list at once (the
// wheel), so a cool-down reached by a play starts when the play starts.
DayPlan ExactListGame(const MotivatedConfig& config, int64_t playSeconds, bool readAtPlay, const Amounts& firstPlay, const Amounts& laterPlay, bool canPlayFirst,
                      bool canPlayLater) {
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

DayPlan ExactWheel(const TurntableStrategy& strategy, int64_t playSeconds) {
  std::vector<int64_t> first, later;
  for (const auto& prize : strategy.configs) {
    first.push_back(prize.weightForFirst);
    later.push_back(prize.weight);
  }
  const bool useFirst = std::any_of(first.begin(), first.end(), [](int64_t w) { return w > 0; });
  const bool anyLater = std::any_of(later.begin(), later.end(), [](int64_t w) { return w > 0; });
  const Amounts laterPlay = PrizeExpectation(strategy.configs, ShuffledChances(later));
  const Amounts firstPlay = useFirst ? PrizeExpectation(strategy.configs, ShuffledChances(first)) : laterPlay;
  return ExactListGame(strategy.motivatedConfig, playSeconds, true, firstPlay, laterPlay,
                       useFirst || anyLater, anyLater);
}

DayPlan ExactBox(const BoxStrategy& strategy, int64_t playSeconds) {
  std::vector<int64_t> first, later;
  for (const auto& prize : strategy.configs) {
    first.push_back(prize.weightForFirst);
    later.push_back(prize.weight);
  }
  const bool useFirst = std::any_of(first.begin(), first.end(), [](int64_t w) { return w > 0; });
  const Amounts laterPlay = PrizeExpectation(strategy.configs, PickChances(later, true));
  const Amounts firstPlay = useFirst ? PrizeExpectation(strategy.configs, PickChances(first, true)) : laterPlay;
  const bool any = !strategy.configs.empty();
  return ExactListGame(strategy.motivatedConfig, playSeconds, false, firstPlay, laterPlay, any,
                       any);
}

// The small prize a card with no small amount of its own draws (one coin without a table).
// `qualifying`: only the draws that keep the card free of cash count, normalised among themselves.
struct SmallDraw {
  Amounts expected;
  double nonCashChance = 1;
};

SmallDraw SmallPrizeExpectation(const ScratchStrategy& strategy) {
  SmallDraw draw;
  int64_t total = 0, nonCash = 0;
  for (const auto& sub : strategy.subs) {
    if (sub.sub_prob <= 0) continue;
    total += sub.sub_prob;
    if (sub.currency_code != AppConfig::ASSETS_MONEY) nonCash += sub.sub_prob;
  }
  if (total == 0) {
    draw.expected.Add(AppConfig::ASSETS_COIN, 1);
    return draw;
  }
  for (const auto& sub : strategy.subs) {
    if (sub.sub_prob > 0) draw.expected.Add(sub.currency_code, sub.sub_amount * sub.sub_prob / double(total));
  }
  draw.nonCashChance = static_cast<double>(nonCash) / static_cast<double>(total);
  return draw;
}

// The small prize of a card that qualified as an extra card: non-cash draws only.
Amounts QualifyingSmallPrize(const ScratchStrategy& strategy) {
  Amounts amounts;
  int64_t nonCash = 0;
  for (const auto& sub : strategy.subs) {
    if (sub.sub_prob > 0 && sub.currency_code != AppConfig::ASSETS_MONEY) nonCash += sub.sub_prob;
  }
  if (nonCash == 0) {
    amounts.Add(AppConfig::ASSETS_COIN, 1);
    return amounts;
  }
  for (const auto& sub : strategy.subs) {
    if (sub.sub_prob > 0 && sub.currency_code != AppConfig::ASSETS_MONEY) {
      amounts.Add(sub.currency_code, sub.sub_amount * sub.sub_prob / double(nonCash));
    }
  }
  return amounts;
}

// Extra cards draw uniformly among the cards that are free of cash after their first roll, and
// roll the chosen card's hit again each time (a hit stays a hit), so the k-th extra card's hit
// chance on card q is 1 - (1 - p)^2 (1 - p/Q)^k. With a small table that mixes cash and other
// prizes, a card's qualification is itself random; it is then weighted by its chance.
DayPlan ExactScratch(const ScratchStrategy& strategy) {
  DayPlan plan;
  const SmallDraw small = SmallPrizeExpectation(strategy);
  const int32_t b = strategy.motivatedConfig.beginTimes;
  const int32_t r = strategy.motivatedConfig.motivatedRate;
  struct Candidate {
    double weight;  // chance to qualify
    double hit;     // hit chance of one roll
    Amounts big;    // the big prize, when hit
    Amounts small;  // the small prize, given it qualified
  };
  std::vector<Candidate> candidates;
  const Amounts qualifyingSmall = QualifyingSmallPrize(strategy);
  for (size_t p = 0; p < strategy.cards.size(); ++p) {
    const ScratchCardStrategy& card = strategy.cards[p];
    const int32_t n = static_cast<int32_t>(p) + 1;
    const bool locked = n == b || (n > b && (r == 0 || (n - b) % r == 0));
    (locked ? plan.video : plan.free) += 1;
    const double hit = std::clamp(card.card_prob, 0, 100) / 100.0;
    Amounts big;
    big.Add(card.currency_code, card.card_amount);
    plan.rewards.Add(big, hit);
    Amounts ownSmall;
    if (card.sub_amount != 0) {
      ownSmall.Add(card.sub_currency_code, card.sub_amount);
      plan.rewards.Add(ownSmall);
    } else {
      plan.rewards.Add(small.expected);
    }
    if (card.currency_code == AppConfig::ASSETS_MONEY) continue;
    if (card.sub_amount != 0) {
      if (card.sub_currency_code != AppConfig::ASSETS_MONEY) candidates.push_back({1, hit, big, ownSmall});
    } else if (small.nonCashChance > 0) {
      candidates.push_back({small.nonCashChance, hit, big, qualifyingSmall});
    }
  }
  const int32_t extras = std::max(strategy.extra_num, 0);
  plan.video += extras;
  double qualifying = 0;
  for (const Candidate& c : candidates) qualifying += c.weight;
  for (int32_t k = 0; k < extras; ++k) {
    if (qualifying <= 0) {
      plan.rewards.Add(AppConfig::ASSETS_COIN, 1);
      continue;
    }
    for (const Candidate& c : candidates) {
      const double share = c.weight / qualifying;
      const double hit = 1 - (1 - c.hit) * (1 - c.hit) * std::pow(1 - c.hit / qualifying, k);
      plan.rewards.Add(c.big, share * hit);
      plan.rewards.Add(c.small, share);
    }
  }
  return plan;
}

// ---- the simulated side ----

// The strategy gateway in-process: serves the document to every strategy request and refuses
// everything else (the mirror uploads of the roll-over, whose replies are ignored anyway).
class SimHttpClient final : public HttpClient {
 public:
  explicit SimHttpClient(std::string gatewayReply) : reply_(std::move(gatewayReply)) {}

  RequestId Send(HttpRequest request, Callback callback) override {
    HttpResponse response;
    if (request.url.find(server_paths::STRATEGY) != std::string::npos) {
      response.ok = true;
      response.status = 200;
      response.body = reply_;
    } else {
      response.error = "offline";
    }
    pending_.push_back({++next_, std::move(response), std::move(callback)});
    return next_;
  }
  void Cancel(RequestId id) override {
    std::erase_if(pending_, [id](const Pending& p) { return p.id == id; });
  }
  void Poll() override {
    std::deque<Pending> ready;
    ready.swap(pending_);
    for (Pending& p : ready) {
      if (p.callback) p.callback(std::move(p.response));
    }
  }
  size_t InFlight() const override { return pending_.size(); }

 private:
  struct Pending {
    RequestId id;
    HttpResponse response;
    Callback callback;
  };
  std::string reply_;
  std::deque<Pending> pending_;
  RequestId next_ = 0;
};

std::string GatewayReply(const std::vector<StrategyItem>& document) {
  StrategyListData list;
  list.items = document;
  BaseStrategy reply;
  reply.code = 0;
  BaseDataStrategy data;
  data.data = ToJsonText(list);
  reply.data = std::move(data);
  return ToJsonText(reply);
}

enum class Game { Scratch, Slot, Wheel, Box };

struct PlayerLog {
  std::vector<std::string> errors;
  int64_t errorCount = 0;
};

// One player's runtime: a manual clock at the start of the first day, settings in memory, the
// in-process gateway, and the economy started as the app starts it.
class PlayerRuntime {
 public:
  PlayerRuntime(const std::string& gatewayReply, uint64_t seed, PlayerLog& log) {
    clock_ = &runtime_.Install<Clock>(std::make_unique<ManualClock>(FIRST_DAY_SECONDS * 1000, 0));
    runtime_.Install<Settings>(std::make_unique<MemorySettings>());
    Random& random = runtime_.Install<Random>(std::make_unique<Random>(seed));
    Log& sink = runtime_.Get<Log>();
    sink.SetEchoErrors(false);
    logConnection_ = sink.onMessage.Connect([&log](LogLevel level, const std::string& text) {
      if (level != LogLevel::Error) return;
      if (log.errors.size() < 3) log.errors.push_back(text);
      ++log.errorCount;
    });
    // Throwaway keys: nothing leaves the process.
    Configuration& config = runtime_.Get<Configuration>();
    config.Set("aes_key", random.Uuid().substr(0, 16));
    config.Set("aes_iv", random.Uuid().substr(0, 16));
    http_ = &runtime_.Install<HttpClient>(std::make_unique<SimHttpClient>(gatewayReply));
    poll_ = runtime_.OnFrame(FrameStage::Http, [this] { http_->Poll(); });
    runtime_.Frame();

    const std::string today = DateTime::FromSeconds(FIRST_DAY_SECONDS).ToString();
    runtime_.Get<AppConfig>().ApplyLoginTime(today, today);
    StartEconomy(runtime_);
    runtime_.Get<RemoteArchiveManager>().SetArchiveStr("");
  }

  Runtime& runtime() { return runtime_; }
  ManualClock& clock() { return *clock_; }

  // Runs frames until `done` holds (the in-process gateway answers in the next frame).
  bool Pump(const std::function<bool()>& done) {
    for (int frame = 0; frame < 20 && !done(); ++frame) runtime_.Frame();
    return done();
  }

  bool LoadStrategy() {
    bool finished = false, ok = false;
    StrategyLoader::LoadAtStartup(runtime_, [&](const StrategyLoader::Outcome& outcome) {
      finished = true;
      ok = outcome.success;
    });
    return Pump([&] { return finished; }) && ok;
  }

  // Moves the clock to midnight and rolls the day over through `manager`.
  bool NextDay(GameStrategyBase& manager, int64_t dayIndex) {
    clock_->SetUtcMilliseconds((FIRST_DAY_SECONDS + (dayIndex + 1) * DAY) * 1000);
    if (!manager.IsTomorrow()) return false;
    bool finished = false, ok = false;
    manager.GotoTomorrow([&](bool success) {
      finished = true;
      ok = success;
    });
    return Pump([&] { return finished; }) && ok;
  }

 private:
  Runtime runtime_;
  ManualClock* clock_ = nullptr;
  HttpClient* http_ = nullptr;
  Connection poll_;
  Connection logConnection_;
};

struct SimTotals {
  Accumulator free, video, token, coolDowns, coolDownSeconds, tokensSpent;
  Accumulator coinsPerPlay, tokensPerPlay, cashPerPlay;
  Accumulator coinsPerDay, tokensPerDay, cashPerDay;
};

// One player-day's counts, fed into the totals at the end of the day.
struct SimDay {
  double free = 0, video = 0, token = 0, coolDowns = 0, coolDownSeconds = 0, tokensSpent = 0;
  Amounts rewards;
  bool waiting = false;

  void Play(SimTotals& totals, bool isFree, bool isToken, const Amounts& reward) {
    (isToken ? token : isFree ? free : video) += 1;
    waiting = false;
    rewards.Add(reward);
    totals.coinsPerPlay.Add(reward.coins);
    totals.tokensPerPlay.Add(reward.tokens);
    totals.cashPerPlay.Add(reward.cash);
  }
  // Waits out `countdown` on `clock` if it ends before midnight; false when the day is over.
  bool Wait(ManualClock& clock, int32_t countdown, int32_t secondsToDayEnd) {
    if (countdown >= secondsToDayEnd) return false;
    if (!waiting) ++coolDowns;
    waiting = true;
    coolDownSeconds += countdown;
    clock.Advance(countdown);
    return true;
  }
  void Finish(SimTotals& totals) const {
    totals.free.Add(free);
    totals.video.Add(video);
    totals.token.Add(token);
    totals.coolDowns.Add(coolDowns);
    totals.coolDownSeconds.Add(coolDownSeconds);
    totals.tokensSpent.Add(tokensSpent);
    totals.coinsPerDay.Add(rewards.coins);
    totals.tokensPerDay.Add(rewards.tokens);
    totals.cashPerDay.Add(rewards.cash);
  }
};

void PlayScratchDay(PlayerRuntime& player, ScratchManager& manager, int32_t playSeconds, SimTotals& totals,
                    SimDay& day) {
  while (manager.currentCard) {
    const ScratchCardStrategy card = *manager.currentCard;
    if (card.isLock) manager.Unlock();
    Amounts reward;
    if (card.hit) reward.Add(card.currency_code, card.card_amount);
    reward.Add(card.sub_currency_code, card.sub_amount);
    day.Play(totals, !card.isLock, false, reward);
    manager.Play(true);
    manager.GotoNext();
    player.clock().Advance(playSeconds);
  }
}

void PlaySlotDay(PlayerRuntime& player, SlotManager& manager, int32_t playSeconds, SimTotals& totals, SimDay& day) {
  if (manager.strategy.slots.empty()) return;
  auto spin = [&](int32_t type, bool isFree) {
    const SlotModel model = manager.Play(type);
    Amounts reward;
    if (model.reward.hit == 1) reward.Add(model.reward.currencyCode, model.reward.amount);
    day.Play(totals, isFree, type == SlotInfo::TYPE_TOKEN, reward);
    player.clock().Advance(playSeconds);
  };
  while (!manager.IsTomorrow()) {
    const SlotPrograss prograss = manager.GetPrograss();
    const SlotInfo& video = *prograss.Find(SlotInfo::TYPE_VIDEO);
    if (prograss.freeFlag == 1 || video.leftTimes > 0) {
      spin(SlotInfo::TYPE_VIDEO, true);
    } else if (video.countdown == 0) {
      spin(SlotInfo::TYPE_VIDEO, false);
    } else if (!day.Wait(player.clock(), video.countdown, manager.SecondsToDayEnd())) {
      break;
    }
  }
  day.waiting = false;
  while (!manager.IsTomorrow()) {
    const SlotInfo token = *manager.GetPrograss().Find(SlotInfo::TYPE_TOKEN);
    if (token.countdown == 0) {
      day.tokensSpent += token.ticketCost;
      spin(SlotInfo::TYPE_TOKEN, false);
    } else if (!day.Wait(player.clock(), token.countdown, manager.SecondsToDayEnd())) {
      break;
    }
  }
}

void PlayWheelDay(PlayerRuntime& player, TurntableManager& manager, int32_t playSeconds, SimTotals& totals,
                  SimDay& day) {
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
    day.Play(totals, progress.leftTimes > 0, false, reward);
    player.clock().Advance(playSeconds);
  }
}

void PlayBoxDay(PlayerRuntime& player, BoxManager& manager, int32_t playSeconds, SimTotals& totals, SimDay& day) {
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
    day.Play(totals, progress.boxes > 0, false, reward);
    player.clock().Advance(playSeconds);
  }
}

// The manager of `game` as the gateway last built it.
std::shared_ptr<GameStrategyBase> ManagerOf(Runtime& runtime, Game game) {
  GameStrategyManagers& managers = runtime.Get<GameStrategyManagers>();
  switch (game) {
    case Game::Scratch:
      return managers.scratchManager;
    case Game::Slot:
      return managers.slotManager;
    case Game::Wheel:
      return managers.turntableManager;
    case Game::Box:
      return managers.boxManager;
  }
  return nullptr;
}

Result<SimTotals> Simulate(Game game, const std::string& gatewayReply, const StrategySimulator::Options& options,
                           PlayerLog& log) {
  SimTotals totals;
  for (int32_t p = 0; p < options.players; ++p) {
    const uint64_t seed = options.seed * 0x9E3779B97F4A7C15ull + static_cast<uint64_t>(p) * 4 +
                          static_cast<uint64_t>(game) + 1;
    PlayerRuntime player(gatewayReply, seed, log);
    if (!player.LoadStrategy()) return MakeError("the strategy document was not accepted at start-up");
    for (int32_t d = 0; d < options.days; ++d) {
      std::shared_ptr<GameStrategyBase> manager = ManagerOf(player.runtime(), game);
      if (!manager) return MakeError("the document yields no manager for this game");
      SimDay day;
      switch (game) {
        case Game::Scratch:
          PlayScratchDay(player, static_cast<ScratchManager&>(*manager), options.playSeconds, totals, day);
          break;
        case Game::Slot:
          PlaySlotDay(player, static_cast<SlotManager&>(*manager), options.playSeconds, totals, day);
          break;
        case Game::Wheel:
          PlayWheelDay(player, static_cast<TurntableManager&>(*manager), options.playSeconds, totals, day);
          break;
        case Game::Box:
          PlayBoxDay(player, static_cast<BoxManager&>(*manager), options.playSeconds, totals, day);
          break;
      }
      day.Finish(totals);
      if (d + 1 < options.days && !player.NextDay(*manager, d)) return MakeError("the day roll-over failed");
    }
  }
  return totals;
}

StrategySimulator::Figure Both(const char* name, double exact, const Accumulator& simulated) {
  return StrategySimulator::Figure{name, exact, simulated.Mean(), simulated.StandardError()};
}

std::vector<StrategySimulator::Figure> Figures(const DayPlan& plan, const SimTotals& sim, bool tokens) {
  using S = StrategySimulator;
  const double plays = plan.Plays();
  auto perPlay = [plays](double perDay) { return plays > 0 ? perDay / plays : 0.0; };
  std::vector<S::Figure> figures = {
      Both(S::FREE_PLAYS, plan.free, sim.free),
      Both(S::VIDEO_PLAYS, plan.video, sim.video),
      Both(S::TOKEN_PLAYS, plan.token, sim.token),
      Both(S::COOL_DOWNS, plan.coolDowns, sim.coolDowns),
      Both(S::COOL_DOWN_SECONDS, plan.coolDownSeconds, sim.coolDownSeconds),
  };
  if (tokens) figures.push_back(Both(S::TOKENS_SPENT, plan.tokensSpent, sim.tokensSpent));
  figures.push_back(Both(S::COINS_PER_PLAY, perPlay(plan.rewards.coins), sim.coinsPerPlay));
  figures.push_back(Both(S::TOKENS_PER_PLAY, perPlay(plan.rewards.tokens), sim.tokensPerPlay));
  figures.push_back(Both(S::CASH_PER_PLAY, perPlay(plan.rewards.cash), sim.cashPerPlay));
  figures.push_back(Both(S::COINS_PER_DAY, plan.rewards.coins, sim.coinsPerDay));
  figures.push_back(Both(S::TOKENS_PER_DAY, plan.rewards.tokens, sim.tokensPerDay));
  figures.push_back(Both(S::CASH_PER_DAY, plan.rewards.cash, sim.cashPerDay));
  return figures;
}

// The strategies the gateway takes from `document`, with its fallbacks and versions.
struct Strategies {
  std::optional<ScratchStrategy> scratch;
  std::optional<SlotStrategy> slot;
  std::optional<TurntableStrategy> wheel;
  std::optional<BoxStrategy> box;
};

Strategies Apply(const std::vector<StrategyItem>& document, uint64_t seed) {
  Runtime runtime;
  runtime.Install<Clock>(std::make_unique<ManualClock>(FIRST_DAY_SECONDS * 1000, 0));
  runtime.Install<Settings>(std::make_unique<MemorySettings>());
  runtime.Install<Random>(std::make_unique<Random>(seed));
  runtime.Get<Log>().SetEchoErrors(false);
  ConfigNetworkManager& gateway = runtime.Get<ConfigNetworkManager>();
  gateway.HandleData(document);
  return Strategies{gateway.scratchStrategy, gateway.slotStrategy, gateway.turntableStrategy, gateway.boxStrategy};
}

}  // namespace

const StrategySimulator::Figure* StrategySimulator::GameReport::Find(std::string_view name) const {
  for (const Figure& figure : figures) {
    if (figure.name == name) return &figure;
  }
  return nullptr;
}

Result<std::vector<StrategyItem>> StrategySimulator::ReadDocument(std::string_view text) {
  std::optional<Json> json = ParseJson(text);
  if (!json) return MakeError("not JSON");
  if (json->is_array()) {
    std::vector<StrategyItem> items;
    if (Result<void> read = FromJson(*json, items); !read) return Error{read.ErrorText()};
    return items;
  }
  if (!json->is_object()) return MakeError("neither a list of strategy items nor an object");
  if (json->contains("items")) {
    StrategyListData list;
    if (Result<void> read = FromJson(*json, list); !read) return Error{read.ErrorText()};
    return std::move(list.items);
  }
  BaseStrategy reply;
  if (Result<void> read = FromJson(*json, reply); !read) return Error{read.ErrorText()};
  if (reply.code != 0) return MakeError("the gateway's reply is a failure: " + std::to_string(reply.code) + reply.msg);
  if (!reply.data) return MakeError("the gateway's reply carries no document");
  Result<StrategyListData> list = ParseRecord<StrategyListData>(reply.data->data);
  if (!list) return Error{"data.data: " + list.ErrorText()};
  return std::move(list->items);
}

std::vector<StrategyItem> StrategySimulator::BuiltInDocument() {
  std::vector<StrategyItem> items;
  for (const char* code : {ConfigNetworkManager::STRATEGY_SCRATCH, ConfigNetworkManager::STRATEGY_SLOT,
                           ConfigNetworkManager::STRATEGY_TURNTABLE, ConfigNetworkManager::STRATEGY_BOX}) {
    StrategyItem item;
    item.business_code = code;
    items.push_back(std::move(item));
  }
  return items;
}

Result<std::vector<StrategySimulator::GameReport>> StrategySimulator::Run(const std::vector<StrategyItem>& document,
                                                                          const Options& options) {
  if (options.days < 1 || options.players < 1) return MakeError("days and players must be at least 1");
  if (options.playSeconds < 1) return MakeError("a play takes at least one second");
  const Strategies strategies = Apply(document, options.seed);
  const std::string reply = GatewayReply(document);
  std::vector<GameReport> reports;
  auto add = [&](Game game, const char* name, const std::string& version, const DayPlan& plan,
                 bool tokens) -> Result<void> {
    PlayerLog log;
    Result<SimTotals> sim = Simulate(game, reply, options, log);
    if (!sim) return Error{std::string(name) + ": " + sim.ErrorText()};
    if (log.errorCount > 0) {
      return Error{std::string(name) + ": " + std::to_string(log.errorCount) + " error lines, the first: " +
                   log.errors.front()};
    }
    reports.push_back(GameReport{name, version, Figures(plan, *sim, tokens)});
    return {};
  };
  const int64_t play = options.playSeconds;
  if (strategies.scratch) {
    if (auto r = add(Game::Scratch, "Scratch cards", strategies.scratch->motivatedConfig.version,
                     ExactScratch(*strategies.scratch), false);
        !r) {
      return Error{r.ErrorText()};
    }
  }
  if (strategies.slot) {
    if (auto r = add(Game::Slot, "Slot machine", strategies.slot->motivatedConfig.version,
                     ExactSlot(*strategies.slot, play), true);
        !r) {
      return Error{r.ErrorText()};
    }
  }
  if (strategies.wheel) {
    if (auto r = add(Game::Wheel, "Prize wheel", strategies.wheel->motivatedConfig.version,
                     ExactWheel(*strategies.wheel, play), false);
        !r) {
      return Error{r.ErrorText()};
    }
  }
  if (strategies.box) {
    if (auto r = add(Game::Box, "Treasure box", strategies.box->motivatedConfig.version,
                     ExactBox(*strategies.box, play), false);
        !r) {
      return Error{r.ErrorText()};
    }
  }
  return reports;
}

std::string StrategySimulator::Format(const std::vector<GameReport>& reports, const Options& options) {
  std::string out;
  char line[256];
  std::snprintf(line, sizeof line, "%d player(s) x %d day(s), %d s per play, seed %llu\n", options.players,
                options.days, options.playSeconds, static_cast<unsigned long long>(options.seed));
  out += line;
  for (const GameReport& report : reports) {
    std::snprintf(line, sizeof line, "\n%s (strategy version %s)\n", report.game.c_str(),
                  report.version.empty() ? "-" : report.version.c_str());
    out += line;
    std::snprintf(line, sizeof line, "  %-20s %16s %16s %12s\n", "", "exact", "simulated", "std. error");
    out += line;
    for (const Figure& f : report.figures) {
      // Cash comes in cents and below: two more decimals.
      const int decimals = f.name.starts_with("cash") ? 6 : 4;
      std::snprintf(line, sizeof line, "  %-20s %16.*f %16.*f %12.*f\n", f.name.c_str(), decimals, f.exact, decimals,
                    f.simulated, decimals, f.error);
      out += line;
    }
  }
  return out;
}

}  // namespace glorvin
