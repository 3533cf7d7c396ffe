/*
 * Plain data records for the scratch, slot, turntable and box strategies, plus native-ad and
 * update settings. Each game strategy holds its own advertising numbers, a MotivatedConfig and one
 * or two lists of entries. There is no logic or range checking here, so code that reads them must
 * cope with zeros and empty lists. Each struct names its members again in GLORVIN_RECORD, and the
 * two have to be kept in step.
 */
#pragma once
// The per-game strategies of the A/B document. Numbers may arrive as texts; a null or an empty
// text leaves a member at 0.

#include <cstdint>
#include <string>
#include <vector>

#include "wire/Record.h"

namespace glorvin {

// How many plays are free, paid by a video or locked behind a cool-down.
struct MotivatedConfig {
  // The counters here are separate from the adsBegin and adsInterval of the strategy that contains
  // this record.
  int32_t beginTimes = 0;
  int32_t motivatedRate = 0;
  int32_t interval = 0;
  float duration = 0;  // seconds
  int32_t maxTimes = 0;
  std::string version;  // not in the document: the strategy's version id, or "location" for the built-in one
  GLORVIN_RECORD(MotivatedConfig, GV_FIELD(beginTimes), GV_FIELD(motivatedRate), GV_FIELD(interval), GV_FIELD(duration),
                 GV_FIELD(maxTimes), GV_FIELD(version))
};

// A card describes two prizes: card_amount goes with currency_code and award_type, and sub_amount
// with the members prefixed sub_.
struct ScratchCardStrategy {
  std::string currency_code;
  // 0 is itself a valid award type (coins), so a value left at 0 cannot be told apart from a real
  // coin award.
  int32_t award_type = 0;
  // Amounts are floats: fractions such as 0.1 are approximate, and whole numbers are exact only up
  // to 16,777,216.
  float card_amount = 0;
  int32_t card_prob = 0;
  float sub_amount = 0;
  int32_t sub_award_type = 0;
  std::string sub_currency_code;
  int32_t defaultInterstitial = 0;
  int32_t defaultMotivated = 0;
  // Set by the scratch deck, not carried by the document.
  bool hit = false;
  // These flags start false, so a new card is neither a hit nor locked until the deck says
  // otherwise.
  bool isExtra = false;
  bool isLock = false;
  bool canPlayIns = false;
  GLORVIN_RECORD(ScratchCardStrategy, GV_FIELD(currency_code), GV_FIELD(award_type), GV_FIELD(card_amount),
                 GV_FIELD(card_prob), GV_FIELD(sub_amount), GV_FIELD(sub_award_type), GV_FIELD(sub_currency_code),
                 GV_FIELD(defaultInterstitial), GV_FIELD(defaultMotivated), GV_FIELD(hit), GV_FIELD(isExtra),
                 GV_FIELD(isLock), GV_FIELD(canPlayIns))
};

// Here award_type and currency_code belong to sub_amount, although they carry no sub_ prefix as
// they do in a card.
struct ScratchSubStrategy {
  std::string currency_code;
  int32_t award_type = 0;
  int32_t sub_prob = 0;
  float sub_amount = 0;
  GLORVIN_RECORD(ScratchSubStrategy, GV_FIELD(currency_code), GV_FIELD(award_type), GV_FIELD(sub_prob),
                 GV_FIELD(sub_amount))
};

struct ScratchStrategy {
  int32_t extra_num = 0;
  float new_time = 0;
  float new_inter = 0;
  int32_t adsBegin = 0;
  int32_t adsInterval = 0;
  MotivatedConfig motivatedConfig;
  // Nothing here ties the two lists together by length or index, and either may be empty.
  std::vector<ScratchCardStrategy> cards;
  std::vector<ScratchSubStrategy> subs;
  GLORVIN_RECORD(ScratchStrategy, GV_FIELD(extra_num), GV_FIELD(new_time), GV_FIELD(new_inter), GV_FIELD(adsBegin),
                 GV_FIELD(adsInterval), GV_FIELD(motivatedConfig), GV_FIELD(cards), GV_FIELD(subs))
};

struct SlotPropStrategy {
  int32_t type = 0;
  int32_t ticketCost = 0;
  // The slot, turntable and box entries spell this currencyCode, while the scratch records use
  // currency_code.
  std::string currencyCode;
  int32_t maxTimes = 0;
  float duration = 0;
  GLORVIN_RECORD(SlotPropStrategy, GV_FIELD(type), GV_FIELD(ticketCost), GV_FIELD(currencyCode), GV_FIELD(maxTimes),
                 GV_FIELD(duration))
};

struct SlotMotivatedStrategy {
  int32_t awardType = 0;
  std::string id;
  float amount = 0;
  int32_t weight = 0;
  std::string currencyCode;
  GLORVIN_RECORD(SlotMotivatedStrategy, GV_FIELD(awardType), GV_FIELD(id), GV_FIELD(amount), GV_FIELD(weight),
                 GV_FIELD(currencyCode))
};

// The two lists hold different kinds of entry: configs have a ticket cost and limits, slots have
// an award and a weight.
struct SlotStrategy {
  int32_t adsBegin = 0;
  int32_t adsInterval = 0;
  MotivatedConfig motivatedConfig;
  int32_t rate = 0;
  std::vector<SlotPropStrategy> configs;
  std::vector<SlotMotivatedStrategy> slots;
  GLORVIN_RECORD(SlotStrategy, GV_FIELD(adsBegin), GV_FIELD(adsInterval), GV_FIELD(motivatedConfig), GV_FIELD(rate),
                 GV_FIELD(configs), GV_FIELD(slots))
};

struct TurntableItemStrategy {
  std::string currencyCode;
  std::string id;
  int32_t awardType = 0;
  float amount = 0;
  // The two weights are independent values, and the record does not enforce a total for either.
  int32_t weightForFirst = 0;
  int32_t weight = 0;
  GLORVIN_RECORD(TurntableItemStrategy, GV_FIELD(currencyCode), GV_FIELD(id), GV_FIELD(awardType), GV_FIELD(amount),
                 GV_FIELD(weightForFirst), GV_FIELD(weight))
};

struct TurntableStrategy {
  int32_t adsBegin = 0;
  int32_t adsInterval = 0;
  MotivatedConfig motivatedConfig;
  std::vector<TurntableItemStrategy> configs;
  GLORVIN_RECORD(TurntableStrategy, GV_FIELD(adsBegin), GV_FIELD(adsInterval), GV_FIELD(motivatedConfig),
                 GV_FIELD(configs))
};

// Has the same members as a turntable item except for the id, so an entry can be told apart only
// by its contents or its position.
struct BoxRewardStrategy {
  std::string currencyCode;
  int32_t awardType = 0;
  float amount = 0;
  int32_t weightForFirst = 0;
  int32_t weight = 0;
  GLORVIN_RECORD(BoxRewardStrategy, GV_FIELD(currencyCode), GV_FIELD(awardType), GV_FIELD(amount),
                 GV_FIELD(weightForFirst), GV_FIELD(weight))
};

// Laid out like TurntableStrategy; only the entry type of configs differs.
struct BoxStrategy {
  int32_t adsBegin = 0;
  int32_t adsInterval = 0;
  MotivatedConfig motivatedConfig;
  std::vector<BoxRewardStrategy> configs;
  GLORVIN_RECORD(BoxStrategy, GV_FIELD(adsBegin), GV_FIELD(adsInterval), GV_FIELD(motivatedConfig), GV_FIELD(configs))
};

// Stands apart from the game strategies and has no MotivatedConfig.
struct NativeStrategy {
  int32_t nativeAdBegin = 0;
  int32_t nativeAdInterval = 0;
  int32_t nativeAdMax = 0;
  GLORVIN_RECORD(NativeStrategy, GV_FIELD(nativeAdBegin), GV_FIELD(nativeAdInterval), GV_FIELD(nativeAdMax))
};

struct UpdateStrategy {
  // An int rather than a bool, so test it against zero and not against 1.
  int32_t isUpdate = 0;  // non-zero: offer an update
  std::string Content;
  std::string Url;
  GLORVIN_RECORD(UpdateStrategy, GV_FIELD(isUpdate), GV_FIELD(Content), GV_FIELD(Url))
};

}  // namespace glorvin
