#pragma once
// One prepared SQLite statement of the backend's stores; values are bound by position, never
// spliced into the SQL text. A failure throws an IOException naming the store.
#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/core/errors.h"

namespace Dunmere::Backend {

/// A connection's prepared statements kept by their SQL text: preparing one costs more than
/// running most of them. Not locked: its store's lock covers it. Cleared before the connection
/// closes (a connection with statements left does not close).
class SqlStatementCache {
 public:
  SqlStatementCache() = default;
  ~SqlStatementCache() { Clear(); }
  SqlStatementCache(const SqlStatementCache&) = delete;
  SqlStatementCache& operator=(const SqlStatementCache&) = delete;

  /// A statement kept for `sql`, now the caller's; nullptr when none is free.
  sqlite3_stmt* Take(const std::string& sql) {
    auto it = free_.find(sql);
    if (it == free_.end()) return nullptr;
    sqlite3_stmt* stmt = it->second;
    free_.erase(it);
    return stmt;
  }
  /// Keeps a reset statement for the next use of its SQL.
  void Give(std::string sql, sqlite3_stmt* stmt) { free_.emplace(std::move(sql), stmt); }
  void Clear() {
    for (auto& [sql, stmt] : free_) sqlite3_finalize(stmt);
    free_.clear();
  }

 private:
  // One SQL text may be in use twice at once (a statement run while another of it is open).
  std::unordered_multimap<std::string, sqlite3_stmt*> free_;
};

class SqlStatement {
 public:
  /// `store` names the store in failures ("Backend store prepare failed: ...").
  SqlStatement(sqlite3* db, const char* sql, const char* store = "Backend store") : db_(db), store_(store) {
    if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) Fail("prepare");
  }
  /// Taken from `cache` and given back to it, reset, when done.
  SqlStatement(sqlite3* db, SqlStatementCache& cache, std::string sql, const char* store = "Backend store")
      : db_(db), store_(store), cache_(&cache), sql_(std::move(sql)) {
    stmt_ = cache.Take(sql_);
    if (stmt_ != nullptr) return;
    if (sqlite3_prepare_v3(db, sql_.c_str(), int(sql_.size()), SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr) != SQLITE_OK) {
      Fail("prepare");
    }
  }
  ~SqlStatement() {
    if (cache_ == nullptr || stmt_ == nullptr) {
      sqlite3_finalize(stmt_);
      return;
    }
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
    cache_->Give(std::move(sql_), stmt_);
  }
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
  SqlStatementCache* cache_ = nullptr;
  std::string sql_;
  sqlite3_stmt* stmt_ = nullptr;
  int index_ = 0;
};

}  // namespace Dunmere::Backend
