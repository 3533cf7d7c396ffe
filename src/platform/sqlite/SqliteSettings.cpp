#include "platform/sqlite/SqliteSettings.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "base/Log.h"
#include "platform/posix/UserFolders.h"

namespace glorvin {
namespace {

// Long enough to ride out another process's checkpoint, short enough not to freeze the game.
constexpr int BUSY_TIMEOUT_MS = 1000;

// SQLite keeps these beside the database; each belongs to the file it sits next to.
constexpr const char* COMPANION_SUFFIXES[] = {"-wal", "-shm", "-journal"};

bool IsCorruption(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

bool Exists(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

std::string ParentFolder(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {};
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

int64_t UtcMilliseconds() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// `path` as the path part of an SQLite file: URI.
std::string UriPath(const std::string& path) {
  static constexpr char HEX[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : path) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += HEX[c >> 4];
      out += HEX[c & 15];
    }
  }
  return out;
}

// Binds text without copying: every statement is reset and unbound before the caller's view ends.
int BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
  return sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

void Rewind(sqlite3_stmt* stmt) {
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
}

// Runs `sql` and keeps its first result column of the first row, if any.
int Run(sqlite3* db, const char* sql, std::string* firstValue = nullptr) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return rc;
  bool first = true;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    if (first && firstValue) {
      const unsigned char* text = sqlite3_column_text(stmt, 0);
      *firstValue = text ? reinterpret_cast<const char*>(text) : "";
    }
    first = false;
  }
  sqlite3_finalize(stmt);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

}  // namespace

std::unique_ptr<SqliteSettings> SqliteSettings::Open(const std::string& path, Log& log) {
  std::unique_ptr<SqliteSettings> store(new SqliteSettings(path, log));
  // SQLite would take an empty name for a temporary database that vanishes on close.
  std::string reason = path.empty() ? "no file named" : "";
  const std::string folder = ParentFolder(path);
  if (reason.empty() && !folder.empty()) {
    if (auto made = EnsureFolder(folder); !made) reason = made.ErrorText();
  }
  OpenOutcome outcome = reason.empty() ? store->TryOpen(reason) : OpenOutcome::Unusable;
  if (outcome == OpenOutcome::Corrupt) {
    std::string aside;
    if (!store->MoveAside(aside)) {
      log.Error("settings store " + path + " is unreadable (" + reason + ") and could not be moved aside (" + aside +
                "); settings are kept in memory for this run");
      return store;
    }
    log.Error("settings store " + path + " was unreadable (" + reason + "); moved aside to " + aside +
              ", starting a fresh store");
    reason.clear();
    outcome = store->TryOpen(reason);
    if (outcome == OpenOutcome::Corrupt) outcome = OpenOutcome::Unusable;
  }
  if (outcome == OpenOutcome::Ready && sqlite3_db_readonly(store->db_, "main") == 1) {
    reason = "the file is read-only";
    outcome = OpenOutcome::Unusable;
  }
  if (outcome == OpenOutcome::Unusable) {
    // What the file holds still applies for the run, as far as it can be read.
    const size_t loaded = store->LoadSnapshot();
    store->Close();
    log.Error("settings store " + path + " cannot be written (" + reason +
              "); settings are kept in memory for this run, starting from " + std::to_string(loaded) +
              " stored values");
  }
  return store;
}

SqliteSettings::SqliteSettings(std::string path, Log& log) : path_(std::move(path)), log_(log) {}

SqliteSettings::~SqliteSettings() {
  // A forked child's copy of the connection is left alone: its lock state and page cache describe
  // the parent's, and closing it may checkpoint into the files on that stale picture.
  if (db_ && owner_ == ::getpid()) Close();
}

SqliteSettings::OpenOutcome SqliteSettings::TryOpen(std::string& reason) {
  Close();
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  int rc = sqlite3_open_v2(path_.c_str(), &db_, flags, nullptr);
  owner_ = ::getpid();
  auto failed = [&](int code) {
    reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    return IsCorruption(code) ? OpenOutcome::Corrupt : OpenOutcome::Unusable;
  };
  if (rc != SQLITE_OK) return failed(rc);
  sqlite3_busy_timeout(db_, BUSY_TIMEOUT_MS);

  // The first statement reads the header: a file that is not a database shows here.
  std::string mode;
  rc = Run(db_, "PRAGMA journal_mode=WAL", &mode);
  if (IsCorruption(rc)) return failed(rc);
  if (rc != SQLITE_OK || mode != "wal") {
    // A read-only file cannot switch modes; it stays readable and every write reports failure.
    if (sqlite3_db_readonly(db_, "main") != 1) return failed(rc == SQLITE_OK ? SQLITE_ERROR : rc);
  }
  rc = Run(db_, "PRAGMA synchronous=FULL");
  if (rc != SQLITE_OK) return failed(rc);

  std::string check;
  rc = Run(db_, "PRAGMA quick_check", &check);
  if (rc != SQLITE_OK) return failed(rc);
  if (check != "ok") {
    reason = "quick check: " + check;
    return OpenOutcome::Corrupt;
  }

  rc = Run(db_,
           "CREATE TABLE IF NOT EXISTS settings ("
           " key TEXT PRIMARY KEY NOT NULL,"
           " kind INTEGER NOT NULL,"
           " value"  // no type: ints, reals and texts are kept as bound
           ") WITHOUT ROWID");
  if (IsCorruption(rc)) return failed(rc);
  // A read-only file may lack the table; the prepares below tell.

  const struct {
    sqlite3_stmt** stmt;
    const char* sql;
  } statements[] = {
      {&select_, "SELECT kind, value FROM settings WHERE key = ?1"},
      {&upsert_,
       "INSERT INTO settings (key, kind, value) VALUES (?1, ?2, ?3)"
       " ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
      {&remove_, "DELETE FROM settings WHERE key = ?1"},
  };
  for (const auto& s : statements) {
    rc = sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.stmt, nullptr);
    if (rc != SQLITE_OK) {
      // Never move a readable file aside over a schema it does not share.
      failed(rc);
      return OpenOutcome::Unusable;
    }
  }
  return OpenOutcome::Ready;
}

size_t SqliteSettings::LoadSnapshot() {
  if (!Exists(path_)) return 0;
  constexpr const char* SQL = "SELECT key, kind, value FROM settings";
  sqlite3_stmt* stmt = nullptr;
  if (db_ && sqlite3_prepare_v2(db_, SQL, -1, &stmt, nullptr) != SQLITE_OK) stmt = nullptr;
  if (!stmt) {
    // A fresh read-only connection, the first one closed: reads WAL files that are there; failing
    // that (a WAL file in a folder that cannot take its index), the main file alone.
    Close();
    for (const std::string& name : {path_, "file:" + UriPath(path_) + "?immutable=1"}) {
      const int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI;
      if (sqlite3_open_v2(name.c_str(), &db_, flags, nullptr) == SQLITE_OK &&
          sqlite3_prepare_v2(db_, SQL, -1, &stmt, nullptr) == SQLITE_OK) {
        break;
      }
      stmt = nullptr;
      Close();
    }
    if (!stmt) return 0;
  }
  size_t count = 0;
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    const std::string key(keyText ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
    const int type = sqlite3_column_type(stmt, 2);
    switch (static_cast<Kind>(sqlite3_column_int(stmt, 1))) {
      case Kind::Int:
        if (type != SQLITE_INTEGER) continue;
        memory_.SetInt(key, static_cast<int32_t>(sqlite3_column_int64(stmt, 2)));
        break;
      case Kind::Float:
        if (type == SQLITE_FLOAT) {
          memory_.SetFloat(key, static_cast<float>(sqlite3_column_double(stmt, 2)));
        } else if (type == SQLITE_NULL) {
          memory_.SetFloat(key, std::numeric_limits<float>::quiet_NaN());
        } else {
          continue;
        }
        break;
      case Kind::Text: {
        if (type != SQLITE_TEXT) continue;
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
        memory_.SetString(key, std::string_view(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 2))));
        break;
      }
      default: continue;
    }
    ++count;
  }
  sqlite3_finalize(stmt);
  return count;
}

bool SqliteSettings::MoveAside(std::string& aside) {
  Close();
  int64_t stamp = UtcMilliseconds();
  aside = path_ + ".corrupt-" + std::to_string(stamp);
  while (Exists(aside)) aside = path_ + ".corrupt-" + std::to_string(++stamp);
  if (std::rename(path_.c_str(), aside.c_str()) != 0) {
    aside = std::strerror(errno);
    return false;
  }
  // A leftover journal or WAL would be replayed into the fresh file.
  for (const char* suffix : COMPANION_SUFFIXES) {
    const std::string from = path_ + suffix;
    if (Exists(from) && std::rename(from.c_str(), (aside + suffix).c_str()) != 0) {
      ::unlink(from.c_str());
    }
  }
  return true;
}

void SqliteSettings::Close() {
  for (sqlite3_stmt** stmt : {&select_, &upsert_, &remove_}) {
    sqlite3_finalize(*stmt);
    *stmt = nullptr;
  }
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

bool SqliteSettings::Usable() {
  if (!db_) return false;
  if (owner_ == ::getpid()) return true;
  log_.Error("settings store " + path_ + " used by a forked process; open it again there");
  return false;
}

void SqliteSettings::Fail(std::string_view what, std::string_view key) {
  std::string line = "settings store ";
  line += path_;
  line += ": cannot ";
  line += what;
  line += " '";
  line += key;
  line += "': ";
  line += sqlite3_errmsg(db_);
  log_.Error(line);
}

bool SqliteSettings::Write(sqlite3_stmt* stmt, std::string_view what, std::string_view key) {
  const int rc = sqlite3_step(stmt);
  const bool ok = rc == SQLITE_DONE;
  if (!ok) Fail(what, key);
  Rewind(stmt);
  return ok;
}

int32_t SqliteSettings::GetInt(std::string_view key, int32_t fallback) {
  if (!db_) return memory_.GetInt(key, fallback);
  if (!Usable()) return fallback;
  int32_t result = fallback;
  BindText(select_, 1, key);
  const int rc = sqlite3_step(select_);
  if (rc == SQLITE_ROW) {
    if (sqlite3_column_int(select_, 0) == static_cast<int>(Kind::Int) &&
        sqlite3_column_type(select_, 1) == SQLITE_INTEGER) {
      result = static_cast<int32_t>(sqlite3_column_int64(select_, 1));
    }
  } else if (rc != SQLITE_DONE) {
    Fail("read", key);
  }
  Rewind(select_);
  return result;
}

float SqliteSettings::GetFloat(std::string_view key, float fallback) {
  if (!db_) return memory_.GetFloat(key, fallback);
  if (!Usable()) return fallback;
  float result = fallback;
  BindText(select_, 1, key);
  const int rc = sqlite3_step(select_);
  if (rc == SQLITE_ROW) {
    if (sqlite3_column_int(select_, 0) == static_cast<int>(Kind::Float)) {
      const int type = sqlite3_column_type(select_, 1);
      // SQLite turns a bound NaN into NULL, so NULL is how a NaN is kept.
      if (type == SQLITE_FLOAT) result = static_cast<float>(sqlite3_column_double(select_, 1));
      if (type == SQLITE_NULL) result = std::numeric_limits<float>::quiet_NaN();
    }
  } else if (rc != SQLITE_DONE) {
    Fail("read", key);
  }
  Rewind(select_);
  return result;
}

std::string SqliteSettings::GetString(std::string_view key, std::string_view fallback) {
  if (!db_) return memory_.GetString(key, fallback);
  if (!Usable()) return std::string(fallback);
  std::string result(fallback);
  BindText(select_, 1, key);
  const int rc = sqlite3_step(select_);
  if (rc == SQLITE_ROW) {
    if (sqlite3_column_int(select_, 0) == static_cast<int>(Kind::Text) &&
        sqlite3_column_type(select_, 1) == SQLITE_TEXT) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select_, 1));
      result.assign(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(select_, 1)));
    }
  } else if (rc != SQLITE_DONE) {
    Fail("read", key);
  }
  Rewind(select_);
  return result;
}

bool SqliteSettings::SetInt(std::string_view key, int32_t value) {
  if (!db_) {
    memory_.SetInt(key, value);
    return false;
  }
  if (!Usable()) return false;
  BindText(upsert_, 1, key);
  sqlite3_bind_int(upsert_, 2, static_cast<int>(Kind::Int));
  sqlite3_bind_int(upsert_, 3, value);
  return Write(upsert_, "write", key);
}

bool SqliteSettings::SetFloat(std::string_view key, float value) {
  if (!db_) {
    memory_.SetFloat(key, value);
    return false;
  }
  if (!Usable()) return false;
  BindText(upsert_, 1, key);
  sqlite3_bind_int(upsert_, 2, static_cast<int>(Kind::Float));
  if (std::isnan(value)) {
    sqlite3_bind_null(upsert_, 3);
  } else {
    sqlite3_bind_double(upsert_, 3, static_cast<double>(value));
  }
  return Write(upsert_, "write", key);
}

bool SqliteSettings::SetString(std::string_view key, std::string_view value) {
  if (!db_) {
    memory_.SetString(key, value);
    return false;
  }
  if (!Usable()) return false;
  BindText(upsert_, 1, key);
  sqlite3_bind_int(upsert_, 2, static_cast<int>(Kind::Text));
  BindText(upsert_, 3, value);
  return Write(upsert_, "write", key);
}

bool SqliteSettings::HasKey(std::string_view key) {
  if (!db_) return memory_.HasKey(key);
  if (!Usable()) return false;
  BindText(select_, 1, key);
  const int rc = sqlite3_step(select_);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) Fail("read", key);
  Rewind(select_);
  return rc == SQLITE_ROW;
}

bool SqliteSettings::DeleteKey(std::string_view key) {
  if (!db_) {
    memory_.DeleteKey(key);
    return false;
  }
  if (!Usable()) return false;
  BindText(remove_, 1, key);
  return Write(remove_, "delete", key);
}

}  // namespace glorvin
