#pragma once
// Account-server records of the lotto (activity 60): the tracking request and its reply, and the
// history pages.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "wire/AccountRecords.h"
#include "wire/BaseRequestModel.h"
#include "wire/BaseResponse.h"
#include "wire/Record.h"

namespace glorvin {

// Serialized with its nulls into LettoRequestModel::uaStatus.
struct LettoRequest {
  int32_t type = 0;                                 // 0 state, 1 submit a ticket, 2 claim a period
  std::optional<std::string> period;                // type 2 only
  int32_t redNumber = 0;                            // type 1 only
  std::optional<std::vector<int32_t>> blueNumbers;  // type 1 only
  GLORVIN_RECORD(LettoRequest, GV_FIELD(type), GV_FIELD(period), GV_FIELD(redNumber), GV_FIELD(blueNumbers))
};

struct LettoRequestModel : BaseRequestModel {
  int32_t activityId = 60;
  std::string uaStatus;  // JSON text of a LettoRequest
  GLORVIN_RECORD_DERIVED(LettoRequestModel, BaseRequestModel, GV_FIELD(activityId), GV_FIELD(uaStatus))
};

struct LettoHistoryRequest : BaseRequestModel {
  int32_t pageSize = 0;
  int32_t pageNum = 0;
  GLORVIN_RECORD_DERIVED(LettoHistoryRequest, BaseRequestModel, GV_PROPERTY(pageSize), GV_PROPERTY(pageNum))
};

struct LettoNumber {
  std::string period;
  int32_t redNumber = 0;
  std::vector<int32_t> blueNumbers;
  GLORVIN_RECORD(LettoNumber, GV_FIELD(period), GV_FIELD(redNumber), GV_FIELD(blueNumbers))
};

// One period: the visitor's tickets and, once drawn, the winning numbers.
struct LettoHistroy {
  std::string period;
  std::vector<LettoNumber> list;
  std::optional<LettoNumber> win;
  GLORVIN_RECORD(LettoHistroy, GV_FIELD(period), GV_FIELD(list), GV_FIELD(win))
};

struct LettoProgress {
  std::optional<LettoHistroy> history;  // the last finished period
  std::optional<LettoHistroy> current;  // the open period
  int32_t countdown = 0;                // seconds to the draw
  int32_t drawStatus = 0;               // 1 while the draw runs
  std::vector<AssetsData> levels;       // prize levels
  GLORVIN_RECORD(LettoProgress, GV_FIELD(history), GV_FIELD(current), GV_FIELD(countdown), GV_FIELD(drawStatus),
                 GV_FIELD(levels))
};

struct LettoResponse {
  int32_t activityId = 0;
  int32_t activityCode = 0;
  std::string curStatus;                           // JSON text of a list of AssetsData: a claim's rewards
  std::string uaStatus;                            // JSON text of a LettoProgress
  std::optional<std::vector<AssetsData>> rewards;  // filled on the client from curStatus
  std::vector<AssetsData> balances;
  std::optional<LettoProgress> progress;  // filled on the client from uaStatus
  GLORVIN_RECORD(LettoResponse, GV_FIELD(activityId), GV_FIELD(activityCode), GV_FIELD(curStatus), GV_FIELD(uaStatus),
                 GV_FIELD(rewards), GV_FIELD(balances), GV_FIELD(progress))
};

struct LettoHistoryResponse {
  std::vector<LettoNumber> list;
  GLORVIN_RECORD(LettoHistoryResponse, GV_FIELD(list))
};

using LettoResponseModel = DataResponse<LettoResponse>;
using LettoHistoryResponseModel = DataResponse<LettoHistoryResponse>;

}  // namespace glorvin
