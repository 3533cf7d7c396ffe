#pragma once
// "GameLuckyScratch": a deck dealt per visitor and server day. Each card has a big prize (won
// when `hit`) and a small one, and may be locked behind a reward video. A reward reply already
// describes the next card, which the client shows after the reward. After the last card the
// deck is empty for the plan's refill time (or until the next day), with a `countdown`; the
// plan's extra cards may still be played then, and afterwards a new deck is dealt. The card
// just played may be doubled once.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/games/GameRules.h"

namespace glorvin::server {

class ScratchDeck {
 public:
  explicit ScratchDeck(GameRules& rules);

  Outcome Start();
  Outcome Finished();
  Outcome Doubled();

  struct Card {
    GameServerAward award;     // the big prize
    GameServerAward awardExt;  // the small prize
    bool locked = false;
    GLORVIN_RECORD(Card, GV_FIELD(award), GV_FIELD(awardExt), GV_FIELD(locked))

    const GameServerAward& Won() const { return award.hit ? award : awardExt; }
  };

 private:
  void Deal(int32_t round);
  void Save();
  int32_t RegularCards() const { return rules_.plan().scratch.cards; }
  bool Empty() const { return played_ >= RegularCards(); }
  // The state of the card to play now, or of the empty deck.
  GameServerData State() const;

  GameRules& rules_;
  int64_t day_ = 0;
  int32_t round_ = 0;
  std::vector<Card> cards_;  // the regular cards, then the extra ones
  int32_t played_ = 0;
  std::optional<int64_t> emptiedMs_;
  int32_t lastCard_ = -1;
  bool lastDoubled_ = false;
};

}  // namespace glorvin::server
