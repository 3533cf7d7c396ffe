// Cost of sealing (MD5 sign of the plain JSON, AES-128-CBC, Base64) and opening (Base64, decrypt,
// parse into a record) a message through the wire layer, beside the same bytes through bare EVP
// calls. Layer / raw is the price of the records, the JSON and the checks.

#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "wire/Crypto.h"
#include "wire/Record.h"

namespace glorvin {
namespace {

// Throw-away values for measuring; real keys come from settings.
const std::string BENCH_KEY = "00112233445566aa";
const std::string BENCH_IV = "ffeeddccbbaa9988";

struct BenchBase {
  std::string random;
  GLORVIN_RECORD(BenchBase, GV_PROPERTY(random))
};

// About 300 bytes of JSON: a device description.
struct BenchDevice : BenchBase {
  std::string country, appkey, gaid, aid, timezone, model, osVersion;
  bool is_vpn = false, is_root = false, is_agency = false, is_debug = false;
  int32_t sdkVersion = 0;
  GLORVIN_RECORD_DERIVED(BenchDevice, BenchBase, GV_FIELD(country), GV_FIELD(appkey), GV_FIELD(gaid), GV_FIELD(aid),
                         GV_FIELD(timezone), GV_FIELD(model), GV_FIELD(osVersion), GV_FIELD(is_vpn), GV_FIELD(is_root),
                         GV_FIELD(is_agency), GV_FIELD(is_debug), GV_FIELD(sdkVersion))
};

struct BenchAsset {
  int32_t assetType = 0;
  int32_t awardType = 0;
  std::string currencyCode;
  float amount = 0;
  std::string detailId;
  std::string id;
  GLORVIN_RECORD(BenchAsset, GV_FIELD(assetType), GV_FIELD(awardType), GV_FIELD(currencyCode), GV_FIELD(amount),
                 GV_FIELD(detailId), GV_FIELD(id))
};

struct BenchAccountData {
  std::vector<BenchAsset> list;
  GLORVIN_RECORD(BenchAccountData, GV_FIELD(list))
};

// About 1 KiB of JSON: an account reply with a list of balances.
struct BenchAccountResponse {
  int32_t code = 0;
  std::optional<std::string> msg;
  std::optional<BenchAccountData> data;
  GLORVIN_RECORD(BenchAccountResponse, GV_FIELD(code), GV_FIELD(msg), GV_PROPERTY(data))
};

BenchDevice SmallRecord() {
  BenchDevice device;
  device.random = "1700000000123";
  device.country = "US";
  device.appkey = "a1b2c3d4e5f6a7b8c9d0";
  device.gaid = "38400000-8cf0-11bd-b23e-10b96e40000d";
  device.aid = "9774d56d682e549c";
  device.timezone = "GMT+08:00";
  device.model = "Pixel 7 Pro";
  device.osVersion = "Android 14 (API 34)";
  device.is_debug = true;
  device.sdkVersion = 30412;
  return device;
}

BenchAccountResponse LargeRecord() {
  BenchAccountResponse response;
  response.msg = "success";
  BenchAccountData data;
  const char* codes[] = {"GOLD", "LUCKY_SLOT", "USD", "EUR", "BRL", "INR", "JPY", "GBP", "MXN"};
  for (int i = 0; i < 9; ++i) {
    BenchAsset asset;
    asset.assetType = i % 3 == 0 ? 0 : (i % 3 == 1 ? 2 : 8);
    asset.awardType = asset.assetType;
    asset.currencyCode = codes[i];
    asset.amount = 1234.56f * static_cast<float>(i + 1);
    asset.detailId = "ledger-2024010112-" + std::to_string(100000 + i);
    asset.id = "prize-" + std::to_string(i);
    data.list.push_back(asset);
  }
  response.data = data;
  return response;
}

template <class T>
T Sample();
template <>
BenchDevice Sample<BenchDevice>() {
  return SmallRecord();
}
template <>
BenchAccountResponse Sample<BenchAccountResponse>() {
  return LargeRecord();
}

struct Sealed {
  std::string sign;
  std::string body;
};

template <class T>
Sealed LayerSeal(const T& record) {
  std::string plain = ToJsonText(record);
  Sealed sealed{Md5Hex(plain), {}};
  Result<std::string> cipher = Aes128CbcEncrypt(plain, BENCH_KEY, BENCH_IV);
  if (cipher.Ok()) sealed.body = Base64Encode(*cipher);
  return sealed;
}

template <class T>
std::optional<T> LayerOpen(const std::string& body) {
  std::optional<std::string> cipher = Base64Decode(body);
  if (!cipher) return std::nullopt;
  Result<std::string> plain = Aes128CbcDecrypt(*cipher, BENCH_KEY, BENCH_IV);
  if (!plain.Ok()) return std::nullopt;
  Result<T> record = ParseRecord<T>(*plain);
  if (!record.Ok()) return std::nullopt;
  return std::move(record).Value();
}

// ---- the same bytes through bare EVP calls ----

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

Sealed RawSeal(const std::string& plain) {
  static const char HEX[] = "0123456789abcdef";
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int size = 0;
  EVP_Digest(plain.data(), plain.size(), digest.data(), &size, RawMd5(), nullptr);
  Sealed sealed;
  sealed.sign.resize(size * 2);
  for (unsigned int i = 0; i < size; ++i) {
    sealed.sign[2 * i] = HEX[digest[i] >> 4];
    sealed.sign[2 * i + 1] = HEX[digest[i] & 15];
  }
  std::string cipher = RawCipher(true, plain);
  sealed.body.resize((cipher.size() + 2) / 3 * 4);
  sealed.body.resize(static_cast<size_t>(EVP_EncodeBlock(U(sealed.body), U(cipher), static_cast<int>(cipher.size()))));
  return sealed;
}

std::string RawOpen(const std::string& body) {
  std::string cipher(body.size() / 4 * 3, '\0');
  int n = EVP_DecodeBlock(U(cipher), U(body), static_cast<int>(body.size()));
  size_t padding = (body.size() >= 1 && body.back() == '=') + (body.size() >= 2 && body[body.size() - 2] == '=');
  cipher.resize(static_cast<size_t>(n) - padding);
  return RawCipher(false, cipher);
}

void SetSize(benchmark::State& state, const std::string& plain) {
  state.counters["json_bytes"] = static_cast<double>(plain.size());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(plain.size()));
}

template <class T>
void BM_LayerSeal(benchmark::State& state) {
  T record = Sample<T>();
  for (auto _ : state) benchmark::DoNotOptimize(LayerSeal(record));
  SetSize(state, ToJsonText(record));
}

template <class T>
void BM_LayerOpen(benchmark::State& state) {
  std::string body = LayerSeal(Sample<T>()).body;
  for (auto _ : state) benchmark::DoNotOptimize(LayerOpen<T>(body));
  if (!LayerOpen<T>(body)) state.SkipWithError("open failed");
  SetSize(state, ToJsonText(Sample<T>()));
}

template <class T>
void BM_LayerSealOpen(benchmark::State& state) {
  T record = Sample<T>();
  for (auto _ : state) benchmark::DoNotOptimize(LayerOpen<T>(LayerSeal(record).body));
  SetSize(state, ToJsonText(record));
}

template <class T>
void BM_RawSeal(benchmark::State& state) {
  std::string plain = ToJsonText(Sample<T>());
  for (auto _ : state) benchmark::DoNotOptimize(RawSeal(plain));
  SetSize(state, plain);
}

template <class T>
void BM_RawOpen(benchmark::State& state) {
  std::string plain = ToJsonText(Sample<T>());
  std::string body = RawSeal(plain).body;
  for (auto _ : state) benchmark::DoNotOptimize(RawOpen(body));
  if (RawOpen(body) != plain) state.SkipWithError("raw open failed");
  SetSize(state, plain);
}

template <class T>
void BM_RawSealOpen(benchmark::State& state) {
  std::string plain = ToJsonText(Sample<T>());
  for (auto _ : state) benchmark::DoNotOptimize(RawOpen(RawSeal(plain).body));
  SetSize(state, plain);
}

BENCHMARK_TEMPLATE(BM_LayerSeal, BenchDevice);
BENCHMARK_TEMPLATE(BM_RawSeal, BenchDevice);
BENCHMARK_TEMPLATE(BM_LayerOpen, BenchDevice);
BENCHMARK_TEMPLATE(BM_RawOpen, BenchDevice);
BENCHMARK_TEMPLATE(BM_LayerSealOpen, BenchDevice);
BENCHMARK_TEMPLATE(BM_RawSealOpen, BenchDevice);
BENCHMARK_TEMPLATE(BM_LayerSeal, BenchAccountResponse);
BENCHMARK_TEMPLATE(BM_RawSeal, BenchAccountResponse);
BENCHMARK_TEMPLATE(BM_LayerOpen, BenchAccountResponse);
BENCHMARK_TEMPLATE(BM_RawOpen, BenchAccountResponse);
BENCHMARK_TEMPLATE(BM_LayerSealOpen, BenchAccountResponse);
BENCHMARK_TEMPLATE(BM_RawSealOpen, BenchAccountResponse);

}  // namespace
}  // namespace glorvin
