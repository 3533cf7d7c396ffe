#pragma once
// The paths and codes both ends of the protocol name: the account server's operations, the game
// server's operations and game codes, the strategy gateway and its business codes. Encrypted GET
// paths end in "?cdata=", so the encrypted query text becomes the value of "cdata".

namespace glorvin::server_paths {

// Account server.
inline constexpr const char* LOGIN = "/api/v1/login/visitor_qz";
inline constexpr const char* ACCOUNT = "/api/v1/account?cdata=";
inline constexpr const char* BALANCE_CHANGE = "/api/v1/account/dbalance";
inline constexpr const char* WITHDRAW_LIST = "/api/v1/withdrawals/amountType?cdata=";
inline constexpr const char* WITHDRAW_HISTORY = "/api/v1/withdrawals?cdata=";
inline constexpr const char* WITHDRAW = "/api/v1/withdrawals";
inline constexpr const char* NOW = "/api/v1/now";
inline constexpr const char* LETTO = "/api/v1/ua/tracking/";
inline constexpr const char* LETTO_HISTORY = "/api/v1/luckylotto?cdata=";

// Game server.
inline constexpr const char* GAME_INFO = "/api/v1/game/start";
inline constexpr const char* GAME_REWARD = "/api/v1/game/finished";
inline constexpr const char* GAME_DOUBLE = "/api/v1/game/doubled";
inline constexpr const char* GAME_AD = "/api/v1/stat";

inline constexpr const char* GAME_CODE_REGISTER = "GameRegister";
inline constexpr const char* GAME_CODE_SIGNIN = "GameSignin";
inline constexpr const char* GAME_CODE_SCRATCH = "GameLuckyScratch";
inline constexpr const char* GAME_CODE_BOX = "GameOpenbox";
inline constexpr const char* GAME_CODE_SLOT = "GameLuckySlot";
inline constexpr const char* GAME_CODE_TURNTABLE = "GameTurnTable";
inline constexpr const char* GAME_CODE_APPWALL = "GameAppwall";
inline constexpr const char* GAME_CODE_INVITE = "GameInvite";

// Strategy gateway.
inline constexpr const char* STRATEGY = "/gateway/open/api/v1/ab/met";

inline constexpr const char* STRATEGY_SCRATCH = "scratch_cash";
inline constexpr const char* STRATEGY_SLOT = "slot_cash";
inline constexpr const char* STRATEGY_TURNTABLE = "turntable_cash";
inline constexpr const char* STRATEGY_BOX = "box_cash";
inline constexpr const char* STRATEGY_TARGET_USER = "4";
inline constexpr const char* STRATEGY_NATIVE_AD = "ad_native";
inline constexpr const char* STRATEGY_UPDATE = "isUpdate";

}  // namespace glorvin::server_paths
