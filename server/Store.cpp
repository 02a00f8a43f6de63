#include "server/Store.h"

#include <sqlite3.h>

#include <nlohmann/json.hpp>

#include <vector>

#include "engine/core/errors.h"

namespace Dunmere::Backend {
namespace {

constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS players (
  player_id TEXT PRIMARY KEY,
  customer_id TEXT NOT NULL,
  migrated INTEGER NOT NULL DEFAULT 0,
  creation_time INTEGER NOT NULL,
  data TEXT NOT NULL,
  banned_until INTEGER
);
CREATE TABLE IF NOT EXISTS networks (
  network TEXT NOT NULL,
  id_on_network TEXT NOT NULL,
  player_id TEXT NOT NULL REFERENCES players(player_id),
  PRIMARY KEY (network, id_on_network)
);
CREATE TABLE IF NOT EXISTS refresh_tokens (
  digest TEXT PRIMARY KEY,
  player_id TEXT NOT NULL,
  client_id TEXT NOT NULL,
  parent TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS refresh_tokens_parent ON refresh_tokens(parent);
CREATE TABLE IF NOT EXISTS access_tokens (
  digest TEXT PRIMARY KEY,
  player_id TEXT NOT NULL,
  client_id TEXT NOT NULL,
  expires_at INTEGER NOT NULL,
  epoch INTEGER NOT NULL
);
)sql";

// One prepared statement; values are bound by position, never spliced into the SQL text.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) : db_(db) {
    if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) Fail("prepare");
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  Statement& Bind(const std::string& text) {
    Check(sqlite3_bind_text(stmt_, ++index_, text.data(), int(text.size()), SQLITE_TRANSIENT));
    return *this;
  }
  Statement& Bind(std::int64_t value) {
    Check(sqlite3_bind_int64(stmt_, ++index_, value));
    return *this;
  }
  Statement& Bind(std::optional<std::int64_t> value) {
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
  std::string Text(int column) const {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return p == nullptr ? std::string() : std::string(p, std::size_t(sqlite3_column_bytes(stmt_, column)));
  }
  std::int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }
  bool IsNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

 private:
  void Check(int rc) {
    if (rc != SQLITE_OK) Fail("bind");
  }
  [[noreturn]] void Fail(const char* what) {
    throw engine::IOException(std::string("Backend store ") + what + " failed: " + sqlite3_errmsg(db_));
  }

  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
  int index_ = 0;
};

void Exec(sqlite3* db, const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    std::string message = error != nullptr ? error : "unknown error";
    sqlite3_free(error);
    throw engine::IOException("Backend store failed: " + message);
  }
}

}  // namespace

Store::Store(const std::filesystem::path& file) {
  if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                      nullptr) != SQLITE_OK) {
    std::string message = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    db_ = nullptr;
    throw engine::IOException("Cannot open the backend store " + file.string() + ": " + message);
  }
  // Another connection (a test's, a second server over the same folder) may hold the lock briefly.
  sqlite3_busy_timeout(db_, 5000);
  try {
    Exec(db_, "PRAGMA foreign_keys = ON;");
    Exec(db_, kSchema);
  } catch (...) {
    sqlite3_close(db_);
    db_ = nullptr;
    throw;
  }
}

Store::~Store() { sqlite3_close(db_); }

void Store::Begin() { Exec(db_, "BEGIN IMMEDIATE;"); }
void Store::Commit() { Exec(db_, "COMMIT;"); }
void Store::Rollback() { sqlite3_exec(db_, "ROLLBACK;", nullptr, nullptr, nullptr); }

void Store::AddPlayer(const PlayerRecord& player) {
  std::lock_guard lock(mutex_);
  Statement(db_,
            "INSERT INTO players (player_id, customer_id, migrated, creation_time, data, banned_until) "
            "VALUES (?, ?, ?, ?, ?, ?)")
      .Bind(player.playerId)
      .Bind(player.customerId)
      .Bind(std::int64_t(player.migrated ? 1 : 0))
      .Bind(player.creationTime)
      .Bind(player.dataJson)
      .Bind(player.bannedUntilMs)
      .Run();
  for (const auto& [network, id] : player.networks) LinkNetwork(network, id, player.playerId);
}

std::optional<PlayerRecord> Store::FindPlayer(const std::string& playerId) {
  std::lock_guard lock(mutex_);
  Statement q(db_,
              "SELECT player_id, customer_id, migrated, creation_time, data, banned_until FROM players "
              "WHERE player_id = ?");
  q.Bind(playerId);
  if (!q.Step()) return std::nullopt;
  PlayerRecord p;
  p.playerId = q.Text(0);
  p.customerId = q.Text(1);
  p.migrated = q.Int(2) != 0;
  p.creationTime = q.Int(3);
  p.dataJson = q.Text(4);
  if (!q.IsNull(5)) p.bannedUntilMs = q.Int(5);
  Statement n(db_, "SELECT network, id_on_network FROM networks WHERE player_id = ? ORDER BY network");
  n.Bind(playerId);
  while (n.Step()) p.networks[n.Text(0)] = n.Text(1);
  return p;
}

std::optional<std::string> Store::FindPlayerByNetwork(const std::string& network, const std::string& idOnNetwork) {
  std::lock_guard lock(mutex_);
  Statement q(db_, "SELECT player_id FROM networks WHERE network = ? AND id_on_network = ?");
  q.Bind(network).Bind(idOnNetwork);
  if (!q.Step()) return std::nullopt;
  return q.Text(0);
}

void Store::LinkNetwork(const std::string& network, const std::string& idOnNetwork, const std::string& playerId) {
  std::lock_guard lock(mutex_);
  Statement(db_, "INSERT OR REPLACE INTO networks (network, id_on_network, player_id) VALUES (?, ?, ?)")
      .Bind(network)
      .Bind(idOnNetwork)
      .Bind(playerId)
      .Run();
}

void Store::SetBan(const std::string& playerId, std::optional<std::int64_t> bannedUntilMs) {
  std::lock_guard lock(mutex_);
  Statement(db_, "UPDATE players SET banned_until = ? WHERE player_id = ?").Bind(bannedUntilMs).Bind(playerId).Run();
}

std::int64_t Store::PlayerCount() {
  std::lock_guard lock(mutex_);
  Statement q(db_, "SELECT COUNT(*) FROM players");
  return q.Step() ? q.Int(0) : 0;
}

void Store::AddRefreshToken(const std::string& digest, const RefreshTokenRecord& token) {
  std::lock_guard lock(mutex_);
  Statement(db_, "INSERT INTO refresh_tokens (digest, player_id, client_id, parent) VALUES (?, ?, ?, ?)")
      .Bind(digest)
      .Bind(token.playerId)
      .Bind(token.clientId)
      .Bind(token.parentDigest)
      .Run();
}

std::optional<RefreshTokenRecord> Store::FindRefreshToken(const std::string& digest) {
  std::lock_guard lock(mutex_);
  Statement q(db_, "SELECT player_id, client_id, parent FROM refresh_tokens WHERE digest = ?");
  q.Bind(digest);
  if (!q.Step()) return std::nullopt;
  return RefreshTokenRecord{q.Text(0), q.Text(1), q.Text(2)};
}

void Store::RetireParentOf(const std::string& digest) {
  std::lock_guard lock(mutex_);
  auto token = FindRefreshToken(digest);
  if (!token || token->parentDigest.empty()) return;
  Statement(db_, "DELETE FROM refresh_tokens WHERE digest = ?").Bind(token->parentDigest).Run();
  Statement(db_, "DELETE FROM refresh_tokens WHERE parent = ? AND digest <> ?").Bind(token->parentDigest).Bind(digest).Run();
}

void Store::AddAccessToken(const std::string& digest, const AccessTokenRecord& token) {
  std::lock_guard lock(mutex_);
  Statement(db_,
            "INSERT INTO access_tokens (digest, player_id, client_id, expires_at, epoch) VALUES (?, ?, ?, ?, ?)")
      .Bind(digest)
      .Bind(token.playerId)
      .Bind(token.clientId)
      .Bind(token.expiresAt)
      .Bind(token.epoch)
      .Run();
}

std::optional<AccessTokenRecord> Store::FindAccessToken(const std::string& digest) {
  std::lock_guard lock(mutex_);
  Statement q(db_, "SELECT player_id, client_id, expires_at, epoch FROM access_tokens WHERE digest = ?");
  q.Bind(digest);
  if (!q.Step()) return std::nullopt;
  return AccessTokenRecord{q.Text(0), q.Text(1), q.Int(2), q.Int(3)};
}

}  // namespace Dunmere::Backend
