#pragma once
// The `code` values of the server's envelopes. 0 and 9 are the protocol's own; the client knows
// 30200 (a lotto draw is running) and the withdrawal message "20008" (the daily limit) by number.

#include <cstdint>

namespace glorvin::server::reply_code {

inline constexpr int32_t OK = 0;
inline constexpr int32_t SUSPENDED = 9;

// The envelope and the session.
inline constexpr int32_t BAD_ENVELOPE = 1001;  // not Base64, or does not decrypt
inline constexpr int32_t BAD_SIGN = 1002;
inline constexpr int32_t BAD_TOKEN = 1003;
inline constexpr int32_t BAD_REQUEST = 1004;  // not the record the path takes

// Balances.
inline constexpr int32_t BAD_SECRET = 2001;
inline constexpr int32_t REPLAYED_RD = 2002;
inline constexpr int32_t INSUFFICIENT_BALANCE = 2003;
inline constexpr int32_t UNKNOWN_ASSET = 2004;
inline constexpr int32_t BAD_AMOUNT = 2005;
inline constexpr int32_t UNKNOWN_TRANSACTION = 2006;
inline constexpr int32_t BALANCE_LIMIT = 2007;         // the balance would pass MAX_BALANCE_MICROS
inline constexpr int32_t AMOUNT_OUT_OF_BOUNDS = 2008;  // more than the transaction code may move

// Withdrawals.
inline constexpr int32_t UNKNOWN_OFFER = 2101;
inline constexpr int32_t BAD_ACCOUNT = 2102;
inline constexpr int32_t DUPLICATE_WITHDRAWAL = 2103;  // the same request again within a minute
inline constexpr int32_t WITHDRAW_DAILY_LIMIT = 20008;

// Lotto.
inline constexpr int32_t LOTTO_DRAWING = 30200;
inline constexpr int32_t LOTTO_BAD_TICKET = 30201;
inline constexpr int32_t LOTTO_TICKET_LIMIT = 30202;
inline constexpr int32_t LOTTO_ALREADY_CLAIMED = 30203;
inline constexpr int32_t LOTTO_NO_TICKET = 30204;
inline constexpr int32_t LOTTO_NOT_DRAWN = 30205;
inline constexpr int32_t LOTTO_UNKNOWN_ACTIVITY = 30206;

// Game server.
inline constexpr int32_t UNKNOWN_GAME = 40001;
inline constexpr int32_t ALREADY_TAKEN = 40002;  // registration award, today's sign-in
inline constexpr int32_t NOT_DOUBLABLE = 40003;
inline constexpr int32_t NOT_READY = 40004;  // box countdown running, no card left

// Strategy gateway.
inline constexpr int32_t GATEWAY_UNAUTHORIZED = 10401;
inline constexpr int32_t GATEWAY_UNKNOWN_APP = 10402;

inline constexpr int32_t INTERNAL = 5000;

}  // namespace glorvin::server::reply_code
