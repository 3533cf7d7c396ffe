/*
 * Covers one use of a prepared statement: Bind calls fill the parameters from left to right, Next
 * or Run steps it, and the column getters read the current row. The destructor readies the
 * sqlite3_stmt for its next use but does not finalize it, as Database keeps it for reuse. With a
 * null stmt_, binds and steps do nothing and the getters answer 0, empty or null.
 */
#include "server/store/Statement.h"

#include <sqlite3.h>

#include "server/store/Database.h"

namespace glorvin::server {

Statement::Statement(Database& db, sqlite3_stmt* stmt) : db_(&db), stmt_(stmt) {}

Statement::Statement(Statement&& other) noexcept
    : db_(other.db_), stmt_(other.stmt_), nextIndex_(other.nextIndex_), done_(other.done_) {
  // Otherwise the moved-from object's destructor would reset a statement still in use.
  other.stmt_ = nullptr;
}

Statement::~Statement() {
  if (!stmt_) return;
  // A reset keeps the bound values, so they are cleared separately, or the next use could inherit
  // them.
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
}

Statement& Statement::Bind(int64_t value) {
  if (stmt_ && sqlite3_bind_int64(stmt_, nextIndex_, value) != SQLITE_OK) db_->Fail("bind");
  ++nextIndex_;
  return *this;
}

Statement& Statement::Bind(double value) {
  if (stmt_ && sqlite3_bind_double(stmt_, nextIndex_, value) != SQLITE_OK) db_->Fail("bind");
  ++nextIndex_;
  return *this;
}

// SQLITE_TRANSIENT makes SQLite copy the bytes, so the view need not outlive this call.
Statement& Statement::Bind(std::string_view text) {
  if (stmt_ &&
      // An empty view may carry no pointer at all, which SQLite would store as NULL.
      sqlite3_bind_text64(stmt_, nextIndex_, text.data() ? text.data() : "", text.size(), SQLITE_TRANSIENT,
                          SQLITE_UTF8) != SQLITE_OK) {
    db_->Fail("bind");
  }
  ++nextIndex_;
  return *this;
}

Statement& Statement::Bind(std::optional<int64_t> value) { return value ? Bind(*value) : BindNull(); }

Statement& Statement::BindNull() {
  if (stmt_ && sqlite3_bind_null(stmt_, nextIndex_) != SQLITE_OK) db_->Fail("bind");
  ++nextIndex_;
  return *this;
}

bool Statement::Next() {
  if (!stmt_ || done_ || db_->Failed()) return false;
  const int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  // Remembered because stepping a finished statement again could run it from the start, repeating
  // an INSERT.
  done_ = true;
  if (rc != SQLITE_DONE) db_->Fail("step");
  return false;
}

void Statement::Run() {
  while (Next()) {}
}

int64_t Statement::Int(int column) const { return stmt_ ? sqlite3_column_int64(stmt_, column) : 0; }

double Statement::Real(int column) const { return stmt_ ? sqlite3_column_double(stmt_, column) : 0.0; }

std::string Statement::Text(int column) const {
  if (!stmt_) return {};
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
  if (!text) return {};
  // The byte count is asked for after the conversion to UTF-8, and using it keeps embedded zero
  // bytes.
  return std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt_, column)));
}

bool Statement::IsNull(int column) const { return !stmt_ || sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

}  // namespace glorvin::server
