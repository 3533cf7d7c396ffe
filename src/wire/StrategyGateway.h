/*
 * Plain data records that carry a strategy query out and its answer back, with JSON nested inside
 * JSON text. On the way out a BIZData sits as an object inside a StrategyDataBody, which is
 * written to text and placed in StrategyBody.data. On the way back BaseStrategy holds a
 * BaseDataStrategy whose data is again text, so reading it takes two decodes: first the envelope,
 * then the StrategyListData inside. BIZExtraData stands apart and goes out as a text of its own.
 */
#pragma once
// The strategy gateway's request and reply, and the extra data of the SDK's strategy request.
// The request's `data` and the reply's `data.data` are JSON texts of the records below.

#include <cstdint>
#include <optional>
#include <string>

#include "wire/BaseResponse.h"
#include "wire/Record.h"

namespace glorvin {

struct BIZData {
  bool is_vpn = false;
  bool is_root = false;
  bool is_agency = false;
  bool is_debug = false;
  std::string productversioncode;
  std::string productversionname;
  std::string channel;
  std::string white_list;
  int32_t days_register = 0;
  int32_t times_withdraw = 0;
  int32_t times_withdraw_cash = 0;
  std::string user_balance;
  std::string user_balance_cash;
  // A member takes part in the record through its GV_FIELD entry, so a new field has to be added
  // both above and here.
  GLORVIN_RECORD(BIZData, GV_FIELD(is_vpn), GV_FIELD(is_root), GV_FIELD(is_agency), GV_FIELD(is_debug),
                 GV_FIELD(productversioncode), GV_FIELD(productversionname), GV_FIELD(channel), GV_FIELD(white_list),
                 GV_FIELD(days_register), GV_FIELD(times_withdraw), GV_FIELD(times_withdraw_cash),
                 GV_FIELD(user_balance), GV_FIELD(user_balance_cash))
};

struct StrategyDataBody {
  std::string server_flag;
  std::string app_secret;
  std::string google_id;
  std::string channel_code;
  std::string user_id;
  std::string business_codes;  // comma-separated
  std::string sdk_version_name;
  std::string bat_id;
  std::string brand;
  std::string country_code_client;
  std::string model;
  std::string os_version_name;
  std::string product_version_code;
  std::string product_version_name;
  // A nested record, so it becomes a JSON object within this body, not a second layer of quoted
  // text.
  BIZData biz_action;
  GLORVIN_RECORD(StrategyDataBody, GV_FIELD(server_flag), GV_FIELD(app_secret), GV_FIELD(google_id),
                 GV_FIELD(channel_code), GV_FIELD(user_id), GV_FIELD(business_codes), GV_FIELD(sdk_version_name),
                 GV_FIELD(bat_id), GV_FIELD(brand), GV_FIELD(country_code_client), GV_FIELD(model),
                 GV_FIELD(os_version_name), GV_FIELD(product_version_code), GV_FIELD(product_version_name),
                 GV_FIELD(biz_action))
};

struct StrategyBody {
  std::string app_key;
  int32_t handle_type = 0;
  std::string data;  // JSON text of a StrategyDataBody
  std::string sign;
  GLORVIN_RECORD(StrategyBody, GV_FIELD(app_key), GV_FIELD(handle_type), GV_FIELD(data), GV_FIELD(sign))
};

// The range check behind DecodeReply looks at handle_type but passes over strings, and its depth
// and width limits see data as one string. What is inside that text is checked only when it is
// decoded itself.
struct BaseDataStrategy {
  std::string data;  // JSON text of a StrategyListData
  std::string sign;
  int32_t handle_type = 0;
  GLORVIN_RECORD(BaseDataStrategy, GV_FIELD(data), GV_FIELD(sign), GV_FIELD(handle_type))
};

using BaseStrategy = DataResponse<BaseDataStrategy>;

// Sent as JSON text with the SDK's strategy request.
struct BIZExtraData {
  int32_t days_register = 0;
  int32_t times_withdraw = 0;
  int32_t times_withdraw_cash = 0;
  // Both balances are texts while the counts around them are 32-bit numbers.
  std::string user_balance;
  std::string user_balance_cash;
  int32_t todaytimes_luckyscratchcash = 0;
  int32_t todaytimes_luckyslotcash = 0;
  int32_t todaytimes_turntablecash = 0;
  int32_t todaytimes_openboxcash = 0;
  GLORVIN_RECORD(BIZExtraData, GV_FIELD(days_register), GV_FIELD(times_withdraw), GV_FIELD(times_withdraw_cash),
                 GV_FIELD(user_balance), GV_FIELD(user_balance_cash), GV_FIELD(todaytimes_luckyscratchcash),
                 GV_FIELD(todaytimes_luckyslotcash), GV_FIELD(todaytimes_turntablecash),
                 GV_FIELD(todaytimes_openboxcash))
};

}  // namespace glorvin
