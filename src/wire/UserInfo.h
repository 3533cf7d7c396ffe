#pragma once
// The visitor as the account server returns it at login.

#include <cstdint>
#include <string>

#include "wire/Record.h"

namespace glorvin {

struct UserInfo {
  std::string gender;
  int32_t age = 0;
  std::string country;
  std::string currency;
  std::string setCurrencyCount;
  std::string timezone;
  std::string invitationCode;
  std::string now;         // the server's current date and time
  std::string createTime;  // when the account was created
  std::string extensions;  // the server-side progress archive, a JSON text
  std::string uid;
  GLORVIN_RECORD(UserInfo, GV_FIELD(gender), GV_FIELD(age), GV_FIELD(country), GV_FIELD(currency),
                 GV_FIELD(setCurrencyCount), GV_FIELD(timezone), GV_FIELD(invitationCode), GV_FIELD(now),
                 GV_FIELD(createTime), GV_FIELD(extensions), GV_FIELD(uid))
};

}  // namespace glorvin
