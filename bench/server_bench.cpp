// The local server under many clients at once: each client holds one keep-alive connection and
// plays as the game talks to the server (a login, then balance queries and balance changes, one
// request after another without a pause), and every request's time from send to reply is taken.
// Reported, in milliseconds: the 50th and 99th percentile of the logins (which all leave at once)
// and of the other requests, and the slowest of those; and requests a second.
//
//   build/release/bench/bench_server_bench [--benchmark_filter=BM_KeepAliveClients/200]

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <latch>
#include <mutex>
#include <thread>
#include <vector>

#include "server/GlorvinServer.h"
#include "wire/AccountRecords.h"
#include "wire/Crypto.h"
#include "wire/LoginRequestModel.h"
#include "wire/Record.h"
#include "wire/ServerPaths.h"

namespace glorvin {
namespace {

constexpr const char* AES_KEY = "0123456789abcdef";
constexpr const char* AES_IV = "fedcba9876543210";
constexpr const char* ASSET_KEY = "gl-asset-bench";

constexpr int QUERIES_PER_CLIENT = 30;
constexpr int CHANGES_PER_CLIENT = 10;

// One client of the game's kind on one keep-alive connection.
class Player {
 public:
  Player(int port, int index) : client_("127.0.0.1", port), index_(index) {
    client_.set_keep_alive(true);
    // As the game's client sends (curl: TCP_NODELAY), so no request waits on a delayed ACK.
    client_.set_tcp_nodelay(true);
    client_.set_read_timeout(30, 0);
  }

  // The login's milliseconds go to `logins`, every other request's to `times`; false once a
  // request failed.
  bool Play(std::vector<double>& logins, std::vector<double>& times) {
    LoginRequestModel device;
    device.country = "US";
    device.gaid = "bench-" + std::to_string(index_);
    device.aid = device.gaid;
    device.random = "1";
    std::optional<std::string> login = Sealed("POST", server_paths::LOGIN, ToJsonText(device), logins);
    if (!login) return false;
    const std::optional<Json> envelope = ParseJson(*login);
    if (!envelope || !envelope->contains("data")) return false;
    token_ = (*envelope)["data"].value("token", "");
    for (int i = 0; i < QUERIES_PER_CLIENT + CHANGES_PER_CLIENT; ++i) {
      const bool change = i % ((QUERIES_PER_CLIENT + CHANGES_PER_CLIENT) / CHANGES_PER_CLIENT) == 0;
      std::optional<std::string> reply;
      if (change) {
        AssetRequestModel request;
        request.amount = "10";
        request.assetType = "GOLD";
        request.transactionType = "20101";
        request.eventName = "bench";
        request.rd = std::to_string(index_) + std::to_string(100000 + i);
        request.secret = Md5Hex(std::string(ASSET_KEY) + request.rd + ASSET_KEY);
        reply = Sealed("POST", server_paths::BALANCE_CHANGE, ToJsonText(request), times);
      } else {
        AssetsRequestModel request;
        request.random = std::to_string(i);
        reply = Sealed("GET", server_paths::ACCOUNT, ToQueryText(request), times);
      }
      if (!reply || reply->find("\"code\":0") == std::string::npos) return false;
    }
    return true;
  }

 private:
  std::optional<std::string> Sealed(const char* method, const char* path, const std::string& plain,
                                    std::vector<double>& times) {
    const httplib::Headers headers = {{"Authorization", token_}, {"sign", Md5Hex(plain)}};
    const std::string cipher = Base64Encode(*Aes128CbcEncrypt(plain, AES_KEY, AES_IV));
    const auto start = std::chrono::steady_clock::now();
    httplib::Result result = method[0] == 'G'
                                 ? client_.Get(path + Base64UrlEncode(*Aes128CbcEncrypt(plain, AES_KEY, AES_IV)), headers)
                                 : client_.Post(path, headers, cipher, "application/json");
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    if (!result || result->status != 200) return std::nullopt;
    std::optional<std::string> bytes = Base64Decode(result->body);
    if (!bytes) return std::nullopt;
    Result<std::string> text = Aes128CbcDecrypt(*bytes, AES_KEY, AES_IV);
    if (!text) return std::nullopt;
    return *text;
  }

  httplib::Client client_;
  int index_;
  std::string token_;
};

double Percentile(std::vector<double>& sorted, double fraction) {
  if (sorted.empty()) return 0;
  const size_t at = std::min(sorted.size() - 1, static_cast<size_t>(fraction * static_cast<double>(sorted.size())));
  return sorted[at];
}

void BM_KeepAliveClients(benchmark::State& state) {
  const int clients = static_cast<int>(state.range(0));
  std::vector<double> all;
  std::vector<double> logins;
  int failed = 0;
  double seconds = 0;
  for (auto _ : state) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "glorvin-server-bench";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    server::ServerOptions options;
    options.databasePath = (folder / "server.db").string();
    options.keys = {AES_KEY, AES_IV, ASSET_KEY, "AB0123456789BENCHKEYAB01", "SECRET0123456789SECRET0123456789"};
    options.seed = 7;
    server::GlorvinServer server(options);
    if (auto port = server.Start(); !port) {
      state.SkipWithError(port.ErrorText().c_str());
      return;
    }
    std::vector<std::vector<double>> times(static_cast<size_t>(clients));
    std::vector<std::vector<double>> loginTimes(static_cast<size_t>(clients));
    std::atomic<int> failures{0};
    std::latch ready(clients);
    std::latch go(1);
    std::vector<std::thread> threads;
    for (int i = 0; i < clients; ++i) {
      threads.emplace_back([&, i] {
        Player player(server.Port(), i);
        ready.count_down();
        go.wait();
        if (!player.Play(loginTimes[static_cast<size_t>(i)], times[static_cast<size_t>(i)])) ++failures;
      });
    }
    ready.wait();
    const auto start = std::chrono::steady_clock::now();
    go.count_down();
    for (std::thread& thread : threads) thread.join();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    server.Stop();
    std::filesystem::remove_all(folder);
    failed += failures;
    for (auto& one : times) all.insert(all.end(), one.begin(), one.end());
    for (auto& one : loginTimes) logins.insert(logins.end(), one.begin(), one.end());
  }
  const double requests = static_cast<double>(all.size() + logins.size());
  std::sort(all.begin(), all.end());
  std::sort(logins.begin(), logins.end());
  // The logins all leave at once, a burst no game makes; the other requests follow each other.
  state.counters["login_p50_ms"] = Percentile(logins, 0.50);
  state.counters["login_p99_ms"] = Percentile(logins, 0.99);
  state.counters["p50_ms"] = Percentile(all, 0.50);
  state.counters["p99_ms"] = Percentile(all, 0.99);
  state.counters["max_ms"] = all.empty() ? 0 : all.back();
  state.counters["requests_per_s"] = seconds > 0 ? requests / seconds : 0;
  state.counters["failed_clients"] = failed;
}
BENCHMARK(BM_KeepAliveClients)->Arg(1)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
}  // namespace glorvin
