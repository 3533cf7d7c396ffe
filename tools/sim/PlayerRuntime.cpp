/*
 * Builds a self-contained player around a runtime, with an HTTP client that answers from a fixed
 * string. Send only queues a response, and Poll, run in the Http stage of a frame, hands it to its
 * callback, so a request completes only once frames run. LoadStrategy and NextDay share that
 * pattern: start the work, pump until the callback sets a flag, then return its result.
 * GatewayReply produces the text that the constructor expects.
 */
#include "sim/PlayerRuntime.h"

#include <deque>
#include <memory>
#include <utility>

#include "base/Clock.h"
#include "base/Log.h"
#include "base/Random.h"
#include "core/AppConfig.h"
#include "core/Configuration.h"
#include "core/DateTime.h"
#include "economy/EconomyServices.h"
#include "economy/GameStrategyBase.h"
#include "economy/RemoteArchiveManager.h"
#include "economy/StrategyLoader.h"
#include "platform/HttpClient.h"
#include "platform/MemorySettings.h"
#include "wire/Record.h"
#include "wire/ServerPaths.h"
#include "wire/StrategyGateway.h"

namespace glorvin {

namespace {

constexpr int64_t DAY = 86400;

class GatewayOnly final : public HttpClient {
 public:
  explicit GatewayOnly(std::string gatewayReply) : reply_(std::move(gatewayReply)) {}

  RequestId Send(HttpRequest request, Callback callback) override {
    HttpResponse response;
    if (request.url.find(server_paths::STRATEGY) != std::string::npos) {
      response.ok = true;
      response.status = 200;
      response.body = reply_;
    } else {
      response.error = "offline";
    }
    // Queued even for a refusal, so the callback runs from Poll and not inside Send, before the
    // caller has its id.
    pending_.push_back({++next_, std::move(response), std::move(callback)});
    return next_;
  }
  void Cancel(RequestId id) override {
    std::erase_if(pending_, [id](const Pending& p) { return p.id == id; });
  }
  void Poll() override {
    // Swapping first lets a callback call Send while the loop runs: its request lands in pending_
    // and is answered at the next Poll.
    std::deque<Pending> ready;
    ready.swap(pending_);
    for (Pending& p : ready) {
      if (p.callback) p.callback(std::move(p.response));
    }
  }
  size_t InFlight() const override { return pending_.size(); }

 private:
  struct Pending {
    RequestId id;
    HttpResponse response;
    Callback callback;
  };
  std::string reply_;
  std::deque<Pending> pending_;
  RequestId next_ = 0;
};

}  // namespace

PlayerRuntime::PlayerRuntime(const std::string& gatewayReply, uint64_t seed, ErrorLines& errors) {
  clock_ = &runtime_.Install<Clock>(std::make_unique<ManualClock>(FIRST_DAY_SECONDS * 1000, 0));
  runtime_.Install<Settings>(std::make_unique<MemorySettings>());
  Random& random = runtime_.Install<Random>(std::make_unique<Random>(seed));
  Log& sink = runtime_.Get<Log>();
  sink.SetEchoErrors(false);
  // The lambda keeps a reference to errors, which therefore has to outlive this player.
  logConnection_ = sink.onMessage.Connect([&errors](LogLevel level, const std::string& text) {
    if (level != LogLevel::Error) return;
    if (errors.first.size() < 3) errors.first.push_back(text);
    ++errors.count;
  });
  // Throwaway keys: nothing leaves the process.
  Configuration& config = runtime_.Get<Configuration>();
  config.Set("aes_key", random.Uuid().substr(0, 16));
  config.Set("aes_iv", random.Uuid().substr(0, 16));
  http_ = &runtime_.Install<HttpClient>(std::make_unique<GatewayOnly>(gatewayReply));
  poll_ = runtime_.OnFrame(FrameStage::Http, [this] { http_->Poll(); });
  runtime_.Frame();

  const std::string today = DateTime::FromSeconds(FIRST_DAY_SECONDS).ToString();
  runtime_.Get<AppConfig>().ApplyLoginTime(today, today);
  StartEconomy(runtime_);
  runtime_.Get<RemoteArchiveManager>().SetArchiveStr("");
}

bool PlayerRuntime::Pump(const std::function<bool()>& done) {
  // Done is tested before each frame and once more after the loop, so a result arriving in the
  // twentieth frame still counts.
  for (int frame = 0; frame < 20 && !done(); ++frame) runtime_.Frame();
  return done();
}

bool PlayerRuntime::LoadStrategy() {
  bool finished = false, ok = false;
  StrategyLoader::LoadAtStartup(runtime_, [&](const StrategyLoader::Outcome& outcome) {
    finished = true;
    ok = outcome.success;
  });
  return Pump([&] { return finished; }) && ok;
}

bool PlayerRuntime::NextDay(GameStrategyBase& manager, int64_t dayIndex) {
  // An absolute time, so it does not matter how far the plays moved the clock. For dayIndex 0 it
  // is 1767571200 + 86400 seconds, turned into milliseconds.
  clock_->SetUtcMilliseconds((FIRST_DAY_SECONDS + (dayIndex + 1) * DAY) * 1000);
  if (!manager.IsTomorrow()) return false;
  bool finished = false, ok = false;
  manager.GotoTomorrow([&](bool success) {
    finished = true;
    ok = success;
  });
  return Pump([&] { return finished; }) && ok;
}

std::string PlayerRuntime::GatewayReply(const std::vector<StrategyItem>& document) {
  StrategyListData list;
  list.items = document;
  BaseStrategy reply;
  reply.code = 0;
  BaseDataStrategy data;
  // The list goes in as JSON text inside the reply's own JSON, so it is encoded twice.
  data.data = ToJsonText(list);
  reply.data = std::move(data);
  return ToJsonText(reply);
}

}  // namespace glorvin
