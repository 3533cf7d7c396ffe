#include "sdk/SampleDocuments.h"

#include <cstdint>

#include "wire/Record.h"
#include "sdk/bridge/SdkRecords.h"

namespace glorvin::sample_documents {

namespace {

constexpr const char* FIRST_CARD_ID = "5f0c2d9a8e6b47c1a3d4e2f1b0c9a877";
constexpr const char* SECOND_CARD_ID = "c41e9b07d2a64f58b3e1a0d9c7f62b14";
constexpr const char* MEDIATION_ID = "8d3f1a6c0b2e4975a1c8e6d40f7b9e23";

ScratchCardDate FirstCard(bool isLock) {
  ScratchCardDate card;
  card.cardId = FIRST_CARD_ID;
  card.title = "3";
  card.isHit = true;
  card.cardAmount = 8000;
  card.subAmount = 100;
  card.isLock = isLock;
  card.isExtra = false;
  return card;
}

std::string ScratchCounters(bool isLock) {
  ScratchData data;
  data.amountCoins = -1;
  data.rewardCoins = -1;
  data.cardNum = 27;
  data.remainCardNum = 27;
  data.extraNum = 3;
  data.remainExtraNum = 3;
  data.card = {FirstCard(isLock)};
  return ToJsonText(data);
}

struct Column {
  const char* columnId;
  int32_t awardMax;
  double chance;
};

constexpr Column COLUMNS[] = {
    {"0b6a3f52-9c1e-4d27-8f40-2e7d1c9a5b63", 200, 20.0}, {"7e21c8d4-3a5f-4b90-b6e2-9f0d4a1c7e58", 300, 30.0},
    {"c9d04e17-6b2a-4f83-a5c1-8e3f7b20d946", 500, 10.0}, {"3f8b6a29-d1c4-47e5-9a0b-c2e6f41d8b70", 100, 28.0},
    {"a2e7d901-5c3b-4e68-8d1f-6b9a0c4e2f35", 800, 5.0},  {"64c1f3b8-0e9d-4a52-b7c6-d3a8e15f9024", 1000, 1.5},
    {"e8b5290c-7f4a-4d1e-9c36-0a2d5b8f1e67", 2000, 0.5}, {"1d4f7a6e-b28c-4059-a3e7-5c9b0d2f8a41", 600, 5.0},
};

}  // namespace

std::string LoadScratch() { return ScratchCounters(true); }
std::string UnLockScratch() { return ScratchCounters(false); }

std::string ScratchTrack() {
  ScratchData data;
  data.amountCoins = 8100;
  data.rewardCoins = 499203823;
  data.cardNum = 27;
  data.remainCardNum = 26;
  data.extraNum = 3;
  data.remainExtraNum = 3;
  ScratchCardDate next;
  next.cardId = SECOND_CARD_ID;
  next.cardAmount = 9000;
  next.subAmount = 4000;
  next.isHit = false;
  next.isLock = true;
  data.card = {FirstCard(false), next};
  return ToJsonText(data);
}

std::string TurntableConfig() {
  glorvin::TurntableConfig config;
  config.usedNum = 5;
  for (const Column& column : COLUMNS) config.mConfigs.push_back({column.columnId, column.awardMax, column.chance});
  return ToJsonText(config);
}

std::string TrackTurntable() {
  glorvin::TrackTurntable data;
  data.columnId = COLUMNS[0].columnId;
  data.amountCoins = 815315;
  data.rewardCoins = 200;
  return ToJsonText(data);
}

std::string SignInConfig() {
  glorvin::SignInConfig config;
  config.currentDay = 3;
  config.signToday = false;
  for (int32_t day = 1; day <= 7; ++day) config.configs.push_back({day, 100 * day, day <= 2, day == 3});
  return ToJsonText(config);
}

std::string TrackSignIn() {
  TrackCallbackData data;
  data.amountCoins = 815315;
  data.rewardCoins = 200;
  return ToJsonText(data);
}

std::string BusinessData() {
  return std::string(R"({"group_id":11185,"plan_id":12121,"configs":[{"config_id":13175,"on_off":"1","med_id":")") +
         MEDIATION_ID + R"(","fst_time":"1","inter_num":"1","inter_time":"1"}]})";
}

}  // namespace glorvin::sample_documents
