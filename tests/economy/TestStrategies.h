#pragma once
// Small strategies whose numbers the tests can follow by hand.

#include <string>
#include <vector>

#include "EconomyFixture.h"
#include "wire/GameStrategies.h"

namespace glorvin::test {

inline SlotMotivatedStrategy SlotPrize(const char* id, float amount, int32_t weight, const char* currency = "GOLD") {
  SlotMotivatedStrategy prize;
  prize.id = id;
  prize.amount = amount;
  prize.weight = weight;
  prize.currencyCode = currency;
  prize.awardType = currency == std::string("GOLD") ? 0 : currency == std::string("USD") ? 8 : 2;
  return prize;
}

inline SlotPropStrategy TokenSpins(int32_t maxTimes, float duration, int32_t ticketCost = 5) {
  SlotPropStrategy config;
  config.type = 2;
  config.ticketCost = ticketCost;
  config.currencyCode = "LUCKY_SLOT";
  config.maxTimes = maxTimes;
  config.duration = duration;
  return config;
}

inline SlotStrategy Slot(MotivatedConfig motivation, std::vector<SlotMotivatedStrategy> prizes, int32_t rate = 75,
                         std::vector<SlotPropStrategy> configs = {TokenSpins(2, 36)}) {
  SlotStrategy strategy;
  strategy.motivatedConfig = std::move(motivation);
  strategy.slots = std::move(prizes);
  strategy.rate = rate;
  strategy.configs = std::move(configs);
  return strategy;
}

inline TurntableItemStrategy WheelPrize(const char* id, float amount, int32_t weight, int32_t weightForFirst = 0,
                                        const char* currency = "GOLD") {
  TurntableItemStrategy prize;
  prize.id = id;
  prize.amount = amount;
  prize.weight = weight;
  prize.weightForFirst = weightForFirst;
  prize.currencyCode = currency;
  return prize;
}

inline TurntableStrategy Wheel(MotivatedConfig motivation, std::vector<TurntableItemStrategy> prizes) {
  TurntableStrategy strategy;
  strategy.motivatedConfig = std::move(motivation);
  strategy.configs = std::move(prizes);
  return strategy;
}

inline BoxRewardStrategy BoxPrize(const char* currency, float amount, int32_t weight, int32_t weightForFirst = 0) {
  BoxRewardStrategy prize;
  prize.currencyCode = currency;
  prize.awardType = currency == std::string("GOLD") ? 0 : 2;
  prize.amount = amount;
  prize.weight = weight;
  prize.weightForFirst = weightForFirst;
  return prize;
}

inline BoxStrategy Box(MotivatedConfig motivation, std::vector<BoxRewardStrategy> prizes) {
  BoxStrategy strategy;
  strategy.motivatedConfig = std::move(motivation);
  strategy.configs = std::move(prizes);
  return strategy;
}

inline ScratchCardStrategy Card(const char* currency, float amount, int32_t prob, const char* subCurrency = "GOLD",
                                float subAmount = 0) {
  ScratchCardStrategy card;
  card.currency_code = currency;
  card.card_amount = amount;
  card.card_prob = prob;
  card.sub_currency_code = subCurrency;
  card.sub_amount = subAmount;
  return card;
}

inline ScratchSubStrategy Sub(const char* currency, float amount, int32_t prob) {
  ScratchSubStrategy sub;
  sub.currency_code = currency;
  sub.sub_amount = amount;
  sub.sub_prob = prob;
  return sub;
}

inline ScratchStrategy Scratch(MotivatedConfig motivation, std::vector<ScratchCardStrategy> cards,
                               std::vector<ScratchSubStrategy> subs, int32_t extraNum = 0) {
  ScratchStrategy strategy;
  strategy.motivatedConfig = std::move(motivation);
  strategy.cards = std::move(cards);
  strategy.subs = std::move(subs);
  strategy.extra_num = extraNum;
  return strategy;
}

}  // namespace glorvin::test
