#pragma once
// Account-server records of the wallet: withdrawal offers, requests and their history.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "wire/BaseRequestModel.h"
#include "wire/BaseResponse.h"
#include "wire/Record.h"

namespace glorvin {

// The list queries (GET) and the withdrawal form post write the same four properties.
struct WithdrawRequestModel : BaseRequestModel {
  int32_t assetType = 0;  // 0 coin redemption, 8 cash
  std::optional<std::string> paymentTypeCode;
  std::optional<std::string> paymentAccount;  // an e-mail address
  float paymentAmount = 0;
  GLORVIN_RECORD_DERIVED(WithdrawRequestModel, BaseRequestModel, GV_PROPERTY(assetType), GV_PROPERTY(paymentTypeCode),
                         GV_PROPERTY(paymentAccount), GV_PROPERTY(paymentAmount))
};

// An offer, or a past request.
struct WithdrawData {
  float amount = 0;
  std::string paymentType;
  std::string assetType;
  int32_t billStatus = 0;  // 0 or 1 under review, 2 failed, 3 settled
  std::string createTime;
  std::string symbol;
  int32_t type = 0;      // set by the wallet screens: 0 coin offer, 8 cash offer
  float coinAmount = 0;  // dollar value of 1000 coins
  std::string id;
  int32_t fundType = 0;  // non-zero for cash
  GLORVIN_RECORD(WithdrawData, GV_FIELD(amount), GV_FIELD(paymentType), GV_FIELD(assetType), GV_FIELD(billStatus),
                 GV_FIELD(createTime), GV_FIELD(symbol), GV_FIELD(type), GV_FIELD(coinAmount), GV_FIELD(id),
                 GV_FIELD(fundType))
};

struct WithdrawHistoryData {
  float withdrawTotal = 0;
  std::vector<WithdrawData> list;
  GLORVIN_RECORD(WithdrawHistoryData, GV_FIELD(withdrawTotal), GV_FIELD(list))
};

struct WithdrawResultData {
  float amount = 0;
  std::string paymentTypeCode;
  std::string assetType;
  int32_t billStatus = 0;
  std::string createTime;
  std::string symbol;
  std::string paymentAccount;
  std::string paymentName;
  GLORVIN_RECORD(WithdrawResultData, GV_FIELD(amount), GV_FIELD(paymentTypeCode), GV_FIELD(assetType),
                 GV_FIELD(billStatus), GV_FIELD(createTime), GV_FIELD(symbol), GV_FIELD(paymentAccount),
                 GV_FIELD(paymentName))
};

using WithdrawLimitResponseModel = DataResponse<std::vector<WithdrawData>>;
using WithdrawHistoryResponseModel = DataResponse<WithdrawHistoryData>;
using WithdrawResponseModel = DataResponse<WithdrawResultData>;

}  // namespace glorvin
