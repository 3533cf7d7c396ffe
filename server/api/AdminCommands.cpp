#include "server/api/AdminCommands.h"

#include <charconv>

#include "base/ControlEscape.h"
#include "server/api/WalletApi.h"
#include "server/context/Accounts.h"
#include "server/economy/Ledger.h"
#include "server/economy/Money.h"
#include "wire/NumberText.h"

namespace glorvin::server {
namespace {

std::string Amount(int64_t micros) { return GeneralText(MicrosToDouble(micros)); }

std::string Signed(int64_t micros) { return (micros >= 0 ? "+" : "") + Amount(micros); }

const char* BillText(int64_t status) {
  if (status == BILL_SETTLED) return "settled";
  if (status == BILL_FAILED) return "failed";
  return "under review";
}

}  // namespace

const char* AdminCommands::Usage() {
  return "suspend VISITOR | unsuspend VISITOR | settle WITHDRAWAL | fail WITHDRAWAL | grant VISITOR ASSET AMOUNT | "
         "show VISITOR | list";
}

Result<std::string> AdminCommands::Run(const std::vector<std::string>& args) {
  if (args.empty()) return MakeError(std::string("a command is needed: ") + Usage());
  const std::string& command = args[0];
  const size_t words = command == "list" ? 1 : command == "grant" ? 4 : 2;
  if (args.size() != words) return MakeError(std::string("usage: ") + Usage());
  db_.Begin();
  Result<std::string> result = MakeError("unknown command \"" + command + "\": " + Usage());
  if (command == "suspend" || command == "unsuspend") {
    result = Suspend(args[1], command == "suspend");
  } else if (command == "settle" || command == "fail") {
    result = EndWithdrawal(args[1], command == "settle");
  } else if (command == "grant") {
    result = Grant(args[1], args[2], args[3]);
  } else if (command == "show") {
    result = Show(args[1]);
  } else if (command == "list") {
    result = List();
  }
  if (!result) {
    db_.Rollback();
    return result;
  }
  if (!db_.Commit()) return MakeError("database: " + db_.ErrorText());
  return result;
}

Result<std::string> AdminCommands::Suspend(const std::string& uid, bool suspended) {
  db_.Prepare("UPDATE visitors SET suspended = ? WHERE uid = ?").Bind(suspended ? 1 : 0).Bind(uid).Run();
  if (db_.Changes() != 1) return MakeError("no visitor " + uid);
  return "visitor " + uid + (suspended ? " suspended" : " no longer suspended");
}

Result<std::string> AdminCommands::EndWithdrawal(const std::string& id, bool settled) {
  int64_t number = 0;
  auto parsed = std::from_chars(id.data(), id.data() + id.size(), number);
  if (parsed.ec != std::errc() || parsed.ptr != id.data() + id.size()) return MakeError("no withdrawal " + id);
  Statement row = db_.Prepare("SELECT visitor_id, bill_status, cost_asset, cost_micros FROM withdrawals WHERE id = ?");
  row.Bind(number);
  if (!row.Next()) return MakeError("no withdrawal " + id);
  const int64_t visitorId = row.Int(0);
  const int64_t status = row.Int(1);
  const std::string costAsset = row.Text(2);
  const int64_t cost = row.Int(3);
  if (status == BILL_SETTLED || status == BILL_FAILED) {
    return MakeError("withdrawal " + id + " is already " + BillText(status));
  }
  db_.Prepare("UPDATE withdrawals SET bill_status = ? WHERE id = ?")
      .Bind(settled ? BILL_SETTLED : BILL_FAILED)
      .Bind(number)
      .Run();
  if (settled) return "withdrawal " + id + " settled";
  if (!Ledger(db_, clock_).Change(visitorId, costAsset, cost, "refund", "withdrawal " + id)) {
    return MakeError("withdrawal " + id + ": the refund would take the balance past its maximum; settle it instead");
  }
  return "withdrawal " + id + " failed; " + Amount(cost) + " " + costAsset + " refunded";
}

Result<std::string> AdminCommands::Grant(const std::string& uid, const std::string& asset, const std::string& amount) {
  Statement visitor = db_.Prepare("SELECT id, currency FROM visitors WHERE uid = ?");
  visitor.Bind(uid);
  if (!visitor.Next()) return MakeError("no visitor " + uid);
  const int64_t id = visitor.Int(0);
  if (asset != ASSET_COIN && asset != ASSET_SLOT && asset != visitor.Text(1)) {
    return MakeError("the asset is " + std::string(ASSET_COIN) + ", " + ASSET_SLOT + " or " + visitor.Text(1));
  }
  const std::optional<double> value = ParseNumber(amount);
  const std::optional<int64_t> micros = value ? ToMicros(*value) : std::nullopt;
  if (!micros || *micros <= 0) return MakeError("the amount must be a number above 0, not \"" + amount + "\"");
  if (!Ledger(db_, clock_).Change(id, asset, *micros, "grant")) return MakeError("the balance cannot take " + amount);
  return "visitor " + uid + " granted " + Amount(*micros) + " " + asset + "; balances" + Balances(id);
}

std::string AdminCommands::Balances(int64_t visitorId) {
  Statement rows = db_.Prepare("SELECT asset, micros FROM balances WHERE visitor_id = ? ORDER BY asset");
  rows.Bind(visitorId);
  std::string text;
  while (rows.Next()) text += " " + rows.Text(0) + "=" + Amount(rows.Int(1));
  return text;
}

Result<std::string> AdminCommands::Show(const std::string& uid) {
  Statement visitor = db_.Prepare("SELECT id, created_ms, suspended FROM visitors WHERE uid = ?");
  visitor.Bind(uid);
  if (!visitor.Next()) return MakeError("no visitor " + uid);
  const int64_t id = visitor.Int(0);
  std::string out = "visitor " + uid + " created " + clock_.DateTimeText(visitor.Int(1)) +
                    (visitor.Int(2) ? " suspended" : "") + "\nbalances" + Balances(id) + "\n";
  Statement ledger = db_.Prepare(
      "SELECT id, created_ms, asset, delta_micros, balance_micros, kind, note FROM ledger WHERE visitor_id = ? "
      "ORDER BY id");
  ledger.Bind(id);
  while (ledger.Next()) {
    // The kind and note quote what clients sent.
    out += "ledger " + std::to_string(ledger.Int(0)) + " " + clock_.DateTimeText(ledger.Int(1)) + " " +
           EscapeControlCharacters(ledger.Text(2)) + " " + Signed(ledger.Int(3)) + " = " + Amount(ledger.Int(4)) + " " +
           EscapeControlCharacters(ledger.Text(5));
    const std::string note = ledger.Text(6);
    if (!note.empty()) out += " " + EscapeControlCharacters(note);
    out += "\n";
  }
  Statement withdrawals = db_.Prepare(
      "SELECT id, created_ms, kind, payment_type, amount, bill_status FROM withdrawals WHERE visitor_id = ? "
      "ORDER BY id");
  withdrawals.Bind(id);
  while (withdrawals.Next()) {
    out += "withdrawal " + std::to_string(withdrawals.Int(0)) + " " + clock_.DateTimeText(withdrawals.Int(1)) + " " +
           (withdrawals.Int(2) == 0 ? "coins " : "cash ") + EscapeControlCharacters(withdrawals.Text(3)) + " " +
           GeneralText(withdrawals.Real(4)) + " " + BillText(withdrawals.Int(5)) + "\n";
  }
  return out;
}

Result<std::string> AdminCommands::List() {
  std::vector<std::pair<int64_t, std::string>> visitors;
  {
    Statement rows = db_.Prepare("SELECT id, uid, created_ms, suspended FROM visitors ORDER BY id");
    while (rows.Next()) {
      visitors.emplace_back(rows.Int(0), rows.Text(1) + " created " + clock_.DateTimeText(rows.Int(2)) +
                                             (rows.Int(3) ? " suspended" : ""));
    }
  }
  std::string out;
  for (const auto& [id, line] : visitors) out += line + Balances(id) + "\n";
  if (out.empty()) out = "no visitors\n";
  return out;
}

}  // namespace glorvin::server
