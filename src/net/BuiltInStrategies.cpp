#include "net/BuiltInStrategies.h"

#include <string>

namespace glorvin {

namespace {

MotivatedConfig Motivated(int32_t beginTimes, int32_t motivatedRate, int32_t interval, float duration,
                          int32_t maxTimes) {
  MotivatedConfig config;
  config.beginTimes = beginTimes;
  config.motivatedRate = motivatedRate;
  config.interval = interval;
  config.duration = duration;
  config.maxTimes = maxTimes;
  return config;
}

struct CardRow {
  const char* currency;
  int32_t awardType;
  double amount;
  int32_t prob;
  const char* subCurrency;
  int32_t subAwardType;
  double subAmount;
};

// Deck order.
constexpr CardRow CARDS[] = {
      {"GOLD", 0, 50000, 10, "GOLD", 0, 0},
      {"USD", 8, 0.5, 5, "USD", 8, 0.01},
      {"USD", 8, 5, -1, "LUCKY_SLOT", 2, 5},
      {"USD", 8, 1, -1, "USD", 0, 0},
      {"USD", 8, 10, -1, "GOLD", 0, 0},
      {"GOLD", 0, 10000, 20, "GOLD", 0, 0},
      {"USD", 8, 0.5, -1, "GOLD", 0, 0},
      {"GOLD", 0, 10000, -1, "GOLD", 0, 0},
      {"GOLD", 0, 40000, 10, "GOLD", 0, 0},
      {"USD", 8, 0.5, 10, "LUCKY_SLOT", 2, 3},
      {"GOLD", 0, 90000, -1, "GOLD", 0, 0},
      {"GOLD", 0, 90000, 5, "GOLD", 0, 0},
      {"USD", 8, 200, -1, "GOLD", 0, 0},
      {"GOLD", 0, 150000, -1, "LUCKY_SLOT", 2, 3},
      {"USD", 8, 10, -1, "GOLD", 0, 0},
      {"USD", 8, 100, -1, "GOLD", 0, 0},
      {"USD", 8, 200, -1, "GOLD", 0, 0},
      {"USD", 8, 50, -1, "GOLD", 0, 0},
      {"USD", 8, 0.5, -1, "GOLD", 0, 0},
      {"GOLD", 0, 100000, -1, "GOLD", 0, 0},
      {"USD", 8, 100, -1, "GOLD", 0, 0},
      {"GOLD", 0, 100000, -1, "GOLD", 0, 0},
      {"USD", 8, 100, -1, "LUCKY_SLOT", 2, 2},
      {"GOLD", 0, 15000, 20, "GOLD", 0, 0},
      {"GOLD", 0, 15000, 20, "GOLD", 0, 0},
      {"USD", 8, 500, -1, "GOLD", 0, 0},
      {"USD", 8, 1000, -1, "GOLD", 0, 0},
      {"GOLD", 0, 250000, -1, "GOLD", 0, 0},
      {"GOLD", 0, 50000, -1, "GOLD", 0, 0},
      {"GOLD", 0, 999999, -1, "GOLD", 0, 0},
      {"USD", 8, 25, -1, "GOLD", 0, 0},
      {"USD", 8, 1, -1, "LUCKY_SLOT", 2, 2},
      {"USD", 8, 5, -1, "GOLD", 0, 0},
      {"USD", 8, 50, -1, "GOLD", 0, 0},
      {"USD", 8, 5, -1, "GOLD", 0, 0},
      {"USD", 8, 100, -1, "GOLD", 0, 0},
      {"USD", 8, 100, -1, "GOLD", 0, 0},
      {"USD", 8, 1, -1, "GOLD", 0, 0},
      {"GOLD", 0, 3000, 100, "GOLD", 0, 0},
      {"USD", 8, 2, -1, "GOLD", 0, 0},
      {"USD", 8, 20, -1, "GOLD", 0, 0},
      {"GOLD", 0, 10000, -1, "GOLD", 0, 0},
      {"USD", 8, 1, -1, "GOLD", 0, 0},
      {"GOLD", 0, 200000, -1, "GOLD", 0, 0},
      {"USD", 8, 3, -1, "GOLD", 0, 0},
      {"USD", 8, 1000, -1, "GOLD", 0, 0},
      {"GOLD", 0, 1500000, -1, "GOLD", 0, 0},
      {"GOLD", 0, 200000, -1, "LUCKY_SLOT", 2, 3},
      {"USD", 8, 0.5, -1, "GOLD", 0, 0},
      {"GOLD", 0, 5000, 100, "GOLD", 0, 0},
      {"GOLD", 0, 100000, -1, "GOLD", 0, 0},
      {"USD", 8, 500, -1, "GOLD", 0, 0},
      {"GOLD", 0, 200000, -1, "GOLD", 0, 0},
      {"GOLD", 0, 500000, -1, "GOLD", 0, 0},
      {"GOLD", 0, 1000000, -1, "GOLD", 0, 0},
      {"GOLD", 0, 500000, -1, "GOLD", 0, 0},
      {"GOLD", 0, 990000, -1, "GOLD", 0, 0},
      {"GOLD", 0, 10000, 40, "GOLD", 0, 0},
      {"GOLD", 0, 500000, -1, "GOLD", 0, 0},
      {"USD", 8, 1000, -1, "GOLD", 0, 0},
};

struct SubRow {
  double amount;
  int32_t prob;
};

// The probabilities add up to 10000.
constexpr SubRow SUBS[] = {{800, 1200}, {1200, 1500}, {1500, 1500}, {1800, 1500}, {2000, 1200},
                           {3000, 950}, {4000, 600},  {5000, 500},  {5500, 400},  {6000, 300},
                           {6500, 200}, {6800, 100},  {7000, 50}};

struct PrizeRow {
  const char* currency;
  int32_t awardType;
  double amount;
  int32_t weight;
};

constexpr PrizeRow WHEEL[] = {{"GOLD", 0, 100, 50},    {"GOLD", 0, 500, 50},    {"GOLD", 0, 1000, 100},
                              {"GOLD", 0, 1500, 120},  {"GOLD", 0, 2000, 200},  {"GOLD", 0, 3000, 320},
                              {"GOLD", 0, 4000, 80},   {"GOLD", 0, 5000, 10},   {"GOLD", 0, 10000, 10},
                              {"GOLD", 0, 80000, 2},   {"USD", 8, 0.01, 40},    {"USD", 8, 0.1, 10},
                              {"USD", 8, 0.5, 5},      {"USD", 8, 1, 3},        {"USD", 8, 5, 0},
                              {"USD", 8, 50, 0},       {"USD", 8, 100, 0},      {"USD", 8, 1000, 0}};

struct SlotRow {
  double amount;
  int32_t weight;
};

constexpr SlotRow SLOTS[] = {{3000, 60},  {4000, 25},   {8000, 7},    {10000, 3},  {20000, 2},
                             {50000, 1},  {100000, 0},  {200000, 0},  {500000, 0}};

}  // namespace

ScratchStrategy BuiltInStrategies::Scratch() {
  ScratchStrategy strategy;
  strategy.extra_num = 3;
  strategy.new_time = 0;
  strategy.new_inter = 24;
  strategy.adsBegin = 2;
  strategy.adsInterval = 2;
  strategy.motivatedConfig = Motivated(4, 3, 0, 0, 0);
  strategy.motivatedConfig.version = VERSION;
  for (const CardRow& row : CARDS) {
    ScratchCardStrategy card;
    card.currency_code = row.currency;
    card.award_type = row.awardType;
    card.card_amount = static_cast<float>(row.amount);
    card.card_prob = row.prob;
    card.sub_currency_code = row.subCurrency;
    card.sub_award_type = row.subAwardType;
    card.sub_amount = static_cast<float>(row.subAmount);
    strategy.cards.push_back(card);
  }
  for (const SubRow& row : SUBS) {
    ScratchSubStrategy sub;
    sub.currency_code = "GOLD";
    sub.award_type = 0;
    sub.sub_amount = static_cast<float>(row.amount);
    sub.sub_prob = row.prob;
    strategy.subs.push_back(sub);
  }
  return strategy;
}

TurntableStrategy BuiltInStrategies::Turntable() {
  TurntableStrategy strategy;
  strategy.adsBegin = 2;
  strategy.adsInterval = 3;
  strategy.motivatedConfig = Motivated(4, 3, 5, 3600, 10);
  strategy.motivatedConfig.version = VERSION;
  int id = 1;
  for (const PrizeRow& row : WHEEL) {
    TurntableItemStrategy prize;
    prize.currencyCode = row.currency;
    prize.id = std::to_string(id++);
    prize.awardType = row.awardType;
    prize.amount = static_cast<float>(row.amount);
    prize.weightForFirst = 0;
    prize.weight = row.weight;
    strategy.configs.push_back(prize);
  }
  return strategy;
}

SlotStrategy BuiltInStrategies::Slot() {
  SlotStrategy strategy;
  strategy.adsBegin = 1;
  strategy.adsInterval = 2;
  strategy.motivatedConfig = Motivated(2, 0, 0, 0, 10);
  strategy.motivatedConfig.version = VERSION;
  strategy.rate = 75;
  SlotPropStrategy free;
  free.type = 3;
  free.ticketCost = 100;
  free.maxTimes = 2;
  free.duration = 36;
  SlotPropStrategy tokens;
  tokens.currencyCode = "LUCKY_SLOT";
  tokens.type = 2;
  tokens.ticketCost = 5;
  tokens.maxTimes = 1;
  tokens.duration = 36;
  strategy.configs = {free, tokens};
  int id = 1;
  for (const SlotRow& row : SLOTS) {
    SlotMotivatedStrategy slot;
    slot.awardType = 0;
    slot.id = std::to_string(id++);
    slot.amount = static_cast<float>(row.amount);
    slot.weight = row.weight;
    slot.currencyCode = "GOLD";
    strategy.slots.push_back(slot);
  }
  return strategy;
}

BoxStrategy BuiltInStrategies::Box() {
  BoxStrategy strategy;
  strategy.adsBegin = 0;
  strategy.adsInterval = 0;
  strategy.motivatedConfig = Motivated(2, 0, 0, 180, 10);
  strategy.motivatedConfig.version = VERSION;
  BoxRewardStrategy coins;
  coins.currencyCode = "GOLD";
  coins.awardType = 0;
  coins.amount = 4000;
  coins.weight = 60;
  BoxRewardStrategy tokens;
  tokens.currencyCode = "LUCKY_SLOT";
  tokens.awardType = 2;
  tokens.amount = 3;
  tokens.weight = 40;
  strategy.configs = {coins, tokens};
  return strategy;
}

}  // namespace glorvin
