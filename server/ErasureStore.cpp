/*
 * Keeps one row per player and client in the erasures table. Find, Put, RemoveScheduled and MoveOn
 * hold the mutex while they bind values in placeholder order, step the statement and read its
 * result. The table must already exist, because the constructor opens the file and sets the
 * connection up but runs no schema.
 */
#include "server/ErasureStore.h"

#include <sqlite3.h>

#include "engine/core/errors.h"
#include "server/SqlStatement.h"

namespace Dunmere::Backend {
namespace {

// Failures name the erasure store.
class Query : public SqlStatement {
 public:
  Query(sqlite3* db, const char* sql) : SqlStatement(db, sql, "Erasure store") {}
};

}  // namespace

// Case-sensitive match. MoveOn relies on it to keep other words out of the state column.
bool ErasureStore::IsState(const std::string& state) {
  return state == "SCHEDULED" || state == "IN_PROGRESS" || state == "SUCCEEDED" || state == "FAILED";
}

ErasureStore::ErasureStore(const std::filesystem::path& storeFile) {
  // Never creates the file: the main store decides whether one may be made.
  if (sqlite3_open_v2(storeFile.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr) != SQLITE_OK) {
    // SQLite can hand back a handle even when opening fails. Its message is copied first, because
    // the text belongs to the handle and goes with it on close.
    const std::string message = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    db_ = nullptr;
    throw engine::IOException(storeFile.string() + ": the erasure records cannot be opened (" + message + ")");
  }
  // Another connection may hold the file's lock, so a statement retries for up to 5 seconds before
  // it fails as busy.
  sqlite3_busy_timeout(db_, 5000);
  // As the main store's: every commit's log sync before the answer.
  if (sqlite3_exec(db_, "PRAGMA synchronous = FULL;", nullptr, nullptr, nullptr) != SQLITE_OK) {
    const std::string message = sqlite3_errmsg(db_);
    // A throwing constructor never reaches the destructor, so the handle is closed here.
    sqlite3_close(db_);
    db_ = nullptr;
    throw engine::IOException(storeFile.string() + ": the erasure records cannot be opened (" + message + ")");
  }
}

ErasureStore::~ErasureStore() { sqlite3_close(db_); }

std::optional<ErasureRecord> ErasureStore::Find(const std::string& playerId, const std::string& clientId) {
  std::lock_guard lock(mutex_);
  Query q(db_,
          "SELECT state, created, last_modified, scheduled_erasure FROM erasures WHERE player_id = ? AND client_id = ?");
  q.Bind(playerId).Bind(clientId);
  if (!q.Step()) return std::nullopt;
  return ErasureRecord{q.Text(0), q.Int(1), q.Int(2), q.Int(3)};
}

void ErasureStore::Put(const std::string& playerId, const std::string& clientId, const ErasureRecord& record) {
  std::lock_guard lock(mutex_);
  // One upsert covers both cases: a second Put for the same pair overwrites all four value
  // columns, created included.
  Query q(db_,
          "INSERT INTO erasures (player_id, client_id, state, created, last_modified, scheduled_erasure) "
          "VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT (player_id, client_id) DO UPDATE SET state = excluded.state, "
          "created = excluded.created, last_modified = excluded.last_modified, "
          "scheduled_erasure = excluded.scheduled_erasure");
  q.Bind(playerId).Bind(clientId).Bind(record.state).Bind(record.created).Bind(record.lastModified);
  q.Bind(record.scheduledErasure);
  q.Step();
}

bool ErasureStore::RemoveScheduled(const std::string& playerId, const std::string& clientId) {
  std::lock_guard lock(mutex_);
  // The state test sits inside the DELETE, so no other connection can start the erasure between a
  // check and the removal.
  Query q(db_, "DELETE FROM erasures WHERE player_id = ? AND client_id = ? AND state = 'SCHEDULED'");
  q.Bind(playerId).Bind(clientId);
  q.Step();
  return q.Changes() > 0;
}

bool ErasureStore::MoveOn(const std::string& playerId, const std::string& clientId, const std::string& state,
                          std::int64_t nowMs) {
  if (!IsState(state)) throw engine::ArgumentException("Unknown erasure state " + state, "state");
  std::lock_guard lock(mutex_);
  Query q(db_, "UPDATE erasures SET state = ?, last_modified = ? WHERE player_id = ? AND client_id = ?");
  q.Bind(state).Bind(nowMs).Bind(playerId).Bind(clientId);
  q.Step();
  // No changed row means the pair has no record; MoveOn never inserts one.
  return q.Changes() > 0;
}

}  // namespace Dunmere::Backend
