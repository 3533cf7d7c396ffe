#pragma once
// The constants and run-time values the rest of the game cites: version texts, asset codes,
// the award-type mapping, the transaction codes of balance changes, the server-time values and
// the logged-in visitor. Settings (support mail, links, version name) come from Configuration.
//
// Server time: the login reply's "now" and "createTime" are plain wall-clock texts. From them
// follow the offset of the server clock to the device clock (TIME_OFFSET, 0 when within 30 s),
// the server day (DATE_TIME, at 00:00), its start in seconds (DATA_SECONDS) and the account's
// day number (REGISTER_DAY, 1 on the day it was created).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Math.h"
#include "core/DateTime.h"
#include "wire/AssetType.h"
#include "wire/LoginRequestModel.h"
#include "wire/UserInfo.h"

namespace glorvin {

class Runtime;
struct GameServerAward;

class AppConfig {
 public:
  explicit AppConfig(Runtime& runtime);
  static AppConfig& Instance();

  static constexpr const char* VERSION_CODE = "3";
  static constexpr const char* SDK_VERSION_NAME = "1.0.2";
  static constexpr const char* API_VERSION = "1";
  static constexpr const char* ASSETS_COIN = ASSET_CODE_COIN;
  static constexpr const char* ASSETS_MONEY = ASSET_CODE_MONEY;
  static constexpr const char* ASSETS_SLOT = ASSET_CODE_SLOT;

  enum class SceneType : int32_t {
    None = 0,
    Main = 1,
    Slot = 2,
    Spin = 3,
    CheckIn = 4,
    NewGuide = 5,
    Loading = 6,
    Turntable = 7
  };
  using ASSETS_TYPE = AssetType;

  // The kind of an award number or asset code (AssetTypeOf).
  static ASSETS_TYPE GetAwardType(int32_t type) { return AssetTypeOf(type); }
  static ASSETS_TYPE GetAwardType(std::string_view code) { return AssetTypeOf(code); }

  // The kind of a game-server award for this visitor: by its asset code, where the visitor's own
  // currency (CURRENCY) names cash too; an award whose code names no kind goes by its number.
  ASSETS_TYPE AwardKind(const GameServerAward& award) const;
  // The sign cash of `currency` is written with: "$" for "USD", "€" for "EUR", ...; a code
  // without a sign of its own is written out, with a space ("CHF ").
  static std::string CurrencySign(std::string_view currency);

  // Transaction code -> event text of balance changes, in table order.
  static const std::vector<std::pair<std::string, std::string>>& assetEventDict();
  // The event text of a code, or nullopt for a code outside the table.
  static std::optional<std::string> EventText(std::string_view transactionCode);

  // Applies the login reply's clock: TIME_OFFSET, DATE_TIME, DATA_SECONDS and REGISTER_DAY.
  // False (and nothing changed) when either text is not a date and time.
  bool ApplyLoginTime(std::string_view now, std::string_view createTime);
  // Applies a later reading of the server clock: TIME_OFFSET and DATE_TIME only. Returns the
  // server's seconds since 1970-01-01 00:00, or nullopt when the text is not a date and time.
  std::optional<int64_t> ApplyServerNow(std::string_view now);
  // The day roll-over: the server day moves on by 86400 seconds.
  void NextServerDay();
  // The server day as the text that prefixes dated settings keys.
  std::string DateText() const { return DATE_TIME.ToString(); }

  std::string EMAIL;         // support mail address
  std::string VERSION_NAME;  // the app's version name
  bool IS_DEBUG = false;
  std::string PRIVACY_POLICY_URL;
  std::string TERM_SERVICE_URL;
  int64_t life = 0;
  Color moneyColor;
  std::optional<UserInfo> userInfo;
  std::optional<LoginRequestModel> baseRequestInfo;
  int32_t TIME_OFFSET = 0;
  DateTime DATE_TIME;
  int64_t DATA_SECONDS = 0;
  int32_t REGISTER_DAY = 0;
  std::string CURRENCY = "USD";

 private:
  int32_t OffsetTo(int64_t serverSeconds) const;
};

}  // namespace glorvin
