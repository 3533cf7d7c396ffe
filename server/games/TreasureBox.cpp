/*
 * Runs a visitor's reward box with its countdown and daily limit. The constructor loads the row,
 * or sets the first countdown, and restarts the count on a new day. Finished draws and pays a
 * prize, sets the next opening time and saves before State builds the reply; Doubled pays the kept
 * award again.
 */
#include "server/games/TreasureBox.h"

#include <algorithm>

namespace glorvin::server {
namespace {

// The box's own data in the reply, passed through by the client as a text.
struct BoxStatus {
  int32_t opened = 0;
  int32_t dailyMax = 0;
  GLORVIN_RECORD(BoxStatus, GV_FIELD(opened), GV_FIELD(dailyMax))
};

}  // namespace

TreasureBox::TreasureBox(GameRules& rules) : rules_(rules) {
  const int64_t today = rules_.today();
  Statement row =
      rules_.db().Prepare("SELECT day, opened, next_open_ms, last_award, last_doubled FROM boxes WHERE visitor_id = ?");
  row.Bind(rules_.visitor().id);
  if (row.Next()) {
    day_ = row.Int(0);
    opened_ = static_cast<int32_t>(row.Int(1));
    nextOpenMs_ = row.Int(2);
    if (!row.IsNull(3)) {
      Result<GameServerAward> award = ParseRecord<GameServerAward>(row.Text(3));
      // A stored award that cannot be parsed leaves lastAward_ empty, so Doubled refuses.
      if (award) lastAward_ = std::move(*award);
    }
    lastDoubled_ = row.Int(4) != 0;
  } else {
    day_ = today;
    nextOpenMs_ = rules_.visitor().createdMs + int64_t{rules_.plan().box.firstCountdown} * 1000;
  }
  if (day_ != today) {
    day_ = today;
    // nextOpenMs_ and the last award stay, so a countdown runs on into the new day and the last
    // reward can still be doubled.
    opened_ = 0;
  }
}

void TreasureBox::Save() {
  Statement save = rules_.db().Prepare(
      "INSERT INTO boxes(visitor_id, day, opened, next_open_ms, last_award, last_doubled) VALUES (?, ?, ?, ?, ?, ?) "
      "ON CONFLICT(visitor_id) DO UPDATE SET day = excluded.day, opened = excluded.opened, "
      "next_open_ms = excluded.next_open_ms, last_award = excluded.last_award, last_doubled = excluded.last_doubled");
  save.Bind(rules_.visitor().id).Bind(day_).Bind(opened_).Bind(nextOpenMs_);
  if (lastAward_) {
    save.Bind(ToJsonText(*lastAward_));
  } else {
    save.BindNull();
  }
  save.Bind(lastDoubled_ ? 1 : 0).Run();
}

GameServerData TreasureBox::State() const {
  const PlanBox& plan = rules_.plan().box;
  GameServerData data = rules_.NewData();
  data.countdown = SecondsUntil(rules_.now(), nextOpenMs_);
  data.totalLevel = plan.dailyMax;
  data.currentLevel = opened_;
  // This concerns the next opening: with videoEvery 3 and two boxes opened, the third needs a
  // video.
  data.ads->actual.video = plan.videoEvery > 0 && (opened_ + 1) % plan.videoEvery == 0;
  data.extensions.emplace().GameOpenbox = ToJsonText(BoxStatus{opened_, plan.dailyMax});
  return data;
}

Outcome TreasureBox::Start() { return rules_.Reply(State()); }

Outcome TreasureBox::Finished() {
  const PlanBox& plan = rules_.plan().box;
  const int64_t now = rules_.now();
  if (now < nextOpenMs_ || opened_ >= plan.dailyMax) {
    return Outcome::Fail(reply_code::NOT_READY, "the box is not ready yet");
  }
  std::vector<int32_t> weights;
  for (const PlanPrize& reward : plan.rewards) weights.push_back(reward.weight);
  const PlanPrize& prize = plan.rewards[rules_.context().random.ByWeight(weights)];
  // Counted before the id is built, so the first box of day 200 is "box-200-1".
  ++opened_;
  GameServerAward award = rules_.Award(prize, "box-" + std::to_string(day_) + "-" + std::to_string(opened_));
  if (std::optional<Outcome> refused = rules_.Pay(award, "box")) return *refused;
  // The wait follows the opening's number, and the last countdown serves for the rest: with three
  // countdowns, the first opening takes index 0 and the fifth takes min(4, 2) = 2.
  const size_t wait = std::min(static_cast<size_t>(opened_ - 1), plan.countdowns.size() - 1);
  nextOpenMs_ =
      opened_ >= plan.dailyMax ? rules_.context().clock.NextDayMs(now) : now + int64_t{plan.countdowns[wait]} * 1000;
  // A copy is kept here because award itself is moved into the reply below.
  lastAward_ = award;
  lastDoubled_ = false;
  Save();
  GameServerData data = State();
  data.awards.push_back(std::move(award));
  data.doubled = plan.doubled;
  // Unlike the video flag in State, this counts the opening just made.
  data.ads->actual.interstitial = plan.interstitialEvery > 0 && opened_ % plan.interstitialEvery == 0;
  data.ads->actual.natives = rules_.plan().nativeOnReward;
  return rules_.Reply(std::move(data));
}

Outcome TreasureBox::Doubled() {
  if (!lastAward_ || lastDoubled_ || !rules_.plan().box.doubled) {
    return Outcome::Fail(reply_code::NOT_DOUBLABLE, "no box reward to double");
  }
  // The award was saved with the opening, so the same prize is paid again without a new draw.
  if (std::optional<Outcome> refused = rules_.Pay(*lastAward_, "box-double")) return *refused;
  lastDoubled_ = true;
  Save();
  GameServerData data = State();
  data.awards.push_back(*lastAward_);
  return rules_.Reply(std::move(data));
}

}  // namespace glorvin::server
