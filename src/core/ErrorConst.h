#pragma once
// The number start-up shows after "Error:" when a stage fails.

#include <cstdint>

namespace glorvin {

struct ErrorConst {
  static constexpr int32_t ERROR_NO_AB = 0;      // strategy stage: not a target user
  static constexpr int32_t ERROR_LOGIN = 1;      // login
  static constexpr int32_t ERROR_SIGN = 2;       // daily sign-in data
  static constexpr int32_t ERROR_ACCOUNT = 3;    // account balances
  static constexpr int32_t ERROR_BOX = 4;        // treasure box data
  static constexpr int32_t ERROR_CARD = 5;       // scratch card data
  static constexpr int32_t ERROR_GUIDE = 6;      // new-user guide data
  static constexpr int32_t ERROR_TURNTABLE = 7;  // wheel data
  static constexpr int32_t ERROR_STRATEGY = 8;   // strategy document
  static constexpr int32_t ERROR_DATE = 9;       // server time check
};

}  // namespace glorvin
