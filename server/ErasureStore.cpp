#include "server/ErasureStore.h"

#include <sqlite3.h>

#include "engine/core/errors.h"

namespace Dunmere::Backend {
namespace {

class Query {
 public:
  Query(sqlite3* db, const char* sql) : db_(db) {
    if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) Fail("prepare");
  }
  ~Query() { sqlite3_finalize(stmt_); }
  Query(const Query&) = delete;
  Query& operator=(const Query&) = delete;

  Query& Bind(const std::string& text) {
    if (sqlite3_bind_text(stmt_, ++index_, text.data(), int(text.size()), SQLITE_TRANSIENT) != SQLITE_OK) Fail("bind");
    return *this;
  }
  Query& Bind(std::int64_t value) {
    if (sqlite3_bind_int64(stmt_, ++index_, value) != SQLITE_OK) Fail("bind");
    return *this;
  }
  bool Step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) Fail("step");
    return false;
  }
  std::string Text(int column) const {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return p == nullptr ? std::string() : std::string(p, std::size_t(sqlite3_column_bytes(stmt_, column)));
  }
  std::int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }
  int Changes() const { return sqlite3_changes(db_); }

 private:
  [[noreturn]] void Fail(const char* what) {
    throw engine::IOException(std::string("Erasure store ") + what + " failed: " + sqlite3_errmsg(db_));
  }

  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
  int index_ = 0;
};

}  // namespace

bool ErasureStore::IsState(const std::string& state) {
  return state == "SCHEDULED" || state == "IN_PROGRESS" || state == "SUCCEEDED" || state == "FAILED";
}

ErasureStore::ErasureStore(const std::filesystem::path& storeFile) {
  // Never creates the file: the main store decides whether one may be made.
  if (sqlite3_open_v2(storeFile.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr) != SQLITE_OK) {
    const std::string message = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    db_ = nullptr;
    throw engine::IOException(storeFile.string() + ": the erasure records cannot be opened (" + message + ")");
  }
  sqlite3_busy_timeout(db_, 5000);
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
  return q.Changes() > 0;
}

}  // namespace Dunmere::Backend
