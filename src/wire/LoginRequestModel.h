#pragma once
// The device description sent at login and reused by the game-server requests.

#include <string>

#include "wire/BaseRequestModel.h"

namespace glorvin {

struct LoginRequestModel : BaseRequestModel {
  std::string country;
  std::string appkey;
  std::string gaid;
  std::string aid;
  std::string timezone;  // "GMT+08:00"
  bool is_vpn = false;
  bool is_root = false;
  bool is_agency = false;
  bool is_debug = false;
  GLORVIN_RECORD_DERIVED(LoginRequestModel, BaseRequestModel, GV_FIELD(country), GV_FIELD(appkey), GV_FIELD(gaid),
                         GV_FIELD(aid), GV_FIELD(timezone), GV_FIELD(is_vpn), GV_FIELD(is_root), GV_FIELD(is_agency),
                         GV_FIELD(is_debug))
};

}  // namespace glorvin
