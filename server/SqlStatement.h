#pragma once
// One prepared SQLite statement of the backend's stores; values are bound by position, never
// spliced into the SQL text. A failure throws an IOException naming the store.
#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/errors.h"

namespace Dunmere::Backend {

class SqlStatement {
 public:
  /// `store` names the store in failures ("Backend store prepare failed: ...").
  SqlStatement(sqlite3* db, const char* sql, const char* store = "Backend store") : db_(db), store_(store) {
    if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) Fail("prepare");
  }
  ~SqlStatement() { sqlite3_finalize(stmt_); }
  SqlStatement(const SqlStatement&) = delete;
  SqlStatement& operator=(const SqlStatement&) = delete;

  SqlStatement& Bind(const std::string& text) {
    Check(sqlite3_bind_text(stmt_, ++index_, text.data(), int(text.size()), SQLITE_TRANSIENT));
    return *this;
  }
  SqlStatement& Bind(std::int64_t value) {
    Check(sqlite3_bind_int64(stmt_, ++index_, value));
    return *this;
  }
  SqlStatement& Bind(std::optional<std::int64_t> value) {
    Check(value ? sqlite3_bind_int64(stmt_, ++index_, *value) : sqlite3_bind_null(stmt_, ++index_));
    return *this;
  }
  /// True while a row is at hand.
  bool Step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) Fail("step");
    return false;
  }
  void Run() {
    while (Step()) {
    }
  }
  /// Ready to run again with new values.
  void Reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
    index_ = 0;
  }
  std::string Text(int column) const {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return p == nullptr ? std::string() : std::string(p, std::size_t(sqlite3_column_bytes(stmt_, column)));
  }
  std::int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }
  bool IsNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }
  /// Rows the last change touched.
  int Changes() const { return sqlite3_changes(db_); }

 private:
  void Check(int rc) {
    if (rc != SQLITE_OK) Fail("bind");
  }
  [[noreturn]] void Fail(const char* what) {
    throw engine::IOException(std::string(store_) + " " + what + " failed: " + sqlite3_errmsg(db_));
  }

  sqlite3* db_;
  const char* store_;
  sqlite3_stmt* stmt_ = nullptr;
  int index_ = 0;
};

}  // namespace Dunmere::Backend
