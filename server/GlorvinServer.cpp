#include "server/GlorvinServer.h"

#include <httplib.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <mutex>
#include <random>
#include <thread>

#include "server/api/AccountApi.h"
#include "server/api/AdminCommands.h"
#include "server/api/LottoApi.h"
#include "server/api/StrategyApi.h"
#include "server/api/WalletApi.h"
#include "server/config/EmbeddedAssets.h"
#include "server/context/Accounts.h"
#include "server/context/ServerContext.h"
#include "server/games/GameApi.h"
#include "server/http/HttpListener.h"
#include "server/protocol/FormText.h"
#include "server/protocol/RequestShapes.h"
#include "server/store/GroupCommit.h"
#include "wire/ServerPaths.h"

namespace glorvin::server {
namespace {

constexpr const char* SEALED_TYPE = "text/plain; charset=utf-8";
constexpr const char* JSON_TYPE = "application/json; charset=utf-8";
constexpr size_t MAX_BODY = 1 << 20;
// The client's start-up makes several quick requests on one connection.
constexpr size_t KEEP_ALIVE_REQUESTS = 100;
constexpr size_t MAX_WORKERS = 256;
constexpr const char* ADMIN_FAULTS = "/admin/faults";

// A route of the sealed channel: where its plain text travels, and whether it needs a session.
enum class Carrier { Body, Query };

// The route of a client path constant: "/api/v1/account?cdata=" is served at "/api/v1/account".
std::string RouteOf(const char* path) { return FaultInjector::PathKey(path); }

}  // namespace

class GlorvinServer::Impl {
 public:
  explicit Impl(ServerOptions options) : options_(std::move(options)) {}
  ~Impl() { Stop(); }

  Result<int> Start();
  void Stop();

  ServerOptions options_;
  std::unique_ptr<ServerContext> context_;
  std::unique_ptr<GroupCommit> commits_;
  std::unique_ptr<HttpListener> http_;
  std::thread thread_;
  FaultInjector faults_;
  int port_ = 0;
  // Requests of one session are answered one after another, in the order they take their gate,
  // injected delays included: a client that gave up waiting and asks again is answered after
  // what its earlier request did. Sessions share a gate now and then; the database mutex orders
  // them all anyway.
  std::array<std::mutex, 32> sessionGates_;
  // Injected delays end early when the server stops.
  std::mutex stopMutex_;
  std::condition_variable stopped_;
  bool stopping_ = false;

 private:
  // Takes the request already parsed: no parse runs under the database mutex.
  using SealedHandler = std::function<Outcome(const Visitor* visitor, const Json& request)>;

  std::unique_lock<std::mutex> SessionGate(const httplib::Request& request);
  void Routes();
  // Applies a fault of the request's path; true when the fault answered the request instead.
  bool Inject(const httplib::Request& request, httplib::Response& response, bool sealed);
  void Sealed(const httplib::Request& request, httplib::Response& response, Carrier carrier, bool needsVisitor,
              const SealedHandler& handler);
  // Runs `handler` under the database mutex in a transaction shared with the requests that wait
  // beside it (GroupCommit); its work stands only when it succeeded.
  Outcome Transact(const httplib::Request& request, bool needsVisitor, const SealedHandler& handler,
                   const Json& parsed);
  void Plain(httplib::Response& response, const Outcome& outcome);
  void LogRequest(const httplib::Request& request, const Outcome& outcome, const std::string& uid) const;
  void AdminRoutes();
};

Result<int> GlorvinServer::Impl::Start() {
  if (http_) return MakeError("the server is already running");
  if (Result<void> keys = options_.keys.Validate(); !keys) return Error{keys.ErrorText()};
  if (options_.databasePath.empty()) return MakeError("no database file");
  Result<Plan> plan = Plan::Load(options_.planText);
  if (!plan) return Error{plan.ErrorText()};
  Result<StrategyDocument> strategy =
      StrategyDocument::Load(options_.strategyText.empty() ? DefaultStrategyText() : options_.strategyText);
  if (!strategy) return Error{strategy.ErrorText()};
  Result<std::unique_ptr<Database>> db = Database::Open(options_.databasePath);
  if (!db) return Error{db.ErrorText()};
  uint64_t seed = options_.seed;
  if (seed == 0) seed = (uint64_t{std::random_device()()} << 32) | std::random_device()();
  context_ = std::make_unique<ServerContext>(options_, std::move(*plan), std::move(*strategy), std::move(*db), seed);
  commits_ = std::make_unique<GroupCommit>(*context_->db, context_->mutex,
                                           [this](std::string_view line) { context_->LogError(line); });

  // A client that hangs up mid-reply must not end the process.
  struct sigaction current {};
  if (sigaction(SIGPIPE, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) std::signal(SIGPIPE, SIG_IGN);

  HttpLimits limits;
  limits.maxBodyBytes = MAX_BODY;
  limits.requestsPerConnection = KEEP_ALIVE_REQUESTS;
  limits.workers = std::clamp<size_t>(options_.workers != 0 ? options_.workers : std::thread::hardware_concurrency(), 1,
                                      MAX_WORKERS);
  limits.requestDeadlineMs = std::max(1, options_.requestDeadlineMs);
  limits.idleTimeoutMs = std::max(1, options_.idleTimeoutMs);
  {
    std::lock_guard lock(stopMutex_);
    stopping_ = false;
  }
  http_ = std::make_unique<HttpListener>(limits);
  http_->set_tcp_nodelay(true);
  http_->set_exception_handler(
      [this](const httplib::Request& request, httplib::Response& response, std::exception_ptr) {
        context_->LogError("internal error on " + request.method + " " + request.path);
        response.status = 500;
        response.set_content("internal error", "text/plain");
      });
  Routes();
  if (options_.faults) AdminRoutes();

  const int port = http_->Bind(options_.host, options_.port);
  if (port <= 0) {
    const std::string where = options_.host + ":" + std::to_string(options_.port);
    http_.reset();
    commits_.reset();
    context_.reset();
    return MakeError("cannot listen on " + where);
  }
  thread_ = std::thread([this] { http_->listen_after_bind(); });
  // This version cannot say when it is ready: wait until it reports running.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!http_->is_running()) {
    if (std::chrono::steady_clock::now() > deadline) {
      Stop();
      return MakeError("the listener did not start");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  port_ = port;
  return port_;
}

void GlorvinServer::Impl::Stop() {
  if (!http_) return;
  {
    std::lock_guard lock(stopMutex_);
    stopping_ = true;
  }
  // Connections are closed before injected delays end, so a request held by one ends with its
  // connection rather than racing the close with its reply.
  http_->Shutdown();
  stopped_.notify_all();
  if (thread_.joinable()) thread_.join();
  http_->JoinWorkers();
  http_.reset();
  commits_.reset();
  context_.reset();
  port_ = 0;
}

bool GlorvinServer::Impl::Inject(const httplib::Request& request, httplib::Response& response, bool sealed) {
  if (!options_.faults) return false;
  std::optional<Fault> fault = faults_.Take(request.path);
  if (!fault) return false;
  if (fault->delayMs > 0) {
    std::unique_lock lock(stopMutex_);
    stopped_.wait_for(lock, std::chrono::milliseconds(fault->delayMs), [this] { return stopping_; });
  }
  if (!fault->ReplacesReply()) return false;
  context_->Log("fault on " + request.method + " " + request.path);
  response.status = 200;
  if (fault->status != 0) {
    response.status = fault->status;
    response.set_content("injected fault", "text/plain");
  } else if (fault->garbage) {
    response.set_content("\x01 injected fault: neither Base64 nor JSON }{", "text/plain");
  } else if (fault->wrongKey) {
    const std::string text = Outcome::Fail(reply_code::BAD_ENVELOPE, "injected fault").EnvelopeText();
    response.set_content(context_->channel.SealWithWrongKey(text), SEALED_TYPE);
  } else {
    const std::string text = Outcome::Fail(*fault->code, "injected fault").EnvelopeText();
    if (sealed) {
      response.set_content(context_->channel.Seal(text), SEALED_TYPE);
    } else {
      response.set_content(text, JSON_TYPE);
    }
  }
  return true;
}

void GlorvinServer::Impl::LogRequest(const httplib::Request& request, const Outcome& outcome,
                                     const std::string& uid) const {
  std::string line = request.method + " " + request.path;
  if (!uid.empty()) line += " visitor " + uid;
  line += " -> " + std::to_string(outcome.code);
  if (!outcome.ok() && !outcome.msg.empty()) line += " " + outcome.msg;
  context_->Log(line);
}

Outcome GlorvinServer::Impl::Transact(const httplib::Request& request, bool needsVisitor, const SealedHandler& handler,
                                      const Json& parsed) {
  ServerContext& context = *context_;
  std::string uid;
  const Outcome outcome = commits_->Run([&]() -> Outcome {
    std::optional<Visitor> visitor;
    if (needsVisitor) {
      // The bare token, as the client sends it.
      visitor = Accounts(context).FindByToken(request.get_header_value("Authorization"));
      if (!visitor) return Outcome::Fail(reply_code::BAD_TOKEN, "not logged in, or the session token is unknown");
      uid = visitor->uid;
      if (visitor->suspended) return Outcome::Fail(reply_code::SUSPENDED, "account suspended");
    }
    return handler(visitor ? &*visitor : nullptr, parsed);
  });
  LogRequest(request, outcome, uid);
  return outcome;
}

std::unique_lock<std::mutex> GlorvinServer::Impl::SessionGate(const httplib::Request& request) {
  const std::string token = request.get_header_value("Authorization");
  if (token.empty()) return {};
  return std::unique_lock(sessionGates_[std::hash<std::string>{}(token) % sessionGates_.size()]);
}

void GlorvinServer::Impl::Sealed(const httplib::Request& request, httplib::Response& response, Carrier carrier,
                                 bool needsVisitor, const SealedHandler& handler) {
  const std::unique_lock gate = SessionGate(request);
  if (Inject(request, response, true)) return;
  const SealedChannel& channel = context_->channel;
  Outcome outcome;
  Result<std::string> plain = MakeError("");
  if (carrier == Carrier::Body) {
    plain = channel.OpenBody(request.body);
  } else {
    std::optional<std::string> cdata = QueryValue(request.target, "cdata");
    plain = cdata ? channel.OpenQuery(*cdata) : Result<std::string>(MakeError("no cdata in the query"));
  }
  if (!plain) {
    outcome = Outcome::Fail(reply_code::BAD_ENVELOPE, plain.ErrorText());
    LogRequest(request, outcome, "");
  } else if (!SealedChannel::SignMatches(*plain, request.get_header_value("sign"))) {
    outcome = Outcome::Fail(reply_code::BAD_SIGN, "the sign header is not the MD5 of the request");
    LogRequest(request, outcome, "");
  } else if (Result<Json> parsed =
                 carrier == Carrier::Body ? ParseRequestJson(*plain) : ParseRequestForm(*plain, FormDecoding::Plain);
             !parsed) {
    outcome = Outcome::Fail(reply_code::BAD_REQUEST, "request: " + parsed.ErrorText());
    LogRequest(request, outcome, "");
  } else {
    outcome = Transact(request, needsVisitor, handler, *parsed);
  }
  response.set_content(channel.Seal(outcome.EnvelopeText()), SEALED_TYPE);
}

void GlorvinServer::Impl::Plain(httplib::Response& response, const Outcome& outcome) {
  response.set_content(outcome.EnvelopeText(), JSON_TYPE);
}

void GlorvinServer::Impl::Routes() {
  using httplib::Request;
  using httplib::Response;
  namespace paths = server_paths;
  ServerContext& context = *context_;

  auto sealed = [this](Carrier carrier, bool needsVisitor, SealedHandler handler) {
    return [this, carrier, needsVisitor, handler = std::move(handler)](const Request& request, Response& response) {
      Sealed(request, response, carrier, needsVisitor, handler);
    };
  };

  // Account server.
  http_->Post(RouteOf(paths::LOGIN), sealed(Carrier::Body, false, [&context](const Visitor*, const Json& plain) {
                return AccountApi(context).Login(plain);
              }));
  http_->Get(RouteOf(paths::ACCOUNT), sealed(Carrier::Query, true, [&context](const Visitor* v, const Json& plain) {
               return AccountApi(context).Account(*v, plain);
             }));
  http_->Post(RouteOf(paths::BALANCE_CHANGE),
              sealed(Carrier::Body, true, [&context](const Visitor* v, const Json& plain) {
                return AccountApi(context).BalanceChange(*v, plain);
              }));
  http_->Post(RouteOf(paths::NOW), sealed(Carrier::Body, true, [&context](const Visitor* v, const Json&) {
                return AccountApi(context).Now(*v);
              }));
  http_->Get(RouteOf(paths::WITHDRAW_LIST),
             sealed(Carrier::Query, true,
                    [&context](const Visitor* v, const Json& plain) { return WalletApi(context).Offers(*v, plain); }));
  http_->Get(RouteOf(paths::WITHDRAW_HISTORY),
             sealed(Carrier::Query, true,
                    [&context](const Visitor* v, const Json& plain) { return WalletApi(context).History(*v, plain); }));
  // The withdrawal itself is a plain form post with a plain JSON reply.
  const SealedHandler withdraw = [&context](const Visitor* v, const Json& form) {
    return WalletApi(context).Withdraw(*v, form);
  };
  http_->Post(RouteOf(paths::WITHDRAW), [this, withdraw](const Request& request, Response& response) {
    const std::unique_lock gate = SessionGate(request);
    if (Inject(request, response, false)) return;
    Result<Json> form = ParseRequestForm(request.body, FormDecoding::Form);
    if (!form) {
      const Outcome refused = Outcome::Fail(reply_code::BAD_REQUEST, "withdrawal: " + form.ErrorText());
      LogRequest(request, refused, "");
      return Plain(response, refused);
    }
    Plain(response, Transact(request, true, withdraw, *form));
  });
  http_->Post(RouteOf(paths::LETTO), sealed(Carrier::Body, true, [&context](const Visitor* v, const Json& plain) {
                return LottoApi(context).Tracking(*v, plain);
              }));
  http_->Get(RouteOf(paths::LETTO_HISTORY),
             sealed(Carrier::Query, true,
                    [&context](const Visitor* v, const Json& plain) { return LottoApi(context).History(*v, plain); }));

  // Game server.
  auto game = [&](const char* path, GameApi::Step step) {
    http_->Post(RouteOf(path), sealed(Carrier::Body, true, [&context, step](const Visitor* v, const Json& plain) {
                  return GameApi(context).Play(step, *v, plain);
                }));
  };
  game(paths::GAME_INFO, GameApi::Step::Start);
  game(paths::GAME_REWARD, GameApi::Step::Finished);
  game(paths::GAME_DOUBLE, GameApi::Step::Doubled);
  http_->Post(RouteOf(paths::GAME_AD), sealed(Carrier::Body, true, [&context](const Visitor* v, const Json& plain) {
                return GameApi(context).Stat(*v, plain);
              }));

  // Strategy gateway: no visitor, no database.
  http_->Post(RouteOf(paths::STRATEGY), [this, &context](const Request& request, Response& response) {
    if (Inject(request, response, false)) return;
    const Outcome outcome = StrategyApi(context).Gateway(request.get_header_value("Authorization"), request.body);
    if (outcome.code == reply_code::GATEWAY_UNAUTHORIZED) {
      response.status = 401;
      response.set_header("WWW-Authenticate", "Basic realm=\"glorvin-strategy\"");
    }
    LogRequest(request, outcome, "");
    Plain(response, outcome);
  });
}

void GlorvinServer::Impl::AdminRoutes() {
  using httplib::Request;
  using httplib::Response;
  http_->Get(ADMIN_FAULTS, [this](const Request&, Response& response) {
    response.set_content(ToJsonText(faults_.List(), NullPolicy::Omit), JSON_TYPE);
  });
  http_->Post(ADMIN_FAULTS, [this](const Request& request, Response& response) {
    Result<Fault> fault = ParseRecord<Fault>(request.body);
    Result<void> set = fault ? faults_.Set(std::move(*fault)) : Result<void>(Error{fault.ErrorText()});
    if (!set) {
      response.status = 400;
      response.set_content(set.ErrorText(), "text/plain");
      return;
    }
    response.set_content("{}", JSON_TYPE);
  });
  http_->Delete(ADMIN_FAULTS, [this](const Request& request, Response& response) {
    std::optional<std::string> path = QueryValue(request.target, "path");
    if (path) {
      faults_.Clear(*path);
    } else {
      faults_.ClearAll();
    }
    response.set_content("{}", JSON_TYPE);
  });
}

GlorvinServer::GlorvinServer(ServerOptions options) : impl_(std::make_unique<Impl>(std::move(options))) {}

GlorvinServer::~GlorvinServer() = default;

Result<int> GlorvinServer::Start() { return impl_->Start(); }

void GlorvinServer::Stop() { impl_->Stop(); }

bool GlorvinServer::Running() const { return impl_->http_ != nullptr; }

int GlorvinServer::Port() const { return impl_->port_; }

std::string GlorvinServer::Url() const { return "http://" + impl_->options_.host + ":" + std::to_string(impl_->port_); }

FaultInjector* GlorvinServer::Faults() { return impl_->options_.faults ? &impl_->faults_ : nullptr; }

Result<std::string> GlorvinServer::Admin(const std::vector<std::string>& args) {
  if (!impl_->context_) return MakeError("the server is not running");
  ServerContext& context = *impl_->context_;
  std::lock_guard lock(context.mutex);
  return AdminCommands(*context.db, context.clock).Run(args);
}

}  // namespace glorvin::server
