// The settings store's cost per call beside a bare SQLite upsert commit on the same disk, so the
// layer's overhead reads as a ratio: SetInt against the bare FULL commit (the mode the store
// uses), with the NORMAL commit for scale; GetInt against a bare prepared point read.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/Log.h"
#include "platform/sqlite/SqliteSettings.h"

namespace {

class TempFolder {
 public:
  TempFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && base[0] ? base : "/tmp") + "/glorvin-bench-XXXXXX";
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  std::string File(const char* name) const { return path_ + "/" + name; }
  bool Ok() const { return !path_.empty(); }

 private:
  std::string path_;
};

void SettingsSetInt(benchmark::State& state) {
  TempFolder folder;
  glorvin::Log log;
  auto settings = glorvin::SqliteSettings::Open(folder.File("settings.db"), log);
  if (!folder.Ok() || !settings->Durable()) {
    state.SkipWithError("no durable store");
    return;
  }
  int32_t value = 0;
  for (auto _ : state) {
    if (!settings->SetInt("sound/volume", ++value)) {
      state.SkipWithError("write refused");
      break;
    }
  }
}
BENCHMARK(SettingsSetInt)->UseRealTime();

void SettingsGetInt(benchmark::State& state) {
  TempFolder folder;
  glorvin::Log log;
  auto settings = glorvin::SqliteSettings::Open(folder.File("settings.db"), log);
  if (!folder.Ok() || !settings->SetInt("sound/volume", 7)) {
    state.SkipWithError("no durable store");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(settings->GetInt("sound/volume"));
}
BENCHMARK(SettingsGetInt)->UseRealTime();

// A bare WAL connection in the given synchronous mode with one table of one row.
sqlite3* OpenBare(const TempFolder& folder, const char* synchronous) {
  sqlite3* db = nullptr;
  const std::string setup = std::string("PRAGMA journal_mode=WAL; PRAGMA synchronous=") + synchronous +
                            "; CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
                            " INSERT INTO kv VALUES ('sound/volume', 7);";
  if (!folder.Ok() || sqlite3_open(folder.File("bare.db").c_str(), &db) != SQLITE_OK ||
      sqlite3_exec(db, setup.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return nullptr;
  }
  return db;
}

// One prepared upsert of one row per commit.
void BareUpsertCommit(benchmark::State& state, const char* synchronous) {
  TempFolder folder;
  sqlite3* db = OpenBare(folder, synchronous);
  sqlite3_stmt* upsert = nullptr;
  if (!db || sqlite3_prepare_v2(db,
                                "INSERT INTO kv (key, value) VALUES (?1, ?2)"
                                " ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                                -1, &upsert, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    state.SkipWithError("cannot prepare");
    return;
  }
  int value = 0;
  for (auto _ : state) {
    sqlite3_bind_text(upsert, 1, "sound/volume", -1, SQLITE_STATIC);
    sqlite3_bind_int(upsert, 2, ++value);
    if (sqlite3_step(upsert) != SQLITE_DONE) {
      state.SkipWithError("upsert failed");
      break;
    }
    sqlite3_reset(upsert);
  }
  sqlite3_finalize(upsert);
  sqlite3_close(db);
}
BENCHMARK_CAPTURE(BareUpsertCommit, full, "FULL")->UseRealTime();
BENCHMARK_CAPTURE(BareUpsertCommit, normal, "NORMAL")->UseRealTime();

// One prepared point read, the counterpart of GetInt.
void BareSelect(benchmark::State& state) {
  TempFolder folder;
  sqlite3* db = OpenBare(folder, "FULL");
  sqlite3_stmt* select = nullptr;
  if (!db || sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?1", -1, &select, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    state.SkipWithError("cannot prepare");
    return;
  }
  for (auto _ : state) {
    sqlite3_bind_text(select, 1, "sound/volume", -1, SQLITE_STATIC);
    if (sqlite3_step(select) == SQLITE_ROW) benchmark::DoNotOptimize(sqlite3_column_int(select, 0));
    sqlite3_reset(select);
  }
  sqlite3_finalize(select);
  sqlite3_close(db);
}
BENCHMARK(BareSelect)->UseRealTime();

}  // namespace
