// The four games the game server runs, played over days the way the client plays them.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>

#include "server/ServerFixture.h"

namespace glorvin::server::test {
namespace {

namespace paths = server_paths;

class ServerGameTest : public ServerFixture {
 protected:
  void SetUp() override {
    Start();
    session = Login("gaid-1");
  }

  // The reply's data, or a failed expectation when the code is not 0.
  GameServerData Play(const char* path, const char* game) {
    Reply reply = Game(path, game, session.token);
    EXPECT_EQ(reply.code, 0) << path << " " << game << ": " << reply.msg;
    return reply.code == 0 ? reply.As<GameServerData>() : GameServerData{};
  }
  int32_t Code(const char* path, const char* game) { return Game(path, game, session.token).code; }

  // Whole days later, at the same time of day.
  void NextDay(int days = 1) { Advance(int64_t{86400} * days); }

  Session session;
};

float BalanceIn(const GameServerData& data, const std::string& currency) {
  for (const GameServerAward& balance : data.balances) {
    if (balance.currency == currency) return balance.amount;
  }
  return -1;
}

TEST_F(ServerGameTest, EveryReplyCarriesTheVersionThePreloadsAndTheBalances) {
  for (const char* game :
       {paths::GAME_CODE_REGISTER, paths::GAME_CODE_SIGNIN, paths::GAME_CODE_SCRATCH, paths::GAME_CODE_BOX}) {
    SCOPED_TRACE(game);
    GameServerData data = Play(paths::GAME_INFO, game);
    EXPECT_EQ(data.versionId, "glorvin-local-1");
    ASSERT_TRUE(data.ads);
    EXPECT_TRUE(data.ads->cache.video);
    EXPECT_TRUE(data.ads->cache.interstitial);
    EXPECT_TRUE(data.ads->cache.natives);
    ASSERT_EQ(data.balances.size(), 3u);
    EXPECT_EQ(data.balances[0].currency, "GOLD");
    EXPECT_EQ(data.balances[2].awardType, 8);
  }
  EXPECT_EQ(Code(paths::GAME_INFO, paths::GAME_CODE_SLOT), 40001);
  EXPECT_EQ(Code(paths::GAME_REWARD, "NoSuchGame"), 40001);
}

TEST_F(ServerGameTest, TheRegistrationAwardIsTakenOnce) {
  GameServerData start = Play(paths::GAME_INFO, paths::GAME_CODE_REGISTER);
  ASSERT_TRUE(start.extensions && start.extensions->GameRegister);
  const GameServerRegister& registration = *start.extensions->GameRegister;
  EXPECT_FALSE(registration.taked);
  EXPECT_EQ(registration.award.currency, "USD");
  EXPECT_EQ(registration.award.awardType, 8);
  EXPECT_EQ(registration.award.amount, 1);
  EXPECT_FALSE(start.extensions->GameSignin) << "only the played game's member is filled";

  GameServerData taken = Play(paths::GAME_REWARD, paths::GAME_CODE_REGISTER);
  ASSERT_EQ(taken.awards.size(), 1u);
  EXPECT_EQ(taken.awards[0].amount, 1);
  EXPECT_TRUE(taken.extensions->GameRegister->taked);
  EXPECT_EQ(BalanceIn(taken, "USD"), 1);

  EXPECT_EQ(Code(paths::GAME_REWARD, paths::GAME_CODE_REGISTER), 40002);
  EXPECT_EQ(Code(paths::GAME_DOUBLE, paths::GAME_CODE_REGISTER), 40003);
  NextDay();
  EXPECT_TRUE(Play(paths::GAME_INFO, paths::GAME_CODE_REGISTER).extensions->GameRegister->taked);
  EXPECT_EQ(Code(paths::GAME_REWARD, paths::GAME_CODE_REGISTER), 40002);
  EXPECT_EQ(Balance(session.token, "USD"), 1);
}

TEST_F(ServerGameTest, TheSignInCalendarMovesOneDayPerServerDayAndStartsAgainAfterSeven) {
  const std::vector<std::pair<std::string, float>> week = {
      {"GOLD", 1000}, {"GOLD", 2000}, {"USD", 0.1f}, {"GOLD", 3000}, {"GOLD", 5000}, {"USD", 0.5f}, {"USD", 1}};
  std::map<std::string, float> paid;
  for (int day = 1; day <= 7; ++day) {
    SCOPED_TRACE("day " + std::to_string(day));
    GameServerSingin before = *Play(paths::GAME_INFO, paths::GAME_CODE_SIGNIN).extensions->GameSignin;
    EXPECT_EQ(before.currentDay, day);
    EXPECT_FALSE(before.signToday);
    ASSERT_EQ(before.awards.size(), 7u);
    EXPECT_EQ(before.awards[day - 1].day, day);

    GameServerData claim = Play(paths::GAME_REWARD, paths::GAME_CODE_SIGNIN);
    ASSERT_EQ(claim.awards.size(), 1u);
    EXPECT_EQ(claim.awards[0].currency, week[day - 1].first);
    EXPECT_EQ(claim.awards[0].amount, week[day - 1].second);
    EXPECT_TRUE(claim.doubled);
    EXPECT_TRUE(claim.extensions->GameSignin->signToday);
    EXPECT_EQ(claim.extensions->GameSignin->currentDay, day);
    paid[week[day - 1].first] += week[day - 1].second;

    EXPECT_EQ(Code(paths::GAME_REWARD, paths::GAME_CODE_SIGNIN), 40002) << "once a day";
    Advance(3600);
    EXPECT_TRUE(Play(paths::GAME_INFO, paths::GAME_CODE_SIGNIN).extensions->GameSignin->signToday);
    Advance(-3600);
    NextDay();
  }
  EXPECT_EQ(Play(paths::GAME_INFO, paths::GAME_CODE_SIGNIN).extensions->GameSignin->currentDay, 1);
  EXPECT_FLOAT_EQ(Balance(session.token, "GOLD"), paid["GOLD"]);
  EXPECT_FLOAT_EQ(Balance(session.token, "USD"), paid["USD"]);
}

TEST_F(ServerGameTest, TodaysSignInAwardIsDoubledOnceAfterItIsClaimed) {
  EXPECT_EQ(Code(paths::GAME_DOUBLE, paths::GAME_CODE_SIGNIN), 40003) << "nothing claimed yet";
  Play(paths::GAME_REWARD, paths::GAME_CODE_SIGNIN);
  GameServerData doubled = Play(paths::GAME_DOUBLE, paths::GAME_CODE_SIGNIN);
  ASSERT_EQ(doubled.awards.size(), 1u);
  EXPECT_EQ(doubled.awards[0].amount, 1000) << "the client shows twice the first award";
  EXPECT_EQ(BalanceIn(doubled, "GOLD"), 2000);
  EXPECT_EQ(Code(paths::GAME_DOUBLE, paths::GAME_CODE_SIGNIN), 40003);
  NextDay();
  EXPECT_EQ(Code(paths::GAME_DOUBLE, paths::GAME_CODE_SIGNIN), 40003) << "yesterday's award";
  Play(paths::GAME_REWARD, paths::GAME_CODE_SIGNIN);
  EXPECT_EQ(Play(paths::GAME_DOUBLE, paths::GAME_CODE_SIGNIN).awards[0].amount, 2000);
}

TEST_F(ServerGameTest, AMissedDayKeepsTheCalendarUnlessThePlanResetsIt) {
  Play(paths::GAME_REWARD, paths::GAME_CODE_SIGNIN);
  NextDay(3);
  EXPECT_EQ(Play(paths::GAME_INFO, paths::GAME_CODE_SIGNIN).extensions->GameSignin->currentDay, 2);

  Stop();
  options.planText = R"({"signin": {"resetOnMiss": true}})";
  Start();
  EXPECT_EQ(Play(paths::GAME_INFO, paths::GAME_CODE_SIGNIN).extensions->GameSignin->currentDay, 1);
  Play(paths::GAME_REWARD, paths::GAME_CODE_SIGNIN);
  NextDay();
  EXPECT_EQ(Play(paths::GAME_INFO, paths::GAME_CODE_SIGNIN).extensions->GameSignin->currentDay, 2);
}

TEST_F(ServerGameTest, TheScratchDeckDealsItsCardsWithLocksThenCountsDownToTheNextDeck) {
  GameServerData card = Play(paths::GAME_INFO, paths::GAME_CODE_SCRATCH);
  std::map<std::string, float> won;
  for (int position = 1; position <= 8; ++position) {
    SCOPED_TRACE("card " + std::to_string(position));
    EXPECT_EQ(card.totalLevel, 8);
    EXPECT_EQ(card.currentLevel, position);
    EXPECT_EQ(card.countdown, 0);
    EXPECT_EQ(card.ads->actual.video, position == 3 || position == 6) << "locked behind a video";
    ASSERT_TRUE(card.extensions && card.extensions->GameLuckyScratch);
    const GameServerLuckyScratch prize = *card.extensions->GameLuckyScratch;
    EXPECT_EQ(prize.award.hit, position == 2 || position == 7);
    EXPECT_FALSE(prize.awardExt.hit);

    GameServerData next = Play(paths::GAME_REWARD, paths::GAME_CODE_SCRATCH);
    ASSERT_EQ(next.awards.size(), 1u);
    const GameServerAward& expected = prize.award.hit ? prize.award : prize.awardExt;
    EXPECT_EQ(next.awards[0].currency, expected.currency);
    EXPECT_EQ(next.awards[0].amount, prize.GetAllAmount());
    EXPECT_TRUE(next.doubled);
    EXPECT_EQ(next.ads->actual.interstitial, position % 3 == 0);
    EXPECT_TRUE(next.ads->actual.natives);
    won[expected.currency] += expected.amount;
    card = next;
  }
  // The deck is empty: a countdown, and one extra card that may still be played.
  EXPECT_EQ(card.countdown, 120);
  EXPECT_EQ(card.currentLevel, 8);
  ASSERT_TRUE(card.extensions && card.extensions->GameLuckyScratch);
  Advance(30);
  GameServerData extra = Play(paths::GAME_REWARD, paths::GAME_CODE_SCRATCH);
  ASSERT_EQ(extra.awards.size(), 1u);
  won[extra.awards[0].currency] += extra.awards[0].amount;
  EXPECT_EQ(extra.countdown, 90);
  EXPECT_FALSE(extra.extensions && extra.extensions->GameLuckyScratch);
  EXPECT_EQ(Code(paths::GAME_REWARD, paths::GAME_CODE_SCRATCH), 40004);
  for (const auto& [currency, amount] : won) EXPECT_FLOAT_EQ(Balance(session.token, currency), amount) << currency;

  Advance(89);
  EXPECT_EQ(Play(paths::GAME_INFO, paths::GAME_CODE_SCRATCH).countdown, 1);
  Advance(1);
  GameServerData fresh = Play(paths::GAME_INFO, paths::GAME_CODE_SCRATCH);
  EXPECT_EQ(fresh.countdown, 0);
  EXPECT_EQ(fresh.currentLevel, 1);
}

TEST_F(ServerGameTest, EachScratchCardIsDoubledOnce) {
  EXPECT_EQ(Code(paths::GAME_DOUBLE, paths::GAME_CODE_SCRATCH), 40003);
  const GameServerLuckyScratch first = *Play(paths::GAME_INFO, paths::GAME_CODE_SCRATCH).extensions->GameLuckyScratch;
  Play(paths::GAME_REWARD, paths::GAME_CODE_SCRATCH);
  GameServerData doubled = Play(paths::GAME_DOUBLE, paths::GAME_CODE_SCRATCH);
  ASSERT_EQ(doubled.awards.size(), 1u);
  EXPECT_EQ(doubled.awards[0].amount, first.GetAllAmount());
  EXPECT_EQ(doubled.currentLevel, 2) << "the reply still describes the next card";
  EXPECT_FLOAT_EQ(Balance(session.token, first.awardExt.currency), 2 * first.GetAllAmount());
  EXPECT_EQ(Code(paths::GAME_DOUBLE, paths::GAME_CODE_SCRATCH), 40003);
  Play(paths::GAME_REWARD, paths::GAME_CODE_SCRATCH);
  EXPECT_EQ(Code(paths::GAME_DOUBLE, paths::GAME_CODE_SCRATCH), 0);
}

TEST_F(ServerGameTest, ANewDayDealsANewDeck) {
  for (int i = 0; i < 3; ++i) Play(paths::GAME_REWARD, paths::GAME_CODE_SCRATCH);
  EXPECT_EQ(Play(paths::GAME_INFO, paths::GAME_CODE_SCRATCH).currentLevel, 4);
  Advance(14 * 3600);
  EXPECT_EQ(Play(paths::GAME_INFO, paths::GAME_CODE_SCRATCH).currentLevel, 1);
}

TEST_F(ServerGameTest, WithoutARefillTimeAnEmptyDeckWaitsForTheNextDay) {
  Stop();
  options.planText = R"({"scratch": {"cards": 2, "lockedCards": [], "hitCards": [], "refillSeconds": 0,
                                    "extraCards": 0}})";
  Start();
  Play(paths::GAME_REWARD, paths::GAME_CODE_SCRATCH);
  GameServerData empty = Play(paths::GAME_REWARD, paths::GAME_CODE_SCRATCH);
  EXPECT_EQ(empty.countdown, 14 * 3600) << "from 10:00 to midnight";
  EXPECT_EQ(Code(paths::GAME_REWARD, paths::GAME_CODE_SCRATCH), 40004);
  Advance(14 * 3600);
  EXPECT_EQ(Play(paths::GAME_INFO, paths::GAME_CODE_SCRATCH).countdown, 0);
}

TEST_F(ServerGameTest, TheBoxOpensWhenItsCountdownEndsAndEverySecondOneNeedsAVideo) {
  GameServerData box = Play(paths::GAME_INFO, paths::GAME_CODE_BOX);
  EXPECT_EQ(box.countdown, 60);
  EXPECT_FALSE(box.ads->actual.video);
  ASSERT_TRUE(box.extensions && box.extensions->GameOpenbox);
  EXPECT_EQ(Code(paths::GAME_REWARD, paths::GAME_CODE_BOX), 40004);
  Advance(59);
  EXPECT_EQ(Code(paths::GAME_REWARD, paths::GAME_CODE_BOX), 40004);
  Advance(1);

  GameServerData opened = Play(paths::GAME_REWARD, paths::GAME_CODE_BOX);
  ASSERT_EQ(opened.awards.size(), 1u);
  const GameServerAward reward = opened.awards[0];
  EXPECT_TRUE((reward.currency == "GOLD" && reward.amount == 4000) ||
              (reward.currency == "LUCKY_SLOT" && reward.amount == 3))
      << reward.currency << " " << reward.amount;
  EXPECT_EQ(BalanceIn(opened, reward.currency), reward.amount);
  EXPECT_EQ(opened.countdown, 120);
  EXPECT_TRUE(opened.ads->actual.video) << "the second box";
  EXPECT_FALSE(opened.ads->actual.interstitial);
  EXPECT_TRUE(opened.doubled);

  GameServerData doubled = Play(paths::GAME_DOUBLE, paths::GAME_CODE_BOX);
  EXPECT_EQ(doubled.awards[0].amount, reward.amount);
  EXPECT_EQ(BalanceIn(doubled, reward.currency), 2 * reward.amount);
  EXPECT_EQ(Code(paths::GAME_DOUBLE, paths::GAME_CODE_BOX), 40003);

  Advance(120);
  GameServerData second = Play(paths::GAME_REWARD, paths::GAME_CODE_BOX);
  EXPECT_EQ(second.countdown, 300);
  EXPECT_FALSE(second.ads->actual.video);
  EXPECT_TRUE(second.ads->actual.interstitial);
}

TEST_F(ServerGameTest, AfterTheDaysLastBoxTheCountdownRunsToTheNextDay) {
  Stop();
  options.planText = R"({"box": {"firstCountdown": 0, "countdowns": [5], "dailyMax": 2}})";
  Start();
  Play(paths::GAME_REWARD, paths::GAME_CODE_BOX);
  Advance(5);
  GameServerData last = Play(paths::GAME_REWARD, paths::GAME_CODE_BOX);
  EXPECT_EQ(last.countdown, 14 * 3600 - 5);
  Advance(14 * 3600 - 5);
  GameServerData morning = Play(paths::GAME_INFO, paths::GAME_CODE_BOX);
  EXPECT_EQ(morning.countdown, 0);
  EXPECT_EQ(morning.currentLevel, 0);
  EXPECT_EQ(Code(paths::GAME_REWARD, paths::GAME_CODE_BOX), 0);
}

TEST_F(ServerGameTest, AdvertisingStatisticsAreRecorded) {
  EXPECT_EQ(Game(paths::GAME_AD, paths::GAME_CODE_SCRATCH, session.token, GameServerAdStat{1, 0, 1}).code, 0);
  EXPECT_EQ(Game(paths::GAME_AD, paths::GAME_CODE_BOX, session.token, GameServerAdStat{0, 1, 1}).code, 0);
  EXPECT_EQ(Game(paths::GAME_AD, paths::GAME_CODE_BOX, session.token).code, 1004) << "no stat";

  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(DatabasePath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* query = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT game_code, video, interstitial FROM stats ORDER BY id", -1, &query, nullptr),
            SQLITE_OK);
  std::vector<std::string> rows;
  while (sqlite3_step(query) == SQLITE_ROW) {
    rows.push_back(reinterpret_cast<const char*>(sqlite3_column_text(query, 0)) + std::string(" ") +
                   std::to_string(sqlite3_column_int(query, 1)) + std::to_string(sqlite3_column_int(query, 2)));
  }
  sqlite3_finalize(query);
  sqlite3_close(db);
  EXPECT_EQ(rows, (std::vector<std::string>{"GameLuckyScratch 10", "GameOpenbox 01"}));
}

}  // namespace
}  // namespace glorvin::server::test
