#pragma once
// The envelope of every account-server, game-server and gateway reply: `code` 0 is success, 9 a
// suspended account, anything else a failure with that code. A reply record adds its `data`,
// which stays absent when the server sends none.

#include <cstdint>
#include <optional>
#include <string>

#include "wire/Record.h"

namespace glorvin {

struct BaseResponse {
  int32_t code = 0;
  std::string msg;
  GLORVIN_RECORD(BaseResponse, GV_FIELD(code), GV_FIELD(msg))
};

template <class Data>
struct DataResponse : BaseResponse {
  std::optional<Data> data;
  GLORVIN_RECORD_DERIVED(DataResponse, BaseResponse, GV_FIELD(data))
};

}  // namespace glorvin
