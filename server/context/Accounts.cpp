#include "server/context/Accounts.h"

#include "server/economy/Ledger.h"
#include "server/economy/Money.h"

namespace glorvin::server {
namespace {

constexpr const char* VISITOR_COLUMNS =
    "SELECT id, uid, gaid, aid, country, timezone, currency, extensions, created_ms, suspended, "
    "registration_taken_ms FROM visitors ";

Visitor ReadVisitor(const Statement& row) {
  Visitor visitor;
  visitor.id = row.Int(0);
  visitor.uid = row.Text(1);
  visitor.gaid = row.Text(2);
  visitor.aid = row.Text(3);
  visitor.country = row.Text(4);
  visitor.timezone = row.Text(5);
  visitor.currency = row.Text(6);
  visitor.extensions = row.Text(7);
  visitor.createdMs = row.Int(8);
  visitor.suspended = row.Int(9) != 0;
  if (!row.IsNull(10)) visitor.registrationTakenMs = row.Int(10);
  return visitor;
}

// Visitor numbers start here, so a uid is never confused with a small count.
constexpr int64_t UID_BASE = 100000;

}  // namespace

std::optional<Visitor> Accounts::FindWhere(std::string_view where, std::string_view value) {
  Statement query = db_.Prepare(std::string(VISITOR_COLUMNS) + std::string(where));
  query.Bind(value);
  if (!query.Next()) return std::nullopt;
  return ReadVisitor(query);
}

std::optional<Visitor> Accounts::FindByToken(std::string_view token) {
  if (token.empty()) return std::nullopt;
  return FindWhere("WHERE id = (SELECT visitor_id FROM tokens WHERE token = ?)", token);
}

std::optional<Visitor> Accounts::FindByDevice(std::string_view gaid, std::string_view aid) {
  if (!gaid.empty()) {
    if (auto found = FindWhere("WHERE gaid = ? AND gaid <> '' ORDER BY id LIMIT 1", gaid)) return found;
  }
  if (!aid.empty()) return FindWhere("WHERE aid = ? AND aid <> '' ORDER BY id LIMIT 1", aid);
  return std::nullopt;
}

Visitor Accounts::Create(const LoginRequestModel& device) {
  const int64_t now = context_.clock.NowMs();
  // The uid follows the row id, which is only known after the insert.
  Statement insert = db_.Prepare(
      "INSERT INTO visitors(uid, gaid, aid, country, timezone, currency, created_ms) "
      "VALUES ('', ?, ?, ?, ?, ?, ?)");
  insert.Bind(device.gaid)
      .Bind(device.aid)
      .Bind(device.country)
      .Bind(device.timezone)
      .Bind(context_.plan.currency)
      .Bind(now);
  insert.Run();
  Visitor visitor;
  visitor.id = db_.LastInsertId();
  visitor.uid = std::to_string(UID_BASE + visitor.id);
  visitor.gaid = device.gaid;
  visitor.aid = device.aid;
  visitor.country = device.country;
  visitor.timezone = device.timezone;
  visitor.currency = context_.plan.currency;
  visitor.createdMs = now;
  db_.Prepare("UPDATE visitors SET uid = ? WHERE id = ?").Bind(visitor.uid).Bind(visitor.id).Run();
  for (const PlanPrize& start : context_.plan.startBalances) {
    std::optional<std::string> asset = AssetOf(visitor, start.currency);
    std::optional<int64_t> micros = ToMicros(start.amount);
    if (asset && micros && *micros > 0) Change(visitor, *asset, *micros, "start");
  }
  return visitor;
}

void Accounts::UpdateDevice(const Visitor& visitor, const LoginRequestModel& device) {
  db_.Prepare("UPDATE visitors SET country = ?, timezone = ? WHERE id = ?")
      .Bind(device.country)
      .Bind(device.timezone)
      .Bind(visitor.id)
      .Run();
}

std::string Accounts::IssueToken(const Visitor& visitor) {
  // A device logs in again when it has lost its session: one that was stolen ends here.
  db_.Prepare("DELETE FROM tokens WHERE visitor_id = ?").Bind(visitor.id).Run();
  std::string token = FreshToken();
  db_.Prepare("INSERT INTO tokens(token, visitor_id, created_ms) VALUES (?, ?, ?)")
      .Bind(token)
      .Bind(visitor.id)
      .Bind(context_.clock.NowMs())
      .Run();
  return token;
}

void Accounts::SetExtensions(const Visitor& visitor, std::string_view extensions) {
  db_.Prepare("UPDATE visitors SET extensions = ? WHERE id = ?").Bind(extensions).Bind(visitor.id).Run();
}

void Accounts::MarkRegistrationTaken(const Visitor& visitor) {
  db_.Prepare("UPDATE visitors SET registration_taken_ms = ? WHERE id = ?")
      .Bind(context_.clock.NowMs())
      .Bind(visitor.id)
      .Run();
}

bool Accounts::UseNonce(const Visitor& visitor, std::string_view rd) {
  db_.Prepare("INSERT OR IGNORE INTO seen_rd(visitor_id, rd, created_ms) VALUES (?, ?, ?)")
      .Bind(visitor.id)
      .Bind(rd)
      .Bind(context_.clock.NowMs())
      .Run();
  return db_.Changes() == 1;
}

std::vector<std::string> Accounts::AssetCodes(const Visitor& visitor) const {
  return {ASSET_COIN, ASSET_SLOT, visitor.currency};
}

std::optional<std::string> Accounts::AssetOf(const Visitor& visitor, std::string_view currency) const {
  if (currency == ASSET_COIN || currency == ASSET_SLOT || currency == visitor.currency) return std::string(currency);
  if (currency == "USD") return visitor.currency;
  return std::nullopt;
}

int32_t Accounts::AssetType(const Visitor& visitor, std::string_view asset) const {
  using Kind = glorvin::AssetType;
  if (asset == ASSET_COIN) return AssetNumber(Kind::Coin);
  if (asset == ASSET_SLOT) return AssetNumber(Kind::LuckSlot);
  if (asset == visitor.currency) return AssetNumber(Kind::Money);
  return AssetNumber(Kind::None);
}

int64_t Accounts::Balance(const Visitor& visitor, std::string_view asset) {
  return Ledger(db_, context_.clock).Balance(visitor.id, asset);
}

LedgerChange Accounts::Change(const Visitor& visitor, std::string_view asset, int64_t deltaMicros,
                              std::string_view kind, std::string_view note) {
  return Ledger(db_, context_.clock).Change(visitor.id, asset, deltaMicros, kind, note);
}

AssetsData Accounts::AssetRecord(const Visitor& visitor, std::string_view asset) {
  AssetsData record;
  record.assetType = AssetType(visitor, asset);
  record.awardType = record.assetType;
  record.currencyCode = std::string(asset);
  record.amount = MicrosToFloat(Balance(visitor, asset));
  return record;
}

std::vector<GameServerAward> Accounts::AwardBalances(const Visitor& visitor) {
  std::vector<GameServerAward> list;
  for (const std::string& asset : AssetCodes(visitor)) {
    GameServerAward award;
    award.awardType = AssetType(visitor, asset);
    award.currency = asset;
    award.amount = MicrosToFloat(Balance(visitor, asset));
    list.push_back(award);
  }
  return list;
}

}  // namespace glorvin::server
