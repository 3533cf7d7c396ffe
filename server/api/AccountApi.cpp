#include "server/api/AccountApi.h"

#include <algorithm>
#include <array>

#include "server/context/Accounts.h"
#include "server/economy/Money.h"
#include "server/protocol/FormText.h"
#include "server/protocol/RequestShapes.h"
#include "wire/AccountRecords.h"
#include "wire/LoginRequestModel.h"
#include "wire/NumberText.h"

namespace glorvin::server {
namespace {

// The transaction codes a client may send with a balance change.
constexpr std::array<std::string_view, 11> TRANSACTION_CODES = {"00000", "20001", "20002", "20101", "20102", "20201",
                                                                "20202", "20203", "20204", "20301", "20302"};

// Large enough for the progress archive, small enough that no client can fill the disk with it.
constexpr size_t MAX_EXTENSIONS = 64 * 1024;
constexpr size_t MAX_RD = 64;

bool AllDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

Outcome AccountApi::Login(const Json& json) {
  Result<LoginRequestModel> device = ReadRequest<LoginRequestModel>(json);
  if (!device) return Outcome::Fail(reply_code::BAD_REQUEST, "login: " + device.ErrorText());
  Accounts accounts(context_);
  std::optional<Visitor> visitor = accounts.FindByDevice(device->gaid, device->aid);
  if (!visitor) {
    visitor = accounts.Create(*device);
    context_.Log("new visitor " + visitor->uid);
  } else {
    if (visitor->suspended) return Outcome::Fail(reply_code::SUSPENDED, "account suspended");
    accounts.UpdateDevice(*visitor, *device);
    visitor->country = device->country;
    visitor->timezone = device->timezone;
  }
  LoginResponseData data;
  data.token = accounts.IssueToken(*visitor);
  UserInfo info;
  info.country = visitor->country;
  info.currency = visitor->currency;
  info.setCurrencyCount = "0";
  info.timezone = visitor->timezone;
  info.invitationCode = "GV" + visitor->uid;
  info.now = context_.clock.DateTimeText(context_.clock.NowMs());
  info.createTime = context_.clock.DateTimeText(visitor->createdMs);
  info.extensions = visitor->extensions;
  info.uid = visitor->uid;
  data.userInfo = std::move(info);
  return Outcome::Ok(data);
}

Outcome AccountApi::Account(const Visitor& visitor, const Json& query) {
  AssetsRequestModel request;
  if (Result<void> read = FromJson(query, request); !read) {
    return Outcome::Fail(reply_code::BAD_REQUEST, "account: " + read.ErrorText());
  }
  Accounts accounts(context_);
  AccountData data;
  if (request.currencies && !request.currencies->empty()) {
    std::optional<std::string> asset = accounts.AssetOf(visitor, *request.currencies);
    if (!asset) return Outcome::Fail(reply_code::UNKNOWN_ASSET, "no asset " + *request.currencies);
    data.list.push_back(accounts.AssetRecord(visitor, *asset));
  } else {
    for (const std::string& asset : accounts.AssetCodes(visitor))
      data.list.push_back(accounts.AssetRecord(visitor, asset));
  }
  return Outcome::Ok(data);
}

Outcome AccountApi::BalanceChange(const Visitor& visitor, const Json& json) {
  Result<AssetRequestModel> request = ReadRequest<AssetRequestModel>(json);
  if (!request) return Outcome::Fail(reply_code::BAD_REQUEST, "balance change: " + request.ErrorText());
  const std::string& assetKey = context_.options.keys.assetKey;
  if (!AllDigits(request->rd) || request->rd.size() > MAX_RD) {
    return Outcome::Fail(reply_code::BAD_REQUEST, "rd must be a text of digits");
  }
  if (!SealedChannel::SignMatches(assetKey + request->rd + assetKey, request->secret)) {
    return Outcome::Fail(reply_code::BAD_SECRET, "secret does not match rd");
  }
  if (std::find(TRANSACTION_CODES.begin(), TRANSACTION_CODES.end(), request->transactionType) ==
      TRANSACTION_CODES.end()) {
    return Outcome::Fail(reply_code::UNKNOWN_TRANSACTION, "unknown transactionType " + request->transactionType);
  }
  std::optional<double> amount = ParseNumber(request->amount);
  std::optional<int64_t> micros = amount ? ToMicros(*amount) : std::nullopt;
  if (!micros) return Outcome::Fail(reply_code::BAD_AMOUNT, "amount is not a number");
  Accounts accounts(context_);
  const std::vector<std::string> assets = accounts.AssetCodes(visitor);
  if (std::find(assets.begin(), assets.end(), request->assetType) == assets.end()) {
    return Outcome::Fail(reply_code::UNKNOWN_ASSET, "no asset " + request->assetType);
  }
  if (std::optional<std::string> beyond =
          context_.bounds.Check(request->transactionType, request->assetType, visitor.currency, *micros)) {
    return Outcome::Fail(reply_code::AMOUNT_OUT_OF_BOUNDS, *beyond);
  }
  if (request->extensions.size() > MAX_EXTENSIONS) {
    return Outcome::Fail(reply_code::BAD_REQUEST, "extensions is longer than 64 KiB");
  }
  if (!accounts.UseNonce(visitor, request->rd)) return Outcome::Fail(reply_code::REPLAYED_RD, "rd already used");
  LedgerChange change;
  if (*micros != 0) {
    change = accounts.Change(visitor, request->assetType, *micros, request->transactionType, request->eventName);
    if (!change) return change.Refused();
  }
  accounts.SetExtensions(visitor, request->extensions);
  AssetsData data = accounts.AssetRecord(visitor, request->assetType);
  if (change.line != 0) data.detailId = std::to_string(change.line);
  return Outcome::Ok(data);
}

Outcome AccountApi::Now(const Visitor&) { return Outcome::Ok(context_.clock.DateTimeText(context_.clock.NowMs())); }

}  // namespace glorvin::server
