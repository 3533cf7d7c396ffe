#pragma once
// Stored settings in one SQLite file. Every Set is its own committed transaction in WAL mode with
// synchronous=FULL, so a write that returned true survives a killed process and a power loss.
//
// Open never fails: a file that is not a database, or fails the quick check, is moved aside
// ("<path>.corrupt-<utc ms>") and a fresh store is started. A file that cannot be written
// (read-only file or folder, no folder at all) leaves the store in memory for the run, starting
// from what the file holds if it can be read; there every write is kept for the run but returns
// false. A connection belongs to the process that opened it: after fork() the child's copy refuses
// every call and is never closed, so it cannot disturb the parent's locks or files.

#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/MemorySettings.h"
#include "platform/Settings.h"

struct sqlite3;
struct sqlite3_stmt;

namespace glorvin {

class Log;

class SqliteSettings final : public Settings {
 public:
  static std::unique_ptr<SqliteSettings> Open(const std::string& path, Log& log);
  ~SqliteSettings() override;
  SqliteSettings(const SqliteSettings&) = delete;
  SqliteSettings& operator=(const SqliteSettings&) = delete;

  int32_t GetInt(std::string_view key, int32_t fallback = 0) override;
  float GetFloat(std::string_view key, float fallback = 0.0f) override;
  std::string GetString(std::string_view key, std::string_view fallback = {}) override;
  bool SetInt(std::string_view key, int32_t value) override;
  bool SetFloat(std::string_view key, float value) override;
  bool SetString(std::string_view key, std::string_view value) override;
  bool HasKey(std::string_view key) override;
  bool DeleteKey(std::string_view key) override;

  // False when the file could not be opened and values live in memory only.
  bool Durable() const { return db_ != nullptr; }
  const std::string& Path() const { return path_; }

 private:
  enum class Kind { Int = 0, Float = 1, Text = 2 };
  enum class OpenOutcome { Ready, Corrupt, Unusable };

  SqliteSettings(std::string path, Log& log);
  OpenOutcome TryOpen(std::string& reason);
  bool MoveAside(std::string& aside);
  // Copies what the file holds into memory; returns how many values.
  size_t LoadSnapshot();
  void Close();
  bool Usable();
  // Steps `stmt` to its end; on failure logs one line naming `what` and `key`.
  bool Write(sqlite3_stmt* stmt, std::string_view what, std::string_view key);
  void Fail(std::string_view what, std::string_view key);

  std::string path_;
  Log& log_;
  sqlite3* db_ = nullptr;
  pid_t owner_ = 0;
  sqlite3_stmt* select_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* remove_ = nullptr;
  MemorySettings memory_;
};

}  // namespace glorvin
