#pragma once
// One step through a prepared statement of a Database. Values are bound in order; a failure
// (of binding or stepping) is recorded on the Database and turns every later call into a no-op,
// so a request handler can run its statements in a straight line and check once at the end.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3_stmt;

namespace glorvin::server {

class Database;

class Statement {
 public:
  Statement(Database& db, sqlite3_stmt* stmt);
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  Statement(Statement&& other) noexcept;
  Statement& operator=(Statement&&) = delete;
  ~Statement();

  Statement& Bind(int64_t value);
  Statement& Bind(int32_t value) { return Bind(static_cast<int64_t>(value)); }
  Statement& Bind(double value);
  Statement& Bind(std::string_view text);
  Statement& Bind(const char* text) { return Bind(std::string_view(text)); }
  Statement& Bind(const std::string& text) { return Bind(std::string_view(text)); }
  Statement& Bind(std::optional<int64_t> value);
  Statement& BindNull();

  // Steps once: true while a row is there to read.
  bool Next();
  // Steps to the end (an INSERT, UPDATE or DELETE).
  void Run();

  int64_t Int(int column) const;
  double Real(int column) const;
  std::string Text(int column) const;
  bool IsNull(int column) const;

 private:
  Database* db_;
  sqlite3_stmt* stmt_;
  int nextIndex_ = 1;
  bool done_ = false;
};

}  // namespace glorvin::server
