#include "server/store/Database.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace glorvin::server {
namespace {

// Balances are whole micro-units, so sums of cents never drift; CHECK keeps them non-negative
// even if a code path forgot to.
constexpr const char* SCHEMA = R"sql(
CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS visitors(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  uid TEXT NOT NULL UNIQUE,
  gaid TEXT NOT NULL DEFAULT '',
  aid TEXT NOT NULL DEFAULT '',
  country TEXT NOT NULL DEFAULT '',
  timezone TEXT NOT NULL DEFAULT '',
  currency TEXT NOT NULL,
  created_ms INTEGER NOT NULL,
  extensions TEXT NOT NULL DEFAULT '',
  suspended INTEGER NOT NULL DEFAULT 0,
  registration_taken_ms INTEGER);
CREATE INDEX IF NOT EXISTS visitors_gaid ON visitors(gaid) WHERE gaid <> '';
CREATE INDEX IF NOT EXISTS visitors_aid ON visitors(aid) WHERE aid <> '';
CREATE TABLE IF NOT EXISTS tokens(
  token TEXT PRIMARY KEY,
  visitor_id INTEGER NOT NULL,
  created_ms INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS tokens_visitor ON tokens(visitor_id);
CREATE TABLE IF NOT EXISTS balances(
  visitor_id INTEGER NOT NULL,
  asset TEXT NOT NULL,
  micros INTEGER NOT NULL CHECK(micros >= 0),
  PRIMARY KEY(visitor_id, asset));
CREATE TABLE IF NOT EXISTS ledger(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  visitor_id INTEGER NOT NULL,
  asset TEXT NOT NULL,
  delta_micros INTEGER NOT NULL,
  balance_micros INTEGER NOT NULL,
  kind TEXT NOT NULL,
  note TEXT NOT NULL DEFAULT '',
  created_ms INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS ledger_visitor ON ledger(visitor_id, id);
CREATE TABLE IF NOT EXISTS seen_rd(
  visitor_id INTEGER NOT NULL,
  rd TEXT NOT NULL,
  created_ms INTEGER NOT NULL,
  PRIMARY KEY(visitor_id, rd));
CREATE TABLE IF NOT EXISTS withdrawals(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  visitor_id INTEGER NOT NULL,
  kind INTEGER NOT NULL,
  payment_type TEXT NOT NULL,
  payment_account TEXT NOT NULL,
  amount REAL NOT NULL,
  coin_amount REAL NOT NULL,
  cost_asset TEXT NOT NULL,
  cost_micros INTEGER NOT NULL,
  bill_status INTEGER NOT NULL,
  day INTEGER NOT NULL,
  created_ms INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS withdrawals_visitor ON withdrawals(visitor_id, kind, id);
CREATE TABLE IF NOT EXISTS lotto_periods(
  period TEXT PRIMARY KEY,
  start_ms INTEGER NOT NULL,
  end_ms INTEGER NOT NULL,
  draw_end_ms INTEGER NOT NULL,
  blue TEXT,
  red INTEGER);
CREATE INDEX IF NOT EXISTS lotto_periods_end ON lotto_periods(end_ms);
CREATE TABLE IF NOT EXISTS lotto_tickets(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  visitor_id INTEGER NOT NULL,
  period TEXT NOT NULL,
  blue TEXT NOT NULL,
  red INTEGER NOT NULL,
  created_ms INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS lotto_tickets_visitor ON lotto_tickets(visitor_id, period);
CREATE TABLE IF NOT EXISTS lotto_claims(
  visitor_id INTEGER NOT NULL,
  period TEXT NOT NULL,
  claimed_ms INTEGER NOT NULL,
  PRIMARY KEY(visitor_id, period));
CREATE TABLE IF NOT EXISTS scratch_decks(
  visitor_id INTEGER PRIMARY KEY,
  day INTEGER NOT NULL,
  round INTEGER NOT NULL,
  cards TEXT NOT NULL,
  played INTEGER NOT NULL,
  emptied_ms INTEGER,
  last_card INTEGER NOT NULL DEFAULT -1,
  last_doubled INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS signin(
  visitor_id INTEGER PRIMARY KEY,
  claimed INTEGER NOT NULL,
  last_day INTEGER NOT NULL,
  doubled_day INTEGER NOT NULL DEFAULT -1);
CREATE TABLE IF NOT EXISTS boxes(
  visitor_id INTEGER PRIMARY KEY,
  day INTEGER NOT NULL,
  opened INTEGER NOT NULL,
  next_open_ms INTEGER NOT NULL,
  last_award TEXT,
  last_doubled INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS stats(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  visitor_id INTEGER NOT NULL,
  game_code TEXT NOT NULL,
  video INTEGER NOT NULL,
  interstitial INTEGER NOT NULL,
  stat_type INTEGER NOT NULL,
  created_ms INTEGER NOT NULL);
PRAGMA user_version = 1;
)sql";

// An operator command from another process may hold the write lock for a moment.
constexpr int BUSY_TIMEOUT_MS = 5000;

}  // namespace

Result<std::unique_ptr<Database>> Database::Open(const std::string& path) {
  // Session tokens, payment accounts and device ids live here: a new file is its owner's alone
  // (SQLite gives the -wal and -shm files the mode of the database). Made before SQLite opens
  // it, so no second descriptor is ever closed under its locks.
  if (const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR); fd >= 0) {
    ::close(fd);
  }
  sqlite3* handle = nullptr;
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(path.c_str(), &handle, flags, nullptr) != SQLITE_OK) {
    std::string message = handle ? sqlite3_errmsg(handle) : "out of memory";
    sqlite3_close(handle);
    return MakeError("cannot open database " + path + ": " + message);
  }
  std::unique_ptr<Database> db(new Database(handle));
  sqlite3_busy_timeout(handle, BUSY_TIMEOUT_MS);
  db->Exec("PRAGMA journal_mode=WAL");
  db->Exec("PRAGMA synchronous=FULL");
  // A damaged page would otherwise show only as failing requests, one visitor at a time.
  std::string check = "ok";
  if (!db->Failed()) {
    Statement quick = db->Prepare("PRAGMA quick_check(1)");
    if (quick.Next()) check = quick.Text(0);
  }
  const int code = db->failedCode_ & 0xff;
  if (check != "ok" || code == SQLITE_CORRUPT || code == SQLITE_NOTADB) {
    const std::string reason = check != "ok" ? "quick check: " + check : db->ErrorText();
    return MakeError("database " + path + " is damaged (" + reason +
                     "); move it aside, with its -wal and -shm files, to start afresh");
  }
  db->Exec(SCHEMA);
  if (db->Failed()) return MakeError("database " + path + ": " + db->ErrorText());
  return db;
}

Database::Database(sqlite3* db) : db_(db) {}

Database::~Database() {
  for (auto& [sql, stmt] : cache_) sqlite3_finalize(stmt);
  sqlite3_close(db_);
}

Statement Database::Prepare(std::string_view sql) {
  auto found = cache_.find(sql);
  if (found == cache_.end()) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) !=
        SQLITE_OK) {
      Fail("prepare");
      return Statement(*this, nullptr);
    }
    found = cache_.emplace(std::string(sql), stmt).first;
  }
  return Statement(*this, found->second);
}

void Database::Exec(std::string_view sql) {
  if (failed_) return;
  char* message = nullptr;
  if (const int rc = sqlite3_exec(db_, std::string(sql).c_str(), nullptr, nullptr, &message); rc != SQLITE_OK) {
    failed_ = true;
    failedCode_ = rc;
    error_ = message ? message : sqlite3_errmsg(db_);
  }
  sqlite3_free(message);
}

void Database::Begin() {
  failed_ = false;
  failedCode_ = 0;
  error_.clear();
  Exec("BEGIN IMMEDIATE");
}

bool Database::Commit() {
  if (failed_) {
    Rollback();
    return false;
  }
  Exec("COMMIT");
  if (failed_) {
    Rollback();
    return false;
  }
  return true;
}

void Database::Rollback() {
  if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

void Database::Savepoint() { Exec("SAVEPOINT request"); }

void Database::Release() { Exec("RELEASE request"); }

void Database::Undo() {
  if (InTransaction()) {
    sqlite3_exec(db_, "ROLLBACK TO request", nullptr, nullptr, nullptr);
    sqlite3_exec(db_, "RELEASE request", nullptr, nullptr, nullptr);
  }
  failed_ = false;
  failedCode_ = 0;
  error_.clear();
}

bool Database::InTransaction() const { return sqlite3_get_autocommit(db_) == 0; }

int64_t Database::LastInsertId() const { return sqlite3_last_insert_rowid(db_); }

int Database::Changes() const { return sqlite3_changes(db_); }

void Database::Fail(std::string_view what) {
  if (failed_) return;
  failed_ = true;
  failedCode_ = sqlite3_errcode(db_);
  error_ = std::string(what) + ": " + sqlite3_errmsg(db_);
}

}  // namespace glorvin::server
