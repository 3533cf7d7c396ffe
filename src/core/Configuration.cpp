#include "core/Configuration.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "wire/Json.h"

namespace glorvin {

const std::vector<std::string>& Configuration::KnownKeys() {
  static const std::vector<std::string> keys = {
      "account_url", "game_url", "strategy_url", "aes_key", "aes_iv", "asset_key", "ab_test_key", "ab_test_secret",
      "support_email", "version_name", "privacy_policy_url", "terms_url", "account_timeout_ms", "game_timeout_ms",
      "strategy_timeout_ms", "max_reply_bytes",
      // Fixed texts of the strategy request of desktop builds.
      "strategy_google_id", "strategy_bat_id", "strategy_brand", "strategy_model", "strategy_white_list",
      // The monetisation SDK's keys and unit ids.
      "sdk.app_key", "sdk.ins_ad_unit_id", "sdk.video_ad_unit_id", "sdk.native_ad_unit_id", "sdk.offer_wall_unit_id",
      "sdk.ad_network_game_id", "sdk.iron_source_key", "sdk.tapjoy_key", "sdk.mintegral_id", "sdk.mintegral_key",
      "sdk.ad_colony_id", "sdk.fyber_id", "sdk.fyber_offer_wall_id", "sdk.fyber_token", "sdk.tcash_key",
      "sdk.vungle_key", "sdk.inmobi_account_id", "sdk.banner_unit_id", "sdk.chart_boost_app_id",
      "sdk.chart_boost_app_signature",
      // Desktop runs without the SDK: no reward video is ever ready (to see the ad-not-ready paths).
      "sdk.videos_unavailable",
      // For the local server the game starts itself: a plan file read over its built-in plan, and a
      // file of strategy items that take the place of the built-in document's of the same business code.
      "server.plan", "server.strategy_items"};
  return keys;
}

bool Configuration::IsSecret(std::string_view key) {
  return key == "aes_key" || key == "aes_iv" || key == "asset_key" || key == "ab_test_secret" ||
         key.find("key") != std::string_view::npos || key.find("secret") != std::string_view::npos ||
         key.find("token") != std::string_view::npos || key.find("signature") != std::string_view::npos;
}

Result<void> Configuration::LoadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return MakeError("cannot read configuration file " + path);
  std::stringstream buffer;
  buffer << in.rdbuf();
  auto loaded = LoadText(buffer.str());
  if (!loaded) return MakeError("configuration file " + path + ": " + loaded.ErrorText());
  return {};
}

namespace {
void Merge(Configuration::Json& into, const Configuration::Json& from) {
  for (auto it = from.begin(); it != from.end(); ++it) {
    if (it.value().is_object() && into.contains(it.key()) && into[it.key()].is_object()) {
      Merge(into[it.key()], it.value());
    } else {
      into[it.key()] = it.value();
    }
  }
}
}  // namespace

Result<void> Configuration::LoadText(std::string_view jsonText) {
  // The merge, and every later copy or text of a value, walks it recursively: a file nested
  // without end would overflow the stack.
  JsonParse parse = ParseJson(jsonText, JsonLimits{.maxDepth = MAX_DEPTH});
  if (!parse.value) {
    return MakeError(parse.error == "not JSON" ? std::string("not valid JSON") : "not a configuration: " + parse.error);
  }
  if (!parse.value->is_object()) return MakeError("not a JSON object");
  Merge(values_, *parse.value);
  return {};
}

std::string Configuration::EnvironmentName(std::string_view key) {
  std::string name = "GLORVIN_";
  for (char c : key) name += c == '.' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

void Configuration::ApplyEnvironment() {
  for (const auto& key : KnownKeys()) {
    if (const char* value = std::getenv(EnvironmentName(key).c_str())) Set(key, std::string(value));
  }
}

std::optional<std::string> Configuration::KeyForFlag(std::string_view flag) {
  if (flag.substr(0, 2) != "--") return std::nullopt;
  flag.remove_prefix(2);
  for (const auto& key : KnownKeys()) {
    std::string name;
    for (char c : key) name += (c == '_' || c == '.') ? '-' : c;
    if (name == flag) return key;
  }
  return std::nullopt;
}

const Configuration::Json* Configuration::Find(std::string_view key) const {
  const Json* node = &values_;
  size_t start = 0;
  while (true) {
    const size_t dot = key.find('.', start);
    const std::string part(key.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
    if (!node->is_object()) return nullptr;
    auto it = node->find(part);
    if (it == node->end()) return nullptr;
    node = &*it;
    if (dot == std::string_view::npos) return node;
    start = dot + 1;
  }
}

bool Configuration::Has(std::string_view key) const {
  const Json* v = Find(key);
  return v && !v->is_null();
}

std::string Configuration::Text(std::string_view key) const {
  const Json* v = Find(key);
  if (!v || v->is_null()) return {};
  if (v->is_string()) return v->get<std::string>();
  return v->dump();
}

int64_t Configuration::Int(std::string_view key, int64_t fallback) const {
  const Json* v = Find(key);
  if (!v || v->is_null()) return fallback;
  if (v->is_number_integer()) return v->get<int64_t>();
  if (v->is_number()) return static_cast<int64_t>(v->get<double>());
  if (v->is_string()) {
    const std::string s = v->get<std::string>();
    char* end = nullptr;
    const long long parsed = std::strtoll(s.c_str(), &end, 10);
    if (end && end != s.c_str() && *end == '\0') return parsed;
  }
  return fallback;
}

bool Configuration::Flag(std::string_view key) const {
  const Json* v = Find(key);
  if (!v) return false;
  if (v->is_boolean()) return v->get<bool>();
  if (v->is_number()) return v->get<double>() != 0;
  if (v->is_string()) {
    const std::string s = v->get<std::string>();
    return s == "1" || s == "true";
  }
  return false;
}

void Configuration::Set(std::string_view key, std::string value) { Set(key, Json(std::move(value))); }

void Configuration::Set(std::string_view key, Json value) {
  Json* node = &values_;
  size_t start = 0;
  while (true) {
    const size_t dot = key.find('.', start);
    const std::string part(key.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
    if (dot == std::string_view::npos) {
      (*node)[part] = std::move(value);
      return;
    }
    Json& child = (*node)[part];
    if (!child.is_object()) child = Json::object();
    node = &child;
    start = dot + 1;
  }
}

}  // namespace glorvin
