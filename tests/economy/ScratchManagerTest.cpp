// The local scratch deck: locks, rolls, extra cards, the daily refresh and the counts.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "EconomyFixture.h"
#include "TestStrategies.h"
#include "economy/ScratchManager.h"
#include "net/BuiltInStrategies.h"
#include "wire/Json.h"
#include "wire/Record.h"

namespace glorvin::test {
namespace {

// `count` coin cards, told apart by their big prize (1, 2, 3, ...), never hitting.
std::vector<ScratchCardStrategy> Plain(int count) {
  std::vector<ScratchCardStrategy> cards;
  for (int i = 1; i <= count; ++i) cards.push_back(Card("GOLD", static_cast<float>(i), 0, "GOLD", 1));
  return cards;
}

class ScratchDeckTest : public EconomyFixture {
 protected:
  std::unique_ptr<ScratchManager> Deck(ScratchStrategy strategy) {
    auto deck = std::make_unique<ScratchManager>(runtime());
    deck->strategy = std::move(strategy);
    deck->Init();
    return deck;
  }
  std::optional<ScratchCardStrategy> StoredCard(const char* key) {
    const std::string text = settings().GetString(key);
    if (text.empty()) return std::nullopt;
    auto card = ParseRecord<ScratchCardStrategy>(text);
    EXPECT_TRUE(card.Ok());
    return card.Ok() ? std::optional(*card) : std::nullopt;
  }
};

TEST_F(ScratchDeckTest, TheCardsAtTheVideoPositionsAreLocked) {
  struct Row {
    int32_t beginTimes;
    int32_t rate;
    std::set<int32_t> locked;  // 1-based
  };
  const std::vector<Row> rows = {
      {1, 3, {1, 4, 7, 10}},
      {0, 2, {2, 4, 6, 8, 10}},
      {4, 3, {4, 7, 10}},
      {3, 0, {3, 4, 5, 6, 7, 8, 9, 10}},
      {1, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {11, 2, {}},
  };
  for (const Row& row : rows) {
    auto deck = Deck(Scratch(Motivation(row.beginTimes, row.rate, 0, 0, 0), Plain(10), {}));
    std::set<int32_t> locked;
    for (int32_t p = 0; p < 10; ++p) {
      if (deck->GetCard(p).isLock) locked.insert(p + 1);
    }
    EXPECT_EQ(locked, row.locked) << "B=" << row.beginTimes << " R=" << row.rate;
  }
}

TEST_F(ScratchDeckTest, TheFirstStartStampsTheDayAndDealsAtTheMirroredCursor) {
  archive().scratchArchive.index = 2;
  auto deck = Deck(Scratch(Motivation(9, 0, 0, 0, 0), Plain(5), {}));
  EXPECT_EQ(settings().GetString(ScratchManager::ARCHIVE_LAST_REFRESH), deck->GetTimeStamp());
  EXPECT_EQ(deck->index(), 2);
  ASSERT_TRUE(deck->currentCard && deck->nextCard);
  EXPECT_EQ(deck->currentCard->card_amount, 3);
  EXPECT_EQ(deck->nextCard->card_amount, 4);
  EXPECT_EQ(StoredCard(ScratchManager::ARCHIVE_CURRENT_CARD)->card_amount, 3);
  EXPECT_EQ(StoredCard(ScratchManager::ARCHIVE_NEXT_CARD)->card_amount, 4);
}

TEST_F(ScratchDeckTest, TheDayCheckRefreshesOnlyForAStampOfAnotherDay) {
  struct Row {
    const char* name;
    std::string stamp;
    bool refreshed;
    size_t errors;
  };
  const int64_t now = TEST_DAY + 10;
  const std::vector<Row> rows = {
      {"yesterday", std::to_string(now - 86400), true, 0},
      {"earlier today", std::to_string(now - 9), false, 0},
      {"zero never refreshes", "0", false, 0},
      {"unreadable is stamped again", "soon", false, 1},
  };
  for (const Row& row : rows) {
    t.errors.clear();
    t.debugLines.clear();
    settings().SetString(ScratchManager::ARCHIVE_LAST_REFRESH, row.stamp);
    archive().scratchArchive.index = 3;
    auto deck = Deck(Scratch(Motivation(9, 0, 0, 0, 0), Plain(5), {}));
    EXPECT_EQ(deck->index(), row.refreshed ? 0 : 3) << row.name;
    EXPECT_EQ(archive().scratchArchive.index, row.refreshed ? 0 : 3) << row.name;
    EXPECT_EQ(settings().HasKey(ScratchManager::ARCHIVE_LAST_REFRESH), !row.refreshed) << row.name;
    const bool logged = std::find(t.debugLines.begin(), t.debugLines.end(), "刷新卡组") != t.debugLines.end();
    EXPECT_EQ(logged, row.refreshed) << row.name;
    EXPECT_EQ(t.errors.size(), row.errors) << row.name;
    settings().DeleteKey(ScratchManager::ARCHIVE_LAST_REFRESH);
  }
}

TEST_F(ScratchDeckTest, ExtraCardsAreLockedCopiesOfCoinOrTokenCards) {
  std::vector<ScratchCardStrategy> cards = {Card("USD", 5, 0, "GOLD", 1), Card("GOLD", 70, 0, "USD", 0.5f),
                                            Card("GOLD", 80, 100, "LUCKY_SLOT", 3), Card("GOLD", 90, 0, "GOLD", 0)};
  auto deck = Deck(Scratch(Motivation(9, 0, 0, 0, 0), cards, {Sub("GOLD", 7, 1)}, 2));
  std::map<float, int> chosen;
  for (int i = 0; i < 400; ++i) {
    const ScratchCardStrategy extra = deck->GetExtraCard();
    EXPECT_NE(extra.currency_code, "USD");
    EXPECT_NE(extra.sub_currency_code, "USD");
    EXPECT_TRUE(extra.isExtra && extra.isLock);
    ++chosen[extra.card_amount];
  }
  EXPECT_EQ(chosen.size(), 2u) << "only the two cash-free cards";
  EXPECT_GT(chosen[80], 150);
  EXPECT_GT(chosen[90], 150);
  EXPECT_FALSE(deck->strategy.cards[2].isExtra) << "the deck's own card is not changed into an extra card";
  EXPECT_EQ(deck->strategy.cards[3].sub_amount, 7) << "a card without a small prize draws one from the table";
}

TEST_F(ScratchDeckTest, WithoutAnyQualifyingCardAnExtraPlayStillPaysACoin) {
  struct Row {
    const char* name;
    std::vector<ScratchCardStrategy> cards;
    std::vector<ScratchSubStrategy> subs;
  };
  const std::vector<Row> rows = {
      {"every card carries cash", {Card("USD", 5, 0, "GOLD", 1), Card("GOLD", 5, 0, "USD", 1)}, {}},
      {"the small table is all cash", {Card("GOLD", 5, 0, "GOLD", 0)}, {Sub("USD", 0.1f, 3)}},
      {"no cards at all", {}, {}},
  };
  for (const Row& row : rows) {
    auto deck = Deck(Scratch(Motivation(9, 0, 0, 0, 0), row.cards, row.subs, 1));
    const ScratchCardStrategy extra = deck->GetExtraCard();
    EXPECT_EQ(extra.currency_code, "GOLD") << row.name;
    EXPECT_EQ(extra.card_amount, 0) << row.name;
    EXPECT_EQ(extra.sub_currency_code, "GOLD") << row.name;
    EXPECT_EQ(extra.sub_amount, 1) << row.name;
    EXPECT_TRUE(extra.isExtra && extra.isLock) << row.name;
  }
}

TEST_F(ScratchDeckTest, ACardWhoseSmallPrizeIsStillToBeDrawnCanQualify) {
  // Its first roll may draw the cash prize; an extra draw rolls it again until it draws coins.
  auto deck = Deck(
      Scratch(Motivation(9, 0, 0, 0, 0), {Card("GOLD", 5, 0, "USD", 0)}, {Sub("USD", 0, 1), Sub("GOLD", 4, 1)}, 1));
  for (int i = 0; i < 20; ++i) EXPECT_EQ(deck->GetExtraCard().sub_currency_code, "GOLD");
}

TEST_F(ScratchDeckTest, HitsAndSmallPrizesAreRolledAsTheStrategySays) {
  auto deck =
      Deck(Scratch(Motivation(9, 0, 0, 0, 0),
                   {Card("GOLD", 10, 100), Card("GOLD", 10, 0), Card("GOLD", 10, -1), Card("GOLD", 10, 0, "GOLD", 2)},
                   {Sub("GOLD", 3, 0), Sub("LUCKY_SLOT", 5, 1), Sub("GOLD", 9, 0)}));
  for (int round = 0; round < 50; ++round) {
    EXPECT_TRUE(deck->GetCard(0).hit);
    EXPECT_FALSE(deck->GetCard(1).hit);
    EXPECT_FALSE(deck->GetCard(2).hit);
  }
  const ScratchCardStrategy drawn = deck->GetCard(1);
  EXPECT_EQ(drawn.sub_currency_code, "LUCKY_SLOT") << "zero weights are never drawn";
  EXPECT_EQ(drawn.sub_amount, 5);
  EXPECT_EQ(deck->GetCard(3).sub_amount, 2) << "a card's own small prize stays";
}

TEST_F(ScratchDeckTest, ATableWithoutWeightsGivesOneCoin) {
  auto deck = Deck(Scratch(Motivation(9, 0, 0, 0, 0), Plain(1), {Sub("GOLD", 3, 0), Sub("USD", 1, 0)}));
  EXPECT_EQ(deck->SmallHitSum(), 0);
  EXPECT_FALSE(deck->GetSmallReward());
  deck->strategy.cards[0].sub_amount = 0;
  const ScratchCardStrategy card = deck->GetCard(0);
  EXPECT_EQ(card.sub_amount, 1);
  EXPECT_EQ(card.sub_award_type, 0);
  EXPECT_EQ(card.sub_currency_code, "GOLD");
}

TEST_F(ScratchDeckTest, TheRewardDependsOnTheSmallPrizesType) {
  struct Row {
    const char* name;
    ScratchCardStrategy card;
    bool hit;
    float expected;
  };
  const std::vector<Row> rows = {
      {"coin small prize of a hit adds the big one", Card("GOLD", 100, 0, "GOLD", 5), true, 105},
      {"coin small prize of a miss", Card("GOLD", 100, 0, "GOLD", 5), false, 5},
      {"cash small prize of a hit", Card("USD", 2, 0, "USD", 0.5f), true, 2.5f},
      {"token small prize is the small one only", Card("GOLD", 100, 0, "LUCKY_SLOT", 3), true, 3},
      {"unknown currency", Card("GOLD", 100, 0, "GEMS", 3), true, 0},
  };
  auto deck = Deck(Scratch(Motivation(9, 0, 0, 0, 0), Plain(1), {}));
  for (const Row& row : rows) {
    deck->currentCard = row.card;
    deck->currentCard->hit = row.hit;
    EXPECT_FLOAT_EQ(deck->GetRewardAmount(), row.expected) << row.name;
  }
  deck->currentCard.reset();
  EXPECT_EQ(deck->GetRewardAmount(), 0);
  EXPECT_EQ(deck->GetSmallAwardType(), AssetType::None);
}

TEST_F(ScratchDeckTest, PlayingThroughTheDeckCountsDownToTheExtraCards) {
  // Three regular cards (the second locked), one extra card.
  auto deck = Deck(Scratch(Motivation(2, 0, 0, 0, 0), Plain(3), {}, 1));
  struct Step {
    float amount;
    bool locked;
    int32_t left;
    int32_t extraLeft;
  };
  // B=2, R=0: cards 2 and 3 are locked (n = B, n > B).
  const std::vector<Step> steps = {{1, false, 3, 4}, {2, true, 2, 3}, {3, true, 1, 2}};
  for (const Step& step : steps) {
    ASSERT_TRUE(deck->currentCard);
    EXPECT_EQ(deck->currentCard->card_amount, step.amount);
    EXPECT_EQ(deck->HasFree(), !step.locked);
    EXPECT_EQ(deck->GetLeft(), step.left);
    EXPECT_EQ(deck->GetExtraLeft(), step.extraLeft);
    deck->Play(true);
    deck->GotoNext();
  }
  ASSERT_TRUE(deck->currentCard);
  EXPECT_TRUE(deck->currentCard->isExtra);
  EXPECT_EQ(deck->GetLeft(), 0) << "a locked extra card is not left to play";
  EXPECT_FALSE(deck->HasFree());
  deck->Unlock();
  EXPECT_EQ(deck->GetLeft(), 1);
  EXPECT_TRUE(deck->HasFree());
  EXPECT_FALSE(StoredCard(ScratchManager::ARCHIVE_CURRENT_CARD)->isLock) << "the unlocked card is stored";
  EXPECT_FALSE(deck->nextCard);

  deck->Play(true);
  deck->GotoNext();
  EXPECT_FALSE(deck->currentCard) << "the deck is exhausted";
  EXPECT_FALSE(deck->HasFree());
  EXPECT_EQ(settings().GetString(ScratchManager::ARCHIVE_CURRENT_CARD), "");
  EXPECT_EQ(archive().scratchArchive.index, 4);
}

TEST_F(ScratchDeckTest, PlayBackMovesTheCursorBackButNotBelowZero) {
  auto deck = Deck(Scratch(Motivation(9, 0, 0, 0, 0), Plain(3), {}));
  deck->Play(true);
  deck->Play(true);
  deck->Play(false);
  EXPECT_EQ(deck->index(), 1);
  EXPECT_EQ(archive().scratchArchive.index, 1);
  deck->Play(false);
  deck->Play(false);
  EXPECT_EQ(deck->index(), 0);
}

TEST_F(ScratchDeckTest, TheCountdownRunsToTheEndOfTheServerDay) {
  auto deck = Deck(Scratch(Motivation(9, 0, 0, 0, 0), Plain(1), {}));
  SetTimeIntoDay(86000);
  EXPECT_EQ(deck->GetCountdown(), 400);
  EXPECT_EQ(deck->GetNextRefreshTime(), 400);
}

TEST_F(ScratchDeckTest, TheBuiltInDeckHasSixtyCardsAndThreeExtraCards) {
  auto deck = Deck(BuiltInStrategies::Scratch());
  EXPECT_EQ(deck->SmallHitSum(), 10000);
  EXPECT_EQ(deck->GetLeft(), 60);
  EXPECT_EQ(deck->GetExtraLeft(), 63);
  int played = 0;
  while (deck->currentCard) {
    ++played;
    deck->Play(true);
    deck->GotoNext();
  }
  EXPECT_EQ(played, 63);
}

class ScratchRefreshEvent : public DeviceEconomyFixture {};

TEST_F(ScratchRefreshEvent, ARefreshIsReportedWithTheDayAndTheVersion) {
  settings().SetString(ScratchManager::ARCHIVE_LAST_REFRESH, std::to_string(TEST_DAY - 86400));
  app().REGISTER_DAY = 5;
  ScratchManager deck(runtime());
  deck.strategy = Scratch(Motivation(9, 0, 0, 0, 0, "v9"), Plain(2), {});
  deck.Init();
  const auto calls = sdk->CallsOf("trackEvent");
  ASSERT_EQ(calls.size(), 1u);
  ASSERT_EQ(calls[0].args.size(), 5u);
  EXPECT_EQ(std::get<std::string>(calls[0].args[0]), "Playcard_refresh");
  const Json extras = *ParseJson(std::get<std::string>(calls[0].args[4]));
  EXPECT_EQ(extras["Begin_date"], "5");
  EXPECT_EQ(extras["Version_ID"], "v9");
  EXPECT_EQ(extras["Local_time"], DateTime::FromSeconds(TEST_DAY + 10).ToString());
}

}  // namespace
}  // namespace glorvin::test
