#include "core/AppConfig.h"

#include "base/Clock.h"
#include "base/Runtime.h"
#include "core/Configuration.h"
#include "core/Util.h"
#include "wire/GameServerResponse.h"

namespace glorvin {

AppConfig::AppConfig(Runtime& runtime) : moneyColor(Util::HexToColor("33BA2Aff")) {
  const Configuration& config = runtime.Get<Configuration>();
  EMAIL = config.Text("support_email");
  VERSION_NAME = config.Text("version_name");
  PRIVACY_POLICY_URL = config.Text("privacy_policy_url");
  TERM_SERVICE_URL = config.Text("terms_url");
  const int64_t localMs = runtime.Get<Clock>().LocalMilliseconds();
  DATE_TIME = DateTime::FromSeconds(localMs >= 0 ? localMs / 1000 : (localMs - 999) / 1000);
}

AppConfig& AppConfig::Instance() { return Runtime::Current().Get<AppConfig>(); }

const std::vector<std::pair<std::string, std::string>>& AppConfig::assetEventDict() {
  static const std::vector<std::pair<std::string, std::string>> table = {
      {"00000", "存储"},           {"20001", "开宝箱"},     {"20002", "开宝箱翻倍"}, {"20101", "大转盘"},
      {"20102", "大转盘翻倍"},     {"20201", "刮刮卡大奖"}, {"20202", "刮刮卡小奖"}, {"20203", "刮刮卡大奖翻倍"},
      {"20204", "刮刮卡小奖翻倍"}, {"20301", "老虎机"},     {"20302", "老虎机翻倍"}};
  return table;
}

std::optional<std::string> AppConfig::EventText(std::string_view transactionCode) {
  for (const auto& [code, text] : assetEventDict()) {
    if (code == transactionCode) return text;
  }
  return std::nullopt;
}

int32_t AppConfig::OffsetTo(int64_t serverSeconds) const {
  const int64_t device = std::stoll(Util::GetTimeStamp());
  const int64_t diff = serverSeconds - device;
  return diff > -30 && diff < 30 ? 0 : static_cast<int32_t>(diff);
}

bool AppConfig::ApplyLoginTime(std::string_view now, std::string_view createTime) {
  const auto server = DateTime::Parse(now);
  const auto created = DateTime::Parse(createTime);
  if (!server || !created) return false;
  TIME_OFFSET = OffsetTo(server->Seconds());
  DATE_TIME = server->Date();
  DATA_SECONDS = DATE_TIME.Seconds();
  // Truncating divisions, as the account's day number is counted.
  REGISTER_DAY = static_cast<int32_t>(server->Seconds() / 86400 - created->Seconds() / 86400 + 1);
  return true;
}

std::optional<int64_t> AppConfig::ApplyServerNow(std::string_view now) {
  const auto server = DateTime::Parse(now);
  if (!server) return std::nullopt;
  TIME_OFFSET = OffsetTo(server->Seconds());
  DATE_TIME = server->Date();
  return server->Seconds();
}

AppConfig::ASSETS_TYPE AppConfig::AwardKind(const GameServerAward& award) const {
  const ASSETS_TYPE kind = AssetTypeOf(award.currency, CURRENCY);
  return kind != ASSETS_TYPE::None ? kind : award.GetAssetsType();
}

std::string AppConfig::CurrencySign(std::string_view currency) {
  static constexpr std::pair<std::string_view, std::string_view> SIGNS[] = {
      {"USD", "$"}, {"EUR", "€"},   {"GBP", "£"},  {"JPY", "¥"}, {"CNY", "¥"}, {"INR", "₹"},
      {"KRW", "₩"}, {"RUB", "₽"}, {"BRL", "R$"}, {"PHP", "₱"}, {"VND", "₫"}, {"TRY", "₺"}};
  for (const auto& [code, sign] : SIGNS) {
    if (code == currency) return std::string(sign);
  }
  return currency.empty() ? std::string("$") : std::string(currency) + " ";
}

void AppConfig::NextServerDay() {
  DATA_SECONDS += 86400;
  DATE_TIME = DateTime::FromSeconds(DATA_SECONDS);
}

}  // namespace glorvin
