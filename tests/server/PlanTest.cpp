// The plan: the built-in one, files read over it, and the rules that keep a plan playable.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "server/economy/Plan.h"

namespace glorvin::server {
namespace {

TEST(ServerPlanTest, TheBuiltInPlanIsTheShippedFile) {
  std::ifstream file(std::string(GLORVIN_SOURCE_DIR) + "/assets/server/plan.json");
  ASSERT_TRUE(file);
  std::stringstream text;
  text << file.rdbuf();
  Result<Plan> shipped = ParseRecord<Plan>(text.str());
  ASSERT_TRUE(shipped) << shipped.ErrorText();
  Result<Plan> builtIn = Plan::Load("");
  ASSERT_TRUE(builtIn) << builtIn.ErrorText();
  EXPECT_EQ(ToJsonText(*builtIn), ToJsonText(*shipped)) << "rebuild after changing assets/server/plan.json";
}

TEST(ServerPlanTest, AFileNamesOnlyWhatItChanges) {
  Result<Plan> plan = Plan::Load(R"({"box": {"firstCountdown": 5}, "scratch": {"lockedCards": [1]}})");
  ASSERT_TRUE(plan) << plan.ErrorText();
  Result<Plan> builtIn = Plan::Load("");
  EXPECT_EQ(plan->box.firstCountdown, 5);
  EXPECT_EQ(plan->box.countdowns, builtIn->box.countdowns);
  EXPECT_EQ(plan->scratch.lockedCards, std::vector<int32_t>{1});
  EXPECT_EQ(plan->scratch.cards, builtIn->scratch.cards);
  EXPECT_EQ(plan->signin.days.size(), 7u);
}

TEST(ServerPlanTest, RefusesPlansTheGamesCannotPlay) {
  struct Case {
    const char* plan;
    const char* names;
  } cases[] = {
      {"[]", "not a JSON object"},
      {R"({"box": {"firstCountdown": "soon"}})", "box.firstCountdown"},
      {R"({"scratch": {"lockedCards": [9]}})", "scratch.lockedCards"},
      {R"({"scratch": {"hitCards": [0]}})", "scratch.hitCards"},
      {R"({"scratch": {"cards": 0}})", "scratch.cards"},
      {R"({"scratch": {"bigPrizes": []}})", "scratch.bigPrizes"},
      {R"({"scratch": {"smallPrizes": [{"currency": "GOLD", "amount": 1, "weight": 0}]}})", "scratch.smallPrizes"},
      {R"({"box": {"rewards": [{"currency": "EUR", "amount": 1}]}})", "box.rewards[0]"},
      {R"({"box": {"countdowns": []}})", "box.countdowns"},
      {R"({"box": {"dailyMax": 0}})", "box.dailyMax"},
      {R"({"signin": {"days": []}})", "signin.days"},
      {R"({"signin": {"days": [{"currency": "GOLD", "amount": -5}]}})", "signin.days[0]"},
      {R"({"lotto": {"periodSeconds": 0}})", "lotto"},
      {R"({"lotto": {"levels": [{"blue": 6, "currency": "GOLD", "amount": 1}]}})", "lotto.levels[0]"},
      {R"({"lotto": {"levels": [{"blue": 0, "red": false, "currency": "GOLD", "amount": 1}]}})", "lotto.levels[0]"},
      {R"({"withdraw": {"coinOffers": [{"id": "c", "paymentType": "Amazon", "amount": 5}]}})", "withdraw.coinOffers"},
      {R"({"withdraw": {"cashOffers": [{"id": "amazon-5", "paymentType": "Paypal", "amount": 5}]}})",
       "withdraw.cashOffers"},
      {R"({"currency": ""})", "currency"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.plan);
    Result<Plan> plan = Plan::Load(c.plan);
    ASSERT_FALSE(plan);
    EXPECT_NE(plan.ErrorText().find(c.names), std::string::npos) << plan.ErrorText();
  }
}

}  // namespace
}  // namespace glorvin::server
