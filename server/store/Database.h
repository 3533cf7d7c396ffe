#pragma once
// The server's one SQLite connection (WAL, synchronous=FULL). It is not thread-safe: the server
// holds its mutex around every request, and each request's work stands only when the request
// succeeded (GroupCommit). The first SQLite failure is kept (Failed(), ErrorText()) until the
// transaction or savepoint ends, and makes later statements no-ops.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "base/Result.h"
#include "server/store/Statement.h"

struct sqlite3;
struct sqlite3_stmt;

namespace glorvin::server {

class Database {
 public:
  // Opens (creating it when missing) the file and brings its schema up to date.
  static Result<std::unique_ptr<Database>> Open(const std::string& path);
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;
  ~Database();

  // Prepared once per SQL text and reused.
  Statement Prepare(std::string_view sql);
  void Exec(std::string_view sql);

  void Begin();
  // Commits when nothing failed; otherwise rolls back. False when the work did not stick.
  bool Commit();
  void Rollback();

  // One request's part of a transaction that several share: kept by Release, undone (and its
  // failure forgotten) by Undo. After a failure, InTransaction() tells whether SQLite kept the
  // transaction around it (some failures end the whole transaction).
  void Savepoint();
  void Release();
  void Undo();
  bool InTransaction() const;

  bool Failed() const { return failed_; }
  const std::string& ErrorText() const { return error_; }
  int64_t LastInsertId() const;
  int Changes() const;

  // Used by Statement to report a failure with SQLite's own message.
  void Fail(std::string_view what);

 private:
  explicit Database(sqlite3* db);

  sqlite3* db_;
  std::map<std::string, sqlite3_stmt*, std::less<>> cache_;
  bool failed_ = false;
  int failedCode_ = 0;  // SQLite's result code of the first failure
  std::string error_;
};

}  // namespace glorvin::server
