#include "EmbeddedServer.h"

#include "ServerLogRelay.h"

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>

#include "base/Clock.h"
#include "base/Log.h"
#include "core/Configuration.h"
#include "server/GlorvinServer.h"
#include "server/config/EmbeddedAssets.h"

namespace glorvin {

namespace {

// Keeps the server's prize draws apart from the game's own sequence of the same seed.
constexpr uint64_t SERVER_SEED_SALT = 0x5e7e5eed00000000ULL;

constexpr const char* kKeyNames[] = {"aes_key", "aes_iv", "asset_key", "ab_test_key", "ab_test_secret", "sdk.app_key"};

// Secrets come from the operating system's generator, never from the game's seeded source.
Result<std::string> ReadText(const std::string& path, const char* what) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return MakeError("the local server did not start: cannot read its " + std::string(what) + " " + path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The built-in strategy document with the items of `itemsText` ({"items": [...]}) in place of
// its items of the same business code (or added after them).
Result<std::string> OverrideStrategyItems(const std::string& itemsText, const std::string& path) {
  const auto error = [&path](const std::string& why) {
    return MakeError("the local server did not start: its strategy items " + path + " " + why);
  };
  const Configuration::Json overrides = Configuration::Json::parse(itemsText, nullptr, false);
  if (overrides.is_discarded()) return error("are not JSON");
  const auto list = overrides.find("items");
  if (!overrides.is_object() || list == overrides.end() || !list->is_array()) return error("have no \"items\" list");
  Configuration::Json document = Configuration::Json::parse(server::DefaultStrategyText());
  Configuration::Json& items = document["items"];
  for (const Configuration::Json& item : *list) {
    if (!item.is_object() || !item.contains("business_code")) return error("name an item without a business_code");
    auto same = std::find_if(items.begin(), items.end(),
                             [&item](const auto& known) { return known["business_code"] == item["business_code"]; });
    if (same != items.end()) {
      *same = item;
    } else {
      items.push_back(item);
    }
  }
  return document.dump();
}

std::string RandomText(size_t length, std::string_view alphabet) {
  std::random_device device;
  std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
  std::string out;
  for (size_t i = 0; i < length; ++i) out += alphabet[pick(device)];
  return out;
}

// Keys in the forms the servers expect: 16 lower-case hex digits for the AES key and IV, 13
// letters with a hyphen for the balance key, 24 and 32 upper-case letters and digits for the A/B
// key and secret, 24 for the SDK app key.
Configuration::Json FreshKeys() {
  constexpr std::string_view hex = "0123456789abcdef";
  constexpr std::string_view letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  constexpr std::string_view upper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  Configuration::Json keys = Configuration::Json::object();
  keys["aes_key"] = RandomText(16, hex);
  keys["aes_iv"] = RandomText(16, hex);
  keys["asset_key"] = RandomText(6, letters) + "-" + RandomText(6, letters);
  keys["ab_test_key"] = RandomText(24, upper);
  keys["ab_test_secret"] = RandomText(32, upper);
  keys["sdk"] = {{"app_key", RandomText(24, upper)}};
  return keys;
}

}  // namespace

bool NeedsEmbeddedServer(const Configuration& config) {
  return !config.Has("account_url") && !config.Has("game_url") && !config.Has("strategy_url");
}

Result<void> LoadOrCreateLocalKeys(Configuration& config, const std::string& dataDir) {
  const std::string path = dataDir + "/keys.json";
  Configuration stored;
  if (auto loaded = stored.LoadFile(path); !loaded) {
    std::ifstream probe(path);
    if (probe.good()) return MakeError("the local keys file " + path + " is unreadable; move it aside to start afresh");
    const std::string text = FreshKeys().dump(2) + "\n";
    const std::string temp = path + ".new";
    {
      std::ofstream out(temp, std::ios::binary | std::ios::trunc);
      if (!out) return MakeError("cannot write " + temp);
      chmod(temp.c_str(), S_IRUSR | S_IWUSR);
      out << text;
      out.flush();
      if (!out) return MakeError("cannot write " + temp);
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) return MakeError("cannot write " + path);
    if (auto reread = stored.LoadFile(path); !reread) return reread;
  }
  for (const char* key : kKeyNames) {
    if (!config.Has(key) && stored.Has(key)) config.Set(key, stored.Text(key));
  }
  return {};
}

EmbeddedServer::EmbeddedServer(std::unique_ptr<server::GlorvinServer> server, std::shared_ptr<ServerLogRelay> relay)
    : server_(std::move(server)), relay_(std::move(relay)) {}

EmbeddedServer::~EmbeddedServer() { server_->Stop(); }

void EmbeddedServer::ForwardLog(Log& log) { relay_->Forward(log); }

struct StartingServer::Start {
  std::unique_ptr<server::GlorvinServer> server;
  std::shared_ptr<ServerLogRelay> relay;
  std::future<Result<int>> port;
};

StartingServer::StartingServer(std::unique_ptr<server::GlorvinServer> server, std::shared_ptr<ServerLogRelay> relay)
    : start_(std::make_unique<Start>()) {
  start_->server = std::move(server);
  start_->relay = std::move(relay);
  start_->port = std::async(std::launch::async, [s = start_->server.get()] { return s->Start(); });
}

// A start not finished is waited for, and the server then stopped with the rest.
StartingServer::~StartingServer() {
  if (start_ && start_->port.valid()) start_->port.wait();
}
StartingServer::StartingServer(StartingServer&&) noexcept = default;
StartingServer& StartingServer::operator=(StartingServer&&) noexcept = default;

Result<std::unique_ptr<EmbeddedServer>> StartingServer::Finish(Configuration& config, Log& log) {
  auto port = start_->port.get();
  if (!port) return MakeError("the local server did not start: " + port.ErrorText());
  const std::string url = start_->server->Url();
  config.Set("account_url", url);
  config.Set("game_url", url);
  config.Set("strategy_url", url);
  log.Debug("Local server listening on " + url);
  auto running = std::make_unique<EmbeddedServer>(std::move(start_->server), std::move(start_->relay));
  running->ForwardLog(log);
  return running;
}

Result<StartingServer> BeginEmbeddedServer(Configuration& config, const std::string& dataDir,
                                           EmbeddedServerOptions embedded) {
  if (auto keys = LoadOrCreateLocalKeys(config, dataDir); !keys) return Error{keys.ErrorText()};
  server::ServerOptions options;
  options.databasePath = dataDir + "/server.db";
  options.keys.aesKey = config.Text("aes_key");
  options.keys.aesIv = config.Text("aes_iv");
  options.keys.assetKey = config.Text("asset_key");
  options.keys.abTestKey = config.Text("ab_test_key");
  options.keys.abTestSecret = config.Text("ab_test_secret");
  // One game plays against it.
  options.workers = 2;
  if (const std::string path = config.Text("server.plan"); !path.empty()) {
    Result<std::string> text = ReadText(path, "plan");
    if (!text) return Error{text.ErrorText()};
    options.planText = std::move(*text);
  }
  if (const std::string path = config.Text("server.strategy_items"); !path.empty()) {
    Result<std::string> text = ReadText(path, "strategy items");
    if (!text) return Error{text.ErrorText()};
    Result<std::string> document = OverrideStrategyItems(*text, path);
    if (!document) return Error{document.ErrorText()};
    options.strategyText = std::move(*document);
  }
  // A seed of the game's own, never the game's stream itself: the server draws on its threads.
  if (embedded.seed != 0) options.seed = embedded.seed == SERVER_SEED_SALT ? 1 : embedded.seed ^ SERVER_SEED_SALT;
  if (const ManualClock* clock = embedded.clock) {
    options.clock = [clock] { return clock->UtcMilliseconds(); };
    options.utcOffsetSeconds = clock->LocalOffsetSeconds();
  }
  auto relay = std::make_shared<ServerLogRelay>();
  options.log = [relay](server::ServerLogLevel level, std::string_view line) { relay->Push(level, line); };
  return StartingServer(std::make_unique<server::GlorvinServer>(std::move(options)), std::move(relay));
}

Result<std::unique_ptr<EmbeddedServer>> StartEmbeddedServer(Configuration& config, const std::string& dataDir, Log& log,
                                                            EmbeddedServerOptions options) {
  auto starting = BeginEmbeddedServer(config, dataDir, options);
  if (!starting) return Error{starting.ErrorText()};
  return starting->Finish(config, log);
}

}  // namespace glorvin
