#pragma once
// Activity data common to the server-side activities; the wheel's progress record builds on it.

#include <cstdint>
#include <string>
#include <vector>

#include "wire/AccountRecords.h"
#include "wire/Record.h"

namespace glorvin {

struct BaseData {
  int32_t activityId = 0;
  std::string activityCode;
  std::string name;
  std::string curStatus;  // JSON text of the current reward
  std::string uaStatus;   // JSON text of the visitor's progress
  std::vector<AssetsData> balances;
  int32_t adsBegin = 0;
  int32_t adsInterval = 0;
  std::string versionId;
  GLORVIN_RECORD(BaseData, GV_FIELD(activityId), GV_FIELD(activityCode), GV_FIELD(name), GV_FIELD(curStatus),
                 GV_FIELD(uaStatus), GV_FIELD(balances), GV_FIELD(adsBegin), GV_FIELD(adsInterval), GV_FIELD(versionId))
};

}  // namespace glorvin
