// The lotto: tickets, the draw, claims by matches, and the history of draws.

#include <gtest/gtest.h>

#include <set>

#include "server/ServerFixture.h"

namespace glorvin::server::test {
namespace {

namespace paths = server_paths;

const std::vector<int32_t> WIN_BLUE = {1, 2, 3, 4, 5};
constexpr int32_t WIN_RED = 7;

struct Lotto {
  int32_t code = -1;
  std::string msg;
  LettoResponse response;
  LettoProgress progress;
  std::vector<AssetsData> rewards;
};

class ServerLottoTest : public ServerFixture {
 protected:
  void SetUp() override {
    options.lottoDraw = [](const std::string& period) {
      LettoNumber draw;
      draw.period = period;
      draw.blueNumbers = WIN_BLUE;
      draw.redNumber = WIN_RED;
      return draw;
    };
    Start();
    session = Login("gaid-1");
  }

  Lotto Send(const std::string& token, const LettoRequest& request, int32_t activityId = 60) {
    LettoRequestModel model;
    model.activityId = activityId;
    model.uaStatus = ToJsonText(request);
    model.random = "1";
    Reply reply = Post(paths::LETTO, ToJsonText(model), token);
    Lotto lotto;
    lotto.code = reply.code;
    lotto.msg = reply.msg;
    if (reply.code != 0) return lotto;
    lotto.response = reply.As<LettoResponse>();
    Result<LettoProgress> progress = ParseRecord<LettoProgress>(lotto.response.uaStatus);
    EXPECT_TRUE(progress) << lotto.response.uaStatus;
    if (progress) lotto.progress = *progress;
    if (!lotto.response.curStatus.empty()) {
      Result<std::vector<AssetsData>> rewards = ParseRecord<std::vector<AssetsData>>(lotto.response.curStatus);
      EXPECT_TRUE(rewards) << lotto.response.curStatus;
      if (rewards) lotto.rewards = *rewards;
    }
    return lotto;
  }

  Lotto State(const std::string& token) { return Send(token, LettoRequest{}); }

  Lotto Ticket(const std::string& token, std::optional<std::vector<int32_t>> blue, int32_t red) {
    LettoRequest request;
    request.type = 1;
    request.blueNumbers = std::move(blue);
    request.redNumber = red;
    return Send(token, request);
  }

  Lotto Claim(const std::string& token, const std::string& period) {
    LettoRequest request;
    request.type = 2;
    request.period = period;
    return Send(token, request);
  }

  // To the start of the current period's draw, then past its end.
  void ToDraw() { Advance(State(session.token).progress.countdown); }
  void PastDraw() {
    ToDraw();
    Advance(State(session.token).progress.countdown);
  }

  std::vector<LettoNumber> HistoryPage(int32_t size, int32_t page, int32_t* code) {
    LettoHistoryRequest request;
    request.pageSize = size;
    request.pageNum = page;
    request.random = "1";
    Reply reply = Get(paths::LETTO_HISTORY, ToQueryText(request), session.token);
    *code = reply.code;
    return reply.code == 0 ? reply.As<LettoHistoryResponse>().list : std::vector<LettoNumber>();
  }

  Session session;
};

TEST_F(ServerLottoTest, TheStateNamesTheOpenPeriodItsCountdownAndThePrizeLevels) {
  Lotto state = State(session.token);
  ASSERT_EQ(state.code, 0) << state.msg;
  EXPECT_EQ(state.response.activityId, 60);
  EXPECT_EQ(state.progress.drawStatus, 0);
  ASSERT_TRUE(state.progress.current);
  EXPECT_FALSE(state.progress.current->period.empty());
  EXPECT_TRUE(state.progress.current->list.empty());
  EXPECT_FALSE(state.progress.history);
  EXPECT_GT(state.progress.countdown, 0);
  EXPECT_LE(state.progress.countdown, 180);
  ASSERT_EQ(state.progress.levels.size(), 6u);
  EXPECT_EQ(state.progress.levels.back().currencyCode, "USD");
  EXPECT_EQ(state.progress.levels.back().amount, 1000);
  EXPECT_EQ(state.response.balances.size(), 3u);

  Advance(10);
  EXPECT_EQ(State(session.token).progress.countdown, state.progress.countdown - 10);
  EXPECT_EQ(Send(session.token, LettoRequest{}, 61).code, 30206);
}

TEST_F(ServerLottoTest, ATicketIsFiveDifferentBlueNumbersAndOneRedNumber) {
  struct Case {
    const char* name;
    std::optional<std::vector<int32_t>> blue;
    int32_t red;
    bool valid;
  } cases[] = {
      {"lowest numbers", std::vector<int32_t>{0, 1, 2, 3, 4}, 0, true},
      {"highest numbers", std::vector<int32_t>{55, 56, 57, 58, 59}, 29, true},
      {"four blue", std::vector<int32_t>{1, 2, 3, 4}, 5, false},
      {"six blue", std::vector<int32_t>{1, 2, 3, 4, 5, 6}, 5, false},
      {"a blue number twice", std::vector<int32_t>{1, 2, 3, 4, 4}, 5, false},
      {"blue 60", std::vector<int32_t>{1, 2, 3, 4, 60}, 5, false},
      {"blue -1", std::vector<int32_t>{-1, 2, 3, 4, 5}, 5, false},
      {"red 30", std::vector<int32_t>{1, 2, 3, 4, 5}, 30, false},
      {"red -1", std::vector<int32_t>{1, 2, 3, 4, 5}, -1, false},
      {"no blue numbers", std::nullopt, 5, false},
  };
  int visitor = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Session player = Login("player-" + std::to_string(++visitor));
    Lotto reply = Ticket(player.token, c.blue, c.red);
    if (!c.valid) {
      EXPECT_EQ(reply.code, 30201);
      continue;
    }
    ASSERT_EQ(reply.code, 0) << reply.msg;
    ASSERT_EQ(reply.progress.current->list.size(), 1u);
    EXPECT_EQ(reply.progress.current->list[0].blueNumbers, *c.blue);
    EXPECT_EQ(reply.progress.current->list[0].redNumber, c.red);
  }
}

TEST_F(ServerLottoTest, TwoTicketsAPeriodAtMost) {
  EXPECT_EQ(Ticket(session.token, WIN_BLUE, 1).code, 0);
  EXPECT_EQ(Ticket(session.token, std::vector<int32_t>{10, 11, 12, 13, 14}, 2).code, 0);
  EXPECT_EQ(Ticket(session.token, std::vector<int32_t>{20, 21, 22, 23, 24}, 3).code, 30202);
  EXPECT_EQ(State(session.token).progress.current->list.size(), 2u);
  PastDraw();
  EXPECT_EQ(Ticket(session.token, WIN_BLUE, 1).code, 0) << "the next period takes tickets again";
}

TEST_F(ServerLottoTest, WhileTheDrawRunsTheStateAnswersButTicketsAndClaimsGet30200) {
  ASSERT_EQ(Ticket(session.token, WIN_BLUE, 1).code, 0);
  const std::string period = State(session.token).progress.current->period;
  ToDraw();
  Lotto drawing = State(session.token);
  ASSERT_EQ(drawing.code, 0);
  EXPECT_EQ(drawing.progress.drawStatus, 1);
  EXPECT_EQ(drawing.progress.countdown, 10);
  EXPECT_EQ(drawing.progress.current->period, period);
  EXPECT_FALSE(drawing.progress.history) << "no numbers before the draw ends";
  EXPECT_EQ(Ticket(session.token, std::vector<int32_t>{6, 7, 8, 9, 10}, 1).code, 30200);
  EXPECT_EQ(Claim(session.token, period).code, 30200);

  Advance(9);
  EXPECT_EQ(Ticket(session.token, std::vector<int32_t>{6, 7, 8, 9, 10}, 1).code, 30200);
  Advance(1);
  Lotto drawn = State(session.token);
  EXPECT_EQ(drawn.progress.drawStatus, 0);
  ASSERT_TRUE(drawn.progress.history);
  EXPECT_EQ(drawn.progress.history->period, period);
  ASSERT_TRUE(drawn.progress.history->win);
  EXPECT_EQ(drawn.progress.history->win->blueNumbers, WIN_BLUE);
  EXPECT_EQ(drawn.progress.history->win->redNumber, WIN_RED);
  EXPECT_EQ(drawn.progress.history->list.size(), 1u);
  EXPECT_NE(drawn.progress.current->period, period);
}

TEST_F(ServerLottoTest, AClaimPaysEachTicketByItsMatches) {
  struct Case {
    const char* name;
    std::vector<int32_t> blue;
    int32_t red;
    const char* currency;  // nullptr: no prize
    float amount;
  } cases[] = {
      {"everything", {1, 2, 3, 4, 5}, WIN_RED, "USD", 1000},
      {"five blue", {5, 4, 3, 2, 1}, 0, "USD", 100},
      {"four blue", {1, 2, 3, 4, 50}, 0, "USD", 5},
      {"four blue and red", {1, 2, 3, 4, 50}, WIN_RED, "USD", 5},
      {"three blue", {1, 2, 3, 40, 50}, 0, "USD", 0.5f},
      {"two blue", {1, 2, 30, 40, 50}, 0, "GOLD", 1000},
      {"two blue beat the red", {1, 2, 30, 40, 50}, WIN_RED, "GOLD", 1000},
      {"one blue and red", {1, 20, 30, 40, 50}, WIN_RED, "GOLD", 200},
      {"red only", {10, 20, 30, 40, 50}, WIN_RED, "GOLD", 200},
      {"one blue", {1, 20, 30, 40, 50}, 0, nullptr, 0},
      {"nothing", {10, 20, 30, 40, 50}, 0, nullptr, 0},
  };
  std::vector<Session> players;
  for (const Case& c : cases) {
    players.push_back(Login(std::string("player-") + c.name));
    ASSERT_EQ(Ticket(players.back().token, c.blue, c.red).code, 0) << c.name;
  }
  const std::string period = State(session.token).progress.current->period;
  PastDraw();
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    Lotto claim = Claim(players[i].token, period);
    ASSERT_EQ(claim.code, 0) << claim.msg;
    if (!c.currency) {
      EXPECT_TRUE(claim.rewards.empty());
      EXPECT_EQ(Balance(players[i].token, "GOLD") + Balance(players[i].token, "USD"), 0);
      continue;
    }
    ASSERT_EQ(claim.rewards.size(), 1u);
    EXPECT_EQ(claim.rewards[0].currencyCode, c.currency);
    EXPECT_EQ(claim.rewards[0].amount, c.amount);
    EXPECT_EQ(Balance(players[i].token, c.currency), c.amount);
    for (const AssetsData& balance : claim.response.balances) {
      if (balance.currencyCode == c.currency) {
        EXPECT_EQ(balance.amount, c.amount);
      }
    }
  }
}

TEST_F(ServerLottoTest, APeriodIsClaimedOnceAndOnlyWithATicketAfterItsDraw) {
  ASSERT_EQ(Ticket(session.token, WIN_BLUE, 0).code, 0);
  ASSERT_EQ(Ticket(session.token, std::vector<int32_t>{1, 2, 30, 40, 50}, 0).code, 0);
  const std::string period = State(session.token).progress.current->period;
  EXPECT_EQ(Claim(session.token, period).code, 30205) << "not drawn yet";
  PastDraw();
  const std::string open = State(session.token).progress.current->period;
  const Session other = Login("gaid-2");
  EXPECT_EQ(Claim(other.token, period).code, 30204);
  EXPECT_EQ(Claim(session.token, open).code, 30205);
  EXPECT_EQ(Claim(session.token, "19990101-000000").code, 30205);
  EXPECT_EQ(Send(session.token, LettoRequest{2, std::nullopt, 0, std::nullopt}).code, 1004);

  Lotto claim = Claim(session.token, period);
  ASSERT_EQ(claim.code, 0);
  ASSERT_EQ(claim.rewards.size(), 2u);
  EXPECT_EQ(claim.rewards[0].amount + claim.rewards[1].amount, 100 + 1000);
  EXPECT_FALSE(claim.progress.history) << "a claimed period is not shown again";
  EXPECT_EQ(Claim(session.token, period).code, 30203);
  EXPECT_EQ(Balance(session.token, "USD"), 100);
  EXPECT_EQ(Balance(session.token, "GOLD"), 1000);
}

TEST_F(ServerLottoTest, AnUnclaimedPeriodWaitsInHistoryUntilItIsClaimed) {
  ASSERT_EQ(Ticket(session.token, WIN_BLUE, 0).code, 0);
  const std::string first = State(session.token).progress.current->period;
  PastDraw();
  PastDraw();
  PastDraw();
  Lotto state = State(session.token);
  ASSERT_TRUE(state.progress.history);
  EXPECT_EQ(state.progress.history->period, first);
  EXPECT_EQ(Claim(session.token, first).code, 0);
}

TEST_F(ServerLottoTest, HistoryPagesListEveryDrawNewestFirst) {
  int32_t code = -1;
  EXPECT_TRUE(HistoryPage(10, 1, &code).empty());
  EXPECT_EQ(code, 0);
  std::vector<std::string> periods;
  for (int i = 0; i < 3; ++i) {
    periods.push_back(State(session.token).progress.current->period);
    PastDraw();
  }
  std::vector<LettoNumber> first = HistoryPage(2, 1, &code);
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0].period, periods[2]);
  EXPECT_EQ(first[1].period, periods[1]);
  EXPECT_EQ(first[0].blueNumbers, WIN_BLUE);
  EXPECT_EQ(first[0].redNumber, WIN_RED);
  std::vector<LettoNumber> second = HistoryPage(2, 2, &code);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0].period, periods[0]);
  EXPECT_TRUE(HistoryPage(2, 3, &code).empty());
  for (auto [size, page] : {std::pair{0, 1}, std::pair{101, 1}, std::pair{10, 0}}) {
    HistoryPage(size, page, &code);
    EXPECT_EQ(code, 1004) << size << " " << page;
  }
}

TEST_F(ServerLottoTest, WithoutAChosenDrawTheNumbersFormAValidTicket) {
  Stop();
  options.lottoDraw = nullptr;
  Start();
  session = Login("gaid-1");
  for (int i = 0; i < 5; ++i) PastDraw();
  int32_t code = -1;
  std::vector<LettoNumber> draws = HistoryPage(10, 1, &code);
  ASSERT_EQ(draws.size(), 5u);
  for (const LettoNumber& draw : draws) {
    std::set<int32_t> blue(draw.blueNumbers.begin(), draw.blueNumbers.end());
    EXPECT_EQ(blue.size(), 5u);
    EXPECT_GE(*blue.begin(), 0);
    EXPECT_LE(*blue.rbegin(), 59);
    EXPECT_GE(draw.redNumber, 0);
    EXPECT_LE(draw.redNumber, 29);
  }
}

}  // namespace
}  // namespace glorvin::server::test
