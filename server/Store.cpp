/*
 * Keeps the backend's records in one SQLite file behind one connection. The constructor does the
 * risky work in a fixed order: make the file private, open it, check it, prove it can be written,
 * switch on logging, then bring the tables up to date. After that each public method takes the
 * mutex and runs prepared statements drawn from a shared cache. The mutex is recursive because
 * methods call one another and because InTransaction holds it while its work calls them. Methods
 * open no transaction themselves, so several writes that must land together belong inside
 * InTransaction.
 */
#include "server/Store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "engine/core/errors.h"
#include "server/ErasureStore.h"
#include "server/SqlStatement.h"
#include "server/StorageEndpoints.h"

namespace Dunmere::Backend {
namespace {

// Run at every start, so each statement must do nothing when its table or index exists. A column
// added here to an existing table does not reach older files; it also needs an addColumn call in
// the constructor, and an index over it belongs in kIndexes.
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
  credential_digest TEXT NOT NULL DEFAULT '',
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
  epoch INTEGER NOT NULL,
  refresh_digest TEXT NOT NULL DEFAULT ''
);
CREATE TABLE IF NOT EXISTS analytics_events (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  player_id TEXT NOT NULL,
  client_id TEXT NOT NULL,
  app_env TEXT NOT NULL,
  type TEXT NOT NULL,
  timestamp INTEGER NOT NULL,
  tz INTEGER NOT NULL,
  parameters TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS analytics_events_player ON analytics_events(player_id, id);
CREATE TABLE IF NOT EXISTS consent_answers (
  player_id TEXT NOT NULL,
  client_id TEXT NOT NULL,
  consent_id TEXT NOT NULL,
  version TEXT NOT NULL,
  answer TEXT NOT NULL,
  properties TEXT NOT NULL,
  modified INTEGER NOT NULL,
  PRIMARY KEY (player_id, client_id, consent_id)
);
)sql";

// After the columns a store of an earlier version lacks are added.
constexpr const char* kIndexes = R"sql(
CREATE INDEX IF NOT EXISTS refresh_tokens_player ON refresh_tokens(player_id, client_id);
CREATE INDEX IF NOT EXISTS access_tokens_refresh ON access_tokens(refresh_digest);
CREATE INDEX IF NOT EXISTS access_tokens_expiry ON access_tokens(expires_at);
)sql";

using Statement = SqlStatement;

// Runs SQL that returns no rows and takes no values. SQLite allocates the error text, so it is
// copied and freed before the throw.
void Exec(sqlite3* db, const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    std::string message = error != nullptr ? error : "unknown error";
    sqlite3_free(error);
    throw engine::IOException("Backend store failed: " + message);
  }
}

// Forgets the refresh tokens `where` picks and the access tokens issued with them.
template <typename... Values>
void ForgetRefreshTokens(sqlite3* db, SqlStatementCache& statements, const char* where, const Values&... values) {
  // The condition becomes part of the SQL, so callers pass fixed text with a '?' for each value.
  // The values are bound twice, once for each of the two deletes.
  const std::string tokens = std::string("SELECT digest FROM refresh_tokens WHERE ") + where;
  // Access tokens go first: the subquery finds them through the refresh tokens, and once those
  // rows were deleted it would match nothing.
  Statement access(db, statements, "DELETE FROM access_tokens WHERE refresh_digest IN (" + tokens + ")");
  (access.Bind(values), ...);
  access.Run();
  Statement refresh(db, statements, "DELETE FROM refresh_tokens WHERE " + std::string(where));
  (refresh.Bind(values), ...);
  refresh.Run();
}

}  // namespace

// The destructor does not run when a constructor throws, so every failure path below closes the
// connection itself before throwing.
Store::Store(const std::filesystem::path& file) : file_(file) {
  // For faults where SQLite's last message explains the cause. It is read before the close, since
  // it belongs to the connection; with no connection yet, the fault stands alone and closing null
  // does nothing.
  const auto fail = [&](const std::string& fault) {
    std::string message = fault;
    if (db_ != nullptr) message += std::string(" (") + sqlite3_errmsg(db_) + ")";
    sqlite3_close(db_);
    db_ = nullptr;
    throw engine::IOException(file.string() + ": " + message);
  };
  // Created by us before SQLite sees it, so it is never readable by others, not even for a moment;
  // SQLite gives its log and journal the same mode. An existing store loses what others could do with it
  // and gains nothing (a store made read-only stays so).
  std::error_code ec;
  // If exists() itself fails it also returns false, and the open below then reports the reason
  // through errno.
  if (!std::filesystem::exists(file, ec)) {
    // O_EXCL makes this fail if the file appeared since the check, so a file made by someone else
    // with wider rights is not taken for a new one.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) fail(std::string("the store cannot be created (") + std::strerror(errno) + ")");
    ::close(fd);
  } else if (std::filesystem::is_regular_file(file, ec)) {
    using std::filesystem::perms;
    // Only removes bits of group and others: 0644 becomes 0600, and 0444 becomes 0400.
    std::filesystem::permissions(file, perms::group_all | perms::others_all, std::filesystem::perm_options::remove, ec);
    if (ec) fail("the store cannot be made private to its user (" + ec.message() + ")");
  }
  // No create flag is needed, as the file exists by now; SQLite takes an empty file for an empty
  // database. Opening reads little, so damage shows up only in the check that follows.
  if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr) != SQLITE_OK) {
    fail("the store cannot be opened");
  }
  // Another connection (a test's, a second server over the same folder) may hold the lock briefly.
  sqlite3_busy_timeout(db_, 5000);
  {
    sqlite3_stmt* check = nullptr;
    // The argument 1 stops the check at the first problem, which is enough to refuse the store. A
    // sound store yields the single row "ok".
    int rc = sqlite3_prepare_v2(db_, "PRAGMA integrity_check(1)", -1, &check, nullptr);
    std::string verdict;
    if (rc == SQLITE_OK) {
      rc = sqlite3_step(check);
      if (rc == SQLITE_ROW) verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
    }
    sqlite3_finalize(check);
    // No row means the check could not run at all, unlike a check that ran and reported damage,
    // which is handled further down.
    if (rc != SQLITE_ROW) {
      // The low byte is the primary code, so extended variants of the corruption codes are
      // recognised too.
      const int primary = sqlite3_errcode(db_) & 0xFF;
      fail(primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB ? "the store is damaged"
           // Reading a logged store first writes its shared index.
           : sqlite3_extended_errcode(db_) == SQLITE_IOERR_SHMOPEN ? "the store cannot be written"
                                                                   : "the store cannot be read");
    }
    if (verdict != "ok") {
      // Its report spans lines; the refusal is one.
      for (char& c : verdict) c = c == '\n' ? ' ' : c;
      // Closed here rather than through fail(), which would add SQLite's last message; the check
      // itself ran without error, so the verdict is the useful text.
      sqlite3_close(db_);
      db_ = nullptr;
      throw engine::IOException(file.string() + ": the store is damaged (" + verdict + ")");
    }
  }
  // Rewriting the header's user version takes the write lock, as every write will; rolled back,
  // it leaves the file as it was and syncs nothing.
  const int version = [&] {
    sqlite3_stmt* q = nullptr;
    int v = 0;
    // If the version cannot be read, v stays 0. The number is only written back inside a
    // transaction that is rolled back.
    if (sqlite3_prepare_v2(db_, "PRAGMA user_version", -1, &q, nullptr) == SQLITE_OK && sqlite3_step(q) == SQLITE_ROW) {
      v = sqlite3_column_int(q, 0);
    }
    sqlite3_finalize(q);
    return v;
  }();
  // BEGIN IMMEDIATE asks for the write lock at once. Writing the version it already has means that
  // even a missed rollback would not change its value.
  const std::string probe = "BEGIN IMMEDIATE; PRAGMA user_version = " + std::to_string(version) + "; ROLLBACK;";
  const auto cannotWrite = [&] {
    // The message is copied first, because the ROLLBACK that follows would replace it. That
    // ROLLBACK ends a transaction the probe may have left open; when there is none, its error is
    // ignored.
    std::string fault = std::string("the store cannot be written (") + sqlite3_errmsg(db_) + ")";
    sqlite3_exec(db_, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
    db_ = nullptr;
    throw engine::IOException(file.string() + ": " + fault);
  };
  if (sqlite3_exec(db_, probe.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) cannotWrite();
  // Write-ahead logging: a commit is one append and one sync of the log instead of a rollback
  // journal's four syncs and two folder changes; the log is folded back into the store as it
  // closes. Kept in the file, so this changes a store once (one from an earlier version).
  {
    sqlite3_stmt* mode = nullptr;
    std::string chosen;
    if (sqlite3_prepare_v2(db_, "PRAGMA journal_mode = WAL", -1, &mode, nullptr) == SQLITE_OK &&
        sqlite3_step(mode) == SQLITE_ROW) {
      chosen = reinterpret_cast<const char*>(sqlite3_column_text(mode, 0));
    }
    sqlite3_finalize(mode);
    if (chosen != "wal") cannotWrite();
  }
  // FULL syncs the log in every commit, so an answer sent after a commit never outlives it.
  if (sqlite3_exec(db_, "PRAGMA synchronous = FULL;", nullptr, nullptr, nullptr) != SQLITE_OK) cannotWrite();
  try {
    Exec(db_, "PRAGMA foreign_keys = ON;");
    // One transaction: a new store's tables and indexes reach the disk together, in one commit's
    // syncs instead of one commit each; an existing store's changes nothing and syncs nothing.
    Exec(db_, "BEGIN IMMEDIATE;");
    Exec(db_, kSchema);
    Exec(db_, ErasureStore::kSchema);
    Exec(db_, StorageEndpoints::kSchema);
    // CREATE TABLE IF NOT EXISTS leaves an older table as it is, so missing columns are added
    // here. Column 1 of table_info is the column's name. Identifiers cannot be bound as values, so
    // they are joined into the SQL and must stay fixed names from this code.
    const auto addColumn = [&](const char* table, const char* column) {
      bool present = false;
      Statement columns(db_, (std::string("PRAGMA table_info(") + table + ")").c_str());
      while (columns.Step()) present = present || columns.Text(1) == column;
      if (!present) {
        // SQLite accepts a NOT NULL column on an existing table only with a default that is not
        // null; rows already there read as ''.
        Exec(db_, (std::string("ALTER TABLE ") + table + " ADD COLUMN " + column + " TEXT NOT NULL DEFAULT '';").c_str());
      }
    };
    addColumn("access_tokens", "refresh_digest");
    addColumn("networks", "credential_digest");
    // Has to follow addColumn: the index on refresh_digest cannot be made in an older store before
    // that column exists.
    Exec(db_, kIndexes);
    Exec(db_, "COMMIT;");
  } catch (const engine::Exception& e) {
    // Undoes the whole upgrade, so a failure halfway leaves the tables as they were before this
    // start.
    sqlite3_exec(db_, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
    db_ = nullptr;
    throw engine::IOException(file.string() + ": " + e.Message());
  }
}

Store::~Store() {
  // Comes before the close: sqlite3_close refuses to close a connection that still has prepared
  // statements.
  statements_.Clear();
  sqlite3_close(db_);
}

// Takes the write lock at the start, so a transaction that reads first cannot fail later when it
// turns to writing. SQLite does not nest BEGIN, so work run by InTransaction must not call
// InTransaction again.
void Store::Begin() { Exec(db_, "BEGIN IMMEDIATE;"); }
void Store::Commit() { Exec(db_, "COMMIT;"); }
// The result is ignored because this runs while another exception is on its way out, and that one
// must reach the caller.
void Store::Rollback() { sqlite3_exec(db_, "ROLLBACK;", nullptr, nullptr, nullptr); }

void Store::AddPlayer(const PlayerRecord& player) {
  std::lock_guard lock(mutex_);
  Statement(db_, statements_,
            "INSERT INTO players (player_id, customer_id, migrated, creation_time, data, banned_until) "
            "VALUES (?, ?, ?, ?, ?, ?)")
      .Bind(player.playerId)
      .Bind(player.customerId)
      .Bind(std::int64_t(player.migrated ? 1 : 0))
      .Bind(player.creationTime)
      .Bind(player.dataJson)
      .Bind(player.bannedUntilMs)
      .Run();
  // The player's row must be in first, because networks refers to it and foreign keys are on. No
  // credential digest is passed, so these links are stored with an empty one.
  for (const auto& [network, id] : player.networks) LinkNetwork(network, id, player.playerId);
}

std::optional<PlayerRecord> Store::FindPlayer(const std::string& playerId) {
  std::lock_guard lock(mutex_);
  Statement q(db_, statements_,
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
  // The null test keeps "not banned" apart from a stored 0, which is a ban without end; reading
  // the column alone would not show the difference.
  if (!q.IsNull(5)) p.bannedUntilMs = q.Int(5);
  Statement n(db_, statements_, "SELECT network, id_on_network FROM networks WHERE player_id = ? ORDER BY network");
  n.Bind(playerId);
  while (n.Step()) p.networks[n.Text(0)] = n.Text(1);
  return p;
}

std::optional<NetworkLink> Store::FindNetworkLink(const std::string& network, const std::string& idOnNetwork) {
  std::lock_guard lock(mutex_);
  Statement q(db_, statements_,
              "SELECT player_id, credential_digest FROM networks WHERE network = ? AND id_on_network = ?");
  q.Bind(network).Bind(idOnNetwork);
  if (!q.Step()) return std::nullopt;
  return NetworkLink{q.Text(0), q.Text(1)};
}

void Store::LinkNetwork(const std::string& network, const std::string& idOnNetwork, const std::string& playerId,
                        const std::string& credentialDigest) {
  std::lock_guard lock(mutex_);
  // The key is the network and the id on it, so linking the same pair again moves it to the given
  // player and replaces its digest, even with the empty default.
  Statement(db_, statements_,
            "INSERT OR REPLACE INTO networks (network, id_on_network, player_id, credential_digest) VALUES (?, ?, ?, ?)")
      .Bind(network)
      .Bind(idOnNetwork)
      .Bind(playerId)
      .Bind(credentialDigest)
      .Run();
}

void Store::SetBan(const std::string& playerId, std::optional<std::int64_t> bannedUntilMs) {
  std::lock_guard lock(mutex_);
  // An empty optional is stored as NULL, which FindPlayer reads as no ban. An unknown player
  // matches no row, and nothing changes.
  Statement(db_, statements_, "UPDATE players SET banned_until = ? WHERE player_id = ?")
      .Bind(bannedUntilMs)
      .Bind(playerId)
      .Run();
}

std::int64_t Store::PlayerCount() {
  std::lock_guard lock(mutex_);
  Statement q(db_, statements_, "SELECT COUNT(*) FROM players");
  return q.Step() ? q.Int(0) : 0;
}

void Store::AddRefreshToken(const std::string& digest, const RefreshTokenRecord& token) {
  std::lock_guard lock(mutex_);
  // A plain INSERT: a digest that is already stored breaks the primary key instead of replacing
  // the earlier token.
  Statement(db_, statements_, "INSERT INTO refresh_tokens (digest, player_id, client_id, parent) VALUES (?, ?, ?, ?)")
      .Bind(digest)
      .Bind(token.playerId)
      .Bind(token.clientId)
      .Bind(token.parentDigest)
      .Run();
}

std::optional<RefreshTokenRecord> Store::FindRefreshToken(const std::string& digest) {
  std::lock_guard lock(mutex_);
  Statement q(db_, statements_, "SELECT player_id, client_id, parent FROM refresh_tokens WHERE digest = ?");
  q.Bind(digest);
  if (!q.Step()) return std::nullopt;
  return RefreshTokenRecord{q.Text(0), q.Text(1), q.Text(2)};
}

// Say A was exchanged for B, the reply was lost, and A was exchanged again for C. When C is used,
// tokens issued for C go, then A, then B, which shares the parent A; C stays. C still names A as
// its parent, so a repeated call finds none of those rows and changes nothing.
void Store::RetireParentOf(const std::string& digest) {
  std::lock_guard lock(mutex_);
  auto token = FindRefreshToken(digest);
  if (!token) return;
  ForgetRefreshTokens(db_, statements_, "parent = ?", digest);
  // The first token of a chain has an empty parent. Without this return, the last delete would
  // match the first tokens of all other chains, those of other players included.
  if (token->parentDigest.empty()) return;
  ForgetRefreshTokens(db_, statements_, "digest = ?", token->parentDigest);
  ForgetRefreshTokens(db_, statements_, "parent = ? AND digest <> ?", token->parentDigest, digest);
}

void Store::KeepNewestChains(const std::string& playerId, const std::string& clientId, int keep) {
  std::lock_guard lock(mutex_);
  // A chain holds at most two tokens at a time (the one in use and the one it was issued for).
  Statement q(db_, statements_,
              "SELECT rowid FROM refresh_tokens WHERE player_id = ? AND client_id = ? ORDER BY rowid DESC "
              "LIMIT 1 OFFSET ?");
  // Skips the newest 2 * keep rows and reads the one after them. With keep = 3 the six newest
  // tokens stay, and the seventh and everything older go.
  q.Bind(playerId).Bind(clientId).Bind(std::int64_t(2 * keep));
  // No row at that offset means the player has no more tokens than allowed, so nothing is removed.
  if (!q.Step()) return;
  // Row ids grow with each insert, so "<=" takes in the row found and all older ones. Player and
  // client are repeated in the condition because row ids are shared by the whole table.
  ForgetRefreshTokens(db_, statements_, "player_id = ? AND client_id = ? AND rowid <= ?", playerId, clientId, q.Int(0));
}

void Store::AddAccessToken(const std::string& digest, const AccessTokenRecord& token) {
  std::lock_guard lock(mutex_);
  Statement(db_, statements_,
            "INSERT INTO access_tokens (digest, player_id, client_id, expires_at, epoch, refresh_digest) "
            "VALUES (?, ?, ?, ?, ?, ?)")
      .Bind(digest)
      .Bind(token.playerId)
      .Bind(token.clientId)
      .Bind(token.expiresAt)
      .Bind(token.epoch)
      .Bind(token.refreshDigest)
      .Run();
}

void Store::RemoveExpiredAccessTokens(std::int64_t nowSeconds) {
  std::lock_guard lock(mutex_);
  // The comparison is strict: a token whose expiry equals nowSeconds is still kept.
  Statement(db_, statements_, "DELETE FROM access_tokens WHERE expires_at < ?").Bind(nowSeconds).Run();
}

// Looks up by digest alone and may return a token past its expiry, so the caller has to compare
// expiresAt with the time.
std::optional<AccessTokenRecord> Store::FindAccessToken(const std::string& digest) {
  std::lock_guard lock(mutex_);
  Statement q(db_, statements_,
              "SELECT player_id, client_id, expires_at, epoch, refresh_digest FROM access_tokens WHERE digest = ?");
  q.Bind(digest);
  if (!q.Step()) return std::nullopt;
  return AccessTokenRecord{q.Text(0), q.Text(1), q.Int(2), q.Int(3), q.Text(4)};
}

void Store::AddAnalyticsEvent(const AnalyticsEventRecord& event) {
  std::lock_guard lock(mutex_);
  Statement q(db_, statements_,
              "INSERT INTO analytics_events (player_id, client_id, app_env, type, timestamp, tz, parameters) "
              "VALUES (?, ?, ?, ?, ?, ?, ?)");
  q.Bind(event.playerId).Bind(event.clientId).Bind(event.appEnv).Bind(event.type).Bind(event.timestamp).Bind(event.tz);
  q.Bind(event.parametersJson);
  q.Step();
}

std::vector<AnalyticsEventRecord> Store::AnalyticsEventsOf(const std::string& playerId) {
  std::lock_guard lock(mutex_);
  // Ids are handed out in rising order, so sorting by id gives arrival order whatever the clients'
  // own timestamps say. The index on player and id serves both the filter and the sort.
  Statement q(db_, statements_,
              "SELECT player_id, client_id, app_env, type, timestamp, tz, parameters FROM analytics_events "
              "WHERE player_id = ? ORDER BY id");
  q.Bind(playerId);
  std::vector<AnalyticsEventRecord> events;
  while (q.Step()) events.push_back({q.Text(0), q.Text(1), q.Text(2), q.Text(3), q.Int(4), q.Int(5), q.Text(6)});
  return events;
}

std::vector<AnalyticsEventRecord> Store::AnalyticsEvents() {
  std::lock_guard lock(mutex_);
  Statement q(db_, statements_,
              "SELECT player_id, client_id, app_env, type, timestamp, tz, parameters FROM analytics_events ORDER BY id");
  std::vector<AnalyticsEventRecord> events;
  while (q.Step()) events.push_back({q.Text(0), q.Text(1), q.Text(2), q.Text(3), q.Int(4), q.Int(5), q.Text(6)});
  return events;
}

void Store::SetConsentAnswer(const ConsentAnswerRecord& answer) {
  std::lock_guard lock(mutex_);
  // The key is player, client and consent record, so a later answer overwrites the earlier one in
  // place and no history is kept. "excluded" is the row the INSERT tried to add.
  Statement q(db_, statements_,
              "INSERT INTO consent_answers (player_id, client_id, consent_id, version, answer, properties, modified) "
              "VALUES (?, ?, ?, ?, ?, ?, ?) ON CONFLICT (player_id, client_id, consent_id) DO UPDATE SET "
              "version = excluded.version, answer = excluded.answer, properties = excluded.properties, "
              "modified = excluded.modified");
  q.Bind(answer.playerId).Bind(answer.clientId).Bind(answer.consentId).Bind(answer.version).Bind(answer.answer);
  q.Bind(answer.propertiesJson).Bind(answer.modified);
  q.Step();
}

std::vector<ConsentAnswerRecord> Store::ConsentAnswersOf(const std::string& playerId, const std::string& clientId) {
  std::lock_guard lock(mutex_);
  Statement q(db_, statements_,
              "SELECT player_id, client_id, consent_id, version, answer, properties, modified FROM consent_answers "
              "WHERE player_id = ? AND client_id = ? ORDER BY consent_id");
  q.Bind(playerId).Bind(clientId);
  std::vector<ConsentAnswerRecord> answers;
  while (q.Step()) answers.push_back({q.Text(0), q.Text(1), q.Text(2), q.Text(3), q.Text(4), q.Text(5), q.Int(6)});
  return answers;
}

std::vector<ConsentAnswerRecord> Store::ConsentAnswers() {
  std::lock_guard lock(mutex_);
  // Client is not part of the order, so answers by one player to the same record under two clients
  // come in no promised order.
  Statement q(db_, statements_,
              "SELECT player_id, client_id, consent_id, version, answer, properties, modified FROM consent_answers "
              "ORDER BY player_id, consent_id");
  std::vector<ConsentAnswerRecord> answers;
  while (q.Step()) answers.push_back({q.Text(0), q.Text(1), q.Text(2), q.Text(3), q.Text(4), q.Text(5), q.Int(6)});
  return answers;
}

}  // namespace Dunmere::Backend
