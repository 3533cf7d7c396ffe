/*
 * Keeps a visitor's sign-in calendar in one database row. The constructor loads it and settles the
 * position for today, and the other methods rely on that. Finished moves claimed_ on, pays that
 * day's award and saves; Doubled pays the same day's award again.
 */
#include "server/games/SigninCalendar.h"

namespace glorvin::server {

SigninCalendar::SigninCalendar(GameRules& rules) : rules_(rules) {
  Statement row = rules_.db().Prepare("SELECT claimed, last_day, doubled_day FROM signin WHERE visitor_id = ?");
  row.Bind(rules_.visitor().id);
  if (row.Next()) {
    claimed_ = static_cast<int32_t>(row.Int(0));
    lastDay_ = row.Int(1);
    doubledDay_ = row.Int(2);
  }
  const int64_t today = rules_.today();
  signedToday_ = lastDay_ == today;
  const PlanSignin& plan = rules_.plan().signin;
  const auto days = static_cast<int32_t>(plan.days.size());
  if (signedToday_) {
    // A plan with fewer days than before still has today's day in it.
    if (claimed_ > days) claimed_ = days;
  } else {
    // With seven days all claimed by yesterday, claimed_ goes from 7 to 0 and State offers day 1.
    // The row keeps 7 until Finished saves; Start writes nothing.
    if (claimed_ >= days) claimed_ = 0;
    // If today is day 100, a last claim on day 99 keeps the run, and one on day 98 ends it.
    if (plan.resetOnMiss && lastDay_ < today - 1) claimed_ = 0;
  }
}

GameServerAward SigninCalendar::DayAward(int32_t position) const {
  // Positions count from 1 and the plan's list from 0, so position must lie between 1 and the
  // number of days.
  GameServerAward award = rules_.Award(rules_.plan().signin.days[position - 1], "signin-" + std::to_string(position));
  award.day = position;
  return award;
}

GameServerSingin SigninCalendar::State() const {
  GameServerSingin state;
  const auto days = static_cast<int32_t>(rules_.plan().signin.days.size());
  for (int32_t position = 1; position <= days; ++position) state.awards.push_back(DayAward(position));
  // With three days claimed this is 3 once today is signed, and 4 before.
  state.currentDay = signedToday_ ? claimed_ : claimed_ + 1;
  state.signToday = signedToday_;
  return state;
}

void SigninCalendar::Save() {
  rules_.db()
      .Prepare(
          "INSERT INTO signin(visitor_id, claimed, last_day, doubled_day) VALUES (?, ?, ?, ?) "
          "ON CONFLICT(visitor_id) DO UPDATE SET claimed = excluded.claimed, last_day = excluded.last_day, "
          "doubled_day = excluded.doubled_day")
      .Bind(rules_.visitor().id)
      .Bind(claimed_)
      .Bind(lastDay_)
      .Bind(doubledDay_)
      .Run();
}

Outcome SigninCalendar::Start() {
  GameServerData data = rules_.NewData();
  data.totalLevel = static_cast<int32_t>(rules_.plan().signin.days.size());
  data.currentLevel = State().currentDay;
  data.extensions.emplace().GameSignin = State();
  return rules_.Reply(std::move(data));
}

Outcome SigninCalendar::Finished() {
  if (signedToday_) return Outcome::Fail(reply_code::ALREADY_TAKEN, "already signed in today");
  ++claimed_;
  lastDay_ = rules_.today();
  signedToday_ = true;
  // claimed_ already counts today, so it is the position to pay. A refusal returns before Save and
  // leaves the row unwritten.
  const GameServerAward award = DayAward(claimed_);
  if (std::optional<Outcome> refused = rules_.Pay(award, "signin")) return *refused;
  Save();
  GameServerData data = rules_.NewData();
  data.awards.push_back(award);
  data.doubled = rules_.plan().signin.doubled;
  data.ads->actual.natives = rules_.plan().nativeOnReward;
  data.totalLevel = static_cast<int32_t>(rules_.plan().signin.days.size());
  data.currentLevel = claimed_;
  data.extensions.emplace().GameSignin = State();
  return rules_.Reply(std::move(data));
}

Outcome SigninCalendar::Doubled() {
  // Once signed today, lastDay_ is today, so an equal doubledDay_ means that this claim has been
  // doubled.
  if (!signedToday_ || doubledDay_ == lastDay_ || !rules_.plan().signin.doubled) {
    return Outcome::Fail(reply_code::NOT_DOUBLABLE, "no sign-in award to double today");
  }
  doubledDay_ = lastDay_;
  const GameServerAward award = DayAward(claimed_);
  if (std::optional<Outcome> refused = rules_.Pay(award, "signin-double")) return *refused;
  Save();
  GameServerData data = rules_.NewData();
  data.awards.push_back(award);
  data.extensions.emplace().GameSignin = State();
  return rules_.Reply(std::move(data));
}

}  // namespace glorvin::server
