#pragma once
// Account-server records: login, balances and balance changes, server time.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "wire/BaseRequestModel.h"
#include "wire/BaseResponse.h"
#include "wire/Record.h"
#include "wire/UserInfo.h"

namespace glorvin {

// One asset amount: a balance, or one reward of a list.
struct AssetsData {
  int32_t assetType = 0;  // 0 coins, 2 slot tokens, 8 cash
  int32_t awardType = 0;
  std::string currencyCode;
  float amount = 0;
  std::string detailId;
  std::string id;
  GLORVIN_RECORD(AssetsData, GV_FIELD(assetType), GV_FIELD(awardType), GV_FIELD(currencyCode), GV_FIELD(amount),
                 GV_FIELD(detailId), GV_FIELD(id))
};

// GET query: "currencies=<code or nothing>&random=...&".
struct AssetsRequestModel : BaseRequestModel {
  std::optional<std::string> currencies;  // absent: every asset
  GLORVIN_RECORD_DERIVED(AssetsRequestModel, BaseRequestModel, GV_PROPERTY(currencies))
};

// A balance change. `secret` = md5(asset key + rd + asset key).
struct AssetRequestModel : BaseRequestModel {
  std::string amount;  // general number text
  std::string assetType;
  std::string transactionType;
  std::string eventName;
  std::string rd;  // milliseconds followed by a random number below 999999
  std::string secret;
  std::string extensions;  // the progress archive text
  GLORVIN_RECORD_DERIVED(AssetRequestModel, BaseRequestModel, GV_FIELD(amount), GV_FIELD(assetType),
                         GV_FIELD(transactionType), GV_FIELD(eventName), GV_FIELD(rd), GV_FIELD(secret),
                         GV_FIELD(extensions))
};

struct LoginResponseData {
  std::string token;
  std::optional<UserInfo> userInfo;
  GLORVIN_RECORD(LoginResponseData, GV_FIELD(token), GV_FIELD(userInfo))
};

struct AccountData {
  std::vector<AssetsData> list;
  GLORVIN_RECORD(AccountData, GV_FIELD(list))
};

using LoginResponse = DataResponse<LoginResponseData>;
using AccountResponse = DataResponse<AccountData>;
// `data`: the balance of the changed asset after the change.
using AssetResponseModel = DataResponse<AssetsData>;
// `data`: the server's date and time, "yyyy-MM-dd HH:mm:ss".
using NowModel = DataResponse<std::string>;

}  // namespace glorvin
