// The server layer's own costs, each beside the bare OpenSSL work on the same bytes:
// - a balance change: building the record (nonce, secret), its JSON, the MD5 sign and the AES
//   seal, through NetworkManager::FetchAssetsResult into an HTTP client that drops the request;
// - a game-server reply: Base64, AES and the parse into GameServerResponse;
// - a strategy document carrying the built-in 60-card scratch strategy as a quoted, escaped JSON
//   string: parsing the document and HandleData (cleaning, parsing, fallback bookkeeping).
// Layer / raw is the price of the records, the JSON and the checks.

#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "base/Clock.h"
#include "base/Random.h"
#include "base/Runtime.h"
#include "core/Configuration.h"
#include "net/ArchiveSource.h"
#include "net/BuiltInStrategies.h"
#include "net/ConfigNetworkManager.h"
#include "net/EncryptionHelper.h"
#include "net/NetworkManager.h"
#include "platform/HttpClient.h"
#include "platform/MemorySettings.h"
#include "wire/GameServerResponse.h"
#include "wire/Record.h"
#include "wire/StrategyDocument.h"

namespace glorvin {
namespace {

// Throw-away values for measuring; real keys come from settings.
const std::string BENCH_KEY = "00112233445566aa";
const std::string BENCH_IV = "ffeeddccbbaa9988";
const std::string BENCH_ASSET_KEY = "bench-assetky";

// Keeps the last request and never answers.
class DroppingHttpClient final : public HttpClient {
 public:
  RequestId Send(HttpRequest request, Callback) override {
    last = std::move(request);
    return ++next;
  }
  void Cancel(RequestId) override {}
  void Poll() override {}
  size_t InFlight() const override { return 0; }
  HttpRequest last;
  RequestId next = 0;
};

// A day's archive as the economy sends it.
class BenchArchive final : public ArchiveSource {
 public:
  std::string ArchiveText() override {
    return R"({"days":[{"day":"2024-05-10 00:00:00","slot":3,"wheel":7,"scratch":12,"box":2}],)"
           R"("times_withdraw":1,"times_withdraw_cash":0})";
  }
};

struct BenchRuntime {
  BenchRuntime() {
    runtime.Install<Clock>(std::make_unique<ManualClock>());
    runtime.Install<Random>(std::make_unique<Random>(1));
    runtime.Install<Settings>(std::make_unique<MemorySettings>());
    http = &runtime.Install<HttpClient>(std::make_unique<DroppingHttpClient>());
    Configuration& config = runtime.Get<Configuration>();
    config.Set("account_url", std::string("https://account.bench"));
    config.Set("aes_key", BENCH_KEY);
    config.Set("aes_iv", BENCH_IV);
    config.Set("asset_key", BENCH_ASSET_KEY);
    config.Set("version_name", std::string("1.0.0"));
    runtime.Install<ArchiveSource>(std::make_unique<BenchArchive>());
  }
  Runtime runtime;
  DroppingHttpClient* http = nullptr;
};

// ---- bare EVP ----

const EVP_MD* RawMd5() {
  static const std::unique_ptr<EVP_MD, decltype(&EVP_MD_free)> md(EVP_MD_fetch(nullptr, "MD5", nullptr), &EVP_MD_free);
  return md.get();
}

const EVP_CIPHER* RawAes() {
  static const std::unique_ptr<EVP_CIPHER, decltype(&EVP_CIPHER_free)> cipher(
      EVP_CIPHER_fetch(nullptr, "AES-128-CBC", nullptr), &EVP_CIPHER_free);
  return cipher.get();
}

const unsigned char* U(const std::string& s) { return reinterpret_cast<const unsigned char*>(s.data()); }
unsigned char* U(std::string& s) { return reinterpret_cast<unsigned char*>(s.data()); }

std::string RawMd5Hex(const std::string& bytes) {
  static const char HEX[] = "0123456789abcdef";
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int size = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest.data(), &size, RawMd5(), nullptr);
  std::string hex(size * 2, '\0');
  for (unsigned int i = 0; i < size; ++i) {
    hex[2 * i] = HEX[digest[i] >> 4];
    hex[2 * i + 1] = HEX[digest[i] & 15];
  }
  return hex;
}

std::string RawCipher(bool encrypt, const std::string& in) {
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  EVP_CipherInit_ex2(ctx, RawAes(), U(BENCH_KEY), U(BENCH_IV), encrypt ? 1 : 0, nullptr);
  std::string out(in.size() + 16, '\0');
  int n1 = 0, n2 = 0;
  EVP_CipherUpdate(ctx, U(out), &n1, U(in), static_cast<int>(in.size()));
  EVP_CipherFinal_ex(ctx, U(out) + n1, &n2);
  EVP_CIPHER_CTX_free(ctx);
  out.resize(static_cast<size_t>(n1 + n2));
  return out;
}

std::string RawBase64(const std::string& bytes) {
  std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
  text.resize(static_cast<size_t>(EVP_EncodeBlock(U(text), U(bytes), static_cast<int>(bytes.size()))));
  return text;
}

std::string RawOpen(const std::string& body) {
  std::string cipher(body.size() / 4 * 3, '\0');
  int n = EVP_DecodeBlock(U(cipher), U(body), static_cast<int>(body.size()));
  size_t padding = (body.size() >= 1 && body.back() == '=') + (body.size() >= 2 && body[body.size() - 2] == '=');
  cipher.resize(static_cast<size_t>(n) - padding);
  return RawCipher(false, cipher);
}

std::string Seal(const std::string& plain) { return *EncryptionHelper::AESEncrypt(plain, BENCH_KEY, BENCH_IV); }

void SetSize(benchmark::State& state, size_t bytes) {
  state.counters["bytes"] = static_cast<double>(bytes);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
}

// ---- a balance change ----

void BM_BalanceChangeRequest(benchmark::State& state) {
  BenchRuntime bench;
  NetworkManager& net = bench.runtime.Get<NetworkManager>();
  net.token_new = "0123456789abcdef0123456789abcdef";
  for (auto _ : state) {
    net.FetchAssetsResult(0.35f, "USD", "20101", [](bool, const std::string&, const std::optional<AssetsData>&) {});
    benchmark::DoNotOptimize(bench.http->last.body.data());
  }
  SetSize(state, bench.http->last.body.size());
}
BENCHMARK(BM_BalanceChangeRequest);

void BM_BalanceChangeRequestRawEvp(benchmark::State& state) {
  BenchRuntime bench;
  bench.runtime.Get<NetworkManager>().FetchAssetsResult(0.35f, "USD", "20101", nullptr);
  const std::string plain = *EncryptionHelper::AESDecrypt(bench.http->last.body, BENCH_KEY, BENCH_IV);
  const std::string secretText = BENCH_ASSET_KEY + "1700000000000123456" + BENCH_ASSET_KEY;
  for (auto _ : state) {
    benchmark::DoNotOptimize(RawMd5Hex(secretText));
    benchmark::DoNotOptimize(RawMd5Hex(plain));
    benchmark::DoNotOptimize(RawBase64(RawCipher(true, plain)));
  }
  SetSize(state, bench.http->last.body.size());
}
BENCHMARK(BM_BalanceChangeRequestRawEvp);

// ---- a game-server reply ----

std::string ScratchReplyJson() {
  GameServerResponse reply;
  GameServerData data;
  data.versionId = "scratch-2024-05-10-b";
  data.ads = GameServerAds{{true, true, false}, {true, false, false}, {false, true, true}};
  data.totalLevel = 27;
  data.currentLevel = 12;
  data.countdown = 0;
  data.doubled = true;
  GameServerExtends extends;
  extends.GameLuckyScratch =
      GameServerLuckyScratch{{8, "USD", 0.5f, 0, "card-7f3a9c2e", true}, {0, "GOLD", 1800, 0, "sub-0042", false}};
  data.extensions = extends;
  data.awards = {{8, "USD", 0.5f, 0, "card-7f3a9c2e", true}};
  data.balances = {
      {0, "GOLD", 182345, 0, "", false}, {2, "LUCKY_SLOT", 17, 0, "", false}, {8, "USD", 42.37f, 0, "", false}};
  reply.data = data;
  reply.msg = "success";
  return ToJsonText(reply);
}

void BM_GameReplyOpen(benchmark::State& state) {
  const std::string body = Seal(ScratchReplyJson());
  for (auto _ : state) {
    Result<std::string> plain = EncryptionHelper::AESDecrypt(body, BENCH_KEY, BENCH_IV);
    Result<GameServerResponse> reply = ParseRecord<GameServerResponse>(*plain);
    benchmark::DoNotOptimize(reply.Ok());
  }
  SetSize(state, body.size());
}
BENCHMARK(BM_GameReplyOpen);

void BM_GameReplyOpenRawEvp(benchmark::State& state) {
  const std::string body = Seal(ScratchReplyJson());
  for (auto _ : state) benchmark::DoNotOptimize(RawOpen(body));
  SetSize(state, body.size());
}
BENCHMARK(BM_GameReplyOpenRawEvp);

// ---- a strategy document ----

std::string ScratchDocument() {
  const std::string inner = ToJsonText(BuiltInStrategies::Scratch());
  std::string escaped = "\"";
  for (char c : inner) {
    if (c == '"') escaped += '\\';
    escaped += c;
  }
  escaped += '"';
  StrategyListData document;
  document.items.push_back(StrategyItem{"scratch_cash", "scratch-v12", {{"scratch_cash", escaped}}});
  document.items.push_back(StrategyItem{"4", "t-3", {{"target_user", "1"}}});
  return ToJsonText(document);
}

void BM_HandleScratchDocument(benchmark::State& state) {
  BenchRuntime bench;
  ConfigNetworkManager& config = bench.runtime.Get<ConfigNetworkManager>();
  const std::string document = ScratchDocument();
  for (auto _ : state) {
    Result<StrategyListData> parsed = ParseRecord<StrategyListData>(document);
    benchmark::DoNotOptimize(config.HandleData(std::move(parsed->items)));
  }
  if (!config.scratchStrategy || config.scratchStrategy->cards.size() != 60) state.SkipWithError("not applied");
  SetSize(state, document.size());
}
BENCHMARK(BM_HandleScratchDocument);

void BM_HandleScratchDocumentRawEvp(benchmark::State& state) {
  const std::string body = Seal(ScratchDocument());
  for (auto _ : state) benchmark::DoNotOptimize(RawOpen(body));
  SetSize(state, body.size());
}
BENCHMARK(BM_HandleScratchDocumentRawEvp);

}  // namespace
}  // namespace glorvin
