/*
 * Deals, stores and plays a visitor's deck of scratch cards. Construction loads the saved deck or
 * deals a new one, so Start, Finished and Doubled work on a current deck. Finished pays the card
 * at played_, moves on and saves, and State then describes the card after it. The prizes are drawn
 * when the deck is dealt, not when a card is played, so what State shows is what Finished pays.
 */
#include "server/games/ScratchDeck.h"

#include <algorithm>

namespace glorvin::server {
namespace {

bool Contains(const std::vector<int32_t>& positions, int32_t position) {
  return std::find(positions.begin(), positions.end(), position) != positions.end();
}

std::vector<int32_t> Weights(const std::vector<PlanPrize>& prizes) {
  std::vector<int32_t> weights;
  for (const PlanPrize& prize : prizes) weights.push_back(prize.weight);
  return weights;
}

}  // namespace

ScratchDeck::ScratchDeck(GameRules& rules) : rules_(rules) {
  const int64_t now = rules_.now();
  const int64_t today = rules_.today();
  bool loaded = false;
  {
    // The inner block ends this query before Deal may write the same row.
    Statement row = rules_.db().Prepare(
        "SELECT day, round, cards, played, emptied_ms, last_card, last_doubled FROM scratch_decks WHERE visitor_id = "
        "?");
    row.Bind(rules_.visitor().id);
    if (row.Next()) {
      Result<std::vector<Card>> cards = ParseRecord<std::vector<Card>>(row.Text(2));
      // A saved deck shorter than the plan's regular count could not be indexed up to it, so 10
      // saved cards under a plan that now has 12 are dropped and dealt again from round 1.
      if (cards && static_cast<int32_t>(cards->size()) >= RegularCards()) {
        loaded = true;
        day_ = row.Int(0);
        round_ = static_cast<int32_t>(row.Int(1));
        cards_ = std::move(*cards);
        played_ = static_cast<int32_t>(row.Int(3));
        if (!row.IsNull(4)) emptiedMs_ = row.Int(4);
        lastCard_ = static_cast<int32_t>(row.Int(5));
        lastDoubled_ = row.Int(6) != 0;
      }
    }
  }
  const int32_t refill = rules_.plan().scratch.refillSeconds;
  // A new day wins over the refill time and starts again at round 1. Otherwise, with a refill of
  // 600 seconds, a deck emptied at 1,000,000 ms is followed by the next round from 1,600,000 ms.
  if (!loaded || day_ != today) {
    Deal(1);
  } else if (Empty() && refill > 0 && emptiedMs_ && now >= *emptiedMs_ + int64_t{refill} * 1000) {
    Deal(round_ + 1);
  }
}

void ScratchDeck::Deal(int32_t round) {
  const PlanScratch& plan = rules_.plan().scratch;
  ServerRandom& random = rules_.context().random;
  day_ = rules_.today();
  round_ = round;
  cards_.clear();
  played_ = 0;
  emptiedMs_.reset();
  // Without a last card Doubled refuses, so a card of the old deck cannot be doubled after a new
  // deal.
  lastCard_ = -1;
  lastDoubled_ = false;
  const std::vector<int32_t> bigWeights = Weights(plan.bigPrizes);
  const std::vector<int32_t> smallWeights = Weights(plan.smallPrizes);
  for (int32_t position = 1; position <= plan.cards + plan.extraCards; ++position) {
    const bool extra = position > plan.cards;
    const std::string id = "card-" + std::to_string(round) + "-" + std::to_string(position);
    Card card;
    card.award = rules_.Award(plan.bigPrizes[random.ByWeight(bigWeights)], id);
    card.awardExt = rules_.Award(plan.smallPrizes[random.ByWeight(smallWeights)], id + "-small");
    // A listed regular position hits without a draw; the other cards, extra ones among them,
    // depend on hitPercent alone.
    card.award.hit = (!extra && Contains(plan.hitCards, position)) || random.Below(100) < plan.hitPercent;
    card.locked = !extra && Contains(plan.lockedCards, position);
    cards_.push_back(std::move(card));
  }
  Save();
}

void ScratchDeck::Save() {
  rules_.db()
      .Prepare(
          "INSERT INTO scratch_decks(visitor_id, day, round, cards, played, emptied_ms, last_card, last_doubled) "
          "VALUES (?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT(visitor_id) DO UPDATE SET day = excluded.day, "
          "round = excluded.round, cards = excluded.cards, played = excluded.played, "
          "emptied_ms = excluded.emptied_ms, last_card = excluded.last_card, last_doubled = excluded.last_doubled")
      .Bind(rules_.visitor().id)
      .Bind(day_)
      .Bind(round_)
      .Bind(ToJsonText(cards_))
      .Bind(played_)
      .Bind(emptiedMs_)
      .Bind(lastCard_)
      .Bind(lastDoubled_ ? 1 : 0)
      .Run();
}

GameServerData ScratchDeck::State() const {
  GameServerData data = rules_.NewData();
  data.totalLevel = RegularCards();
  const auto available = static_cast<int32_t>(cards_.size());
  if (!Empty()) {
    data.currentLevel = played_ + 1;
    // played_ is a valid index here: it is below the regular count, and the constructor keeps no
    // deck shorter than that.
    data.ads->actual.video = cards_[played_].locked;
  } else {
    data.currentLevel = RegularCards();
    const int32_t refill = rules_.plan().scratch.refillSeconds;
    const int64_t now = rules_.now();
    const int64_t until =
        refill > 0 && emptiedMs_ ? *emptiedMs_ + int64_t{refill} * 1000 : rules_.context().clock.NextDayMs(now);
    data.countdown = std::max(1, SecondsUntil(now, until));
  }
  // With 10 regular and 2 extra cards, plays 11 and 12 still get a card here while the countdown
  // runs.
  if (played_ < available) {
    GameServerLuckyScratch scratch;
    scratch.award = cards_[played_].award;
    scratch.awardExt = cards_[played_].awardExt;
    data.extensions.emplace().GameLuckyScratch = std::move(scratch);
  }
  return data;
}

Outcome ScratchDeck::Start() { return rules_.Reply(State()); }

Outcome ScratchDeck::Finished() {
  if (played_ >= static_cast<int32_t>(cards_.size())) {
    return Outcome::Fail(reply_code::NOT_READY, "no card left; new cards come with the countdown");
  }
  const Card& card = cards_[played_];
  const GameServerAward won = card.Won();
  // Nothing has changed yet, so a refused payment leaves the same card to be played.
  if (std::optional<Outcome> refused = rules_.Pay(won, "scratch")) return *refused;
  lastCard_ = played_;
  lastDoubled_ = false;
  ++played_;
  // Equality, not "at least", keeps the extra cards from moving the start of the refill time.
  if (played_ == RegularCards()) emptiedMs_ = rules_.now();
  Save();
  GameServerData data = State();
  data.awards.push_back(won);
  data.doubled = rules_.plan().scratch.doubled;
  const int32_t every = rules_.plan().scratch.interstitialEvery;
  // With a setting of 3, cards 3, 6 and 9 bring an interstitial; 0 turns it off before the
  // division.
  data.ads->actual.interstitial = every > 0 && played_ % every == 0;
  data.ads->actual.natives = rules_.plan().nativeOnReward;
  return rules_.Reply(std::move(data));
}

Outcome ScratchDeck::Doubled() {
  if (lastCard_ < 0 || lastDoubled_ || !rules_.plan().scratch.doubled) {
    return Outcome::Fail(reply_code::NOT_DOUBLABLE, "no card reward to double");
  }
  const GameServerAward won = cards_[lastCard_].Won();
  if (std::optional<Outcome> refused = rules_.Pay(won, "scratch-double")) return *refused;
  lastDoubled_ = true;
  Save();
  GameServerData data = State();
  data.awards.push_back(won);
  return rules_.Reply(std::move(data));
}

}  // namespace glorvin::server
