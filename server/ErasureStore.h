#pragma once
// Each player's erasure record (state, created, last modified, scheduled time; Unix
// milliseconds), in its own table of the backend's store file over a connection of its own.
// Bound parameters only. Calls are serialised inside.
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

struct sqlite3;

namespace Dunmere::Backend {

struct ErasureRecord {
  /// "SCHEDULED", "IN_PROGRESS", "SUCCEEDED" or "FAILED".
  std::string state;
  std::int64_t created = 0;
  std::int64_t lastModified = 0;
  std::int64_t scheduledErasure = 0;
};

class ErasureStore {
 public:
  /// The table, made by the store's own schema transaction so a new store is still one commit.
  static constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS erasures (
  player_id TEXT NOT NULL,
  client_id TEXT NOT NULL,
  state TEXT NOT NULL,
  created INTEGER NOT NULL,
  last_modified INTEGER NOT NULL,
  scheduled_erasure INTEGER NOT NULL,
  PRIMARY KEY (player_id, client_id)
);
)sql";

  static bool IsState(const std::string& state);

  /// Opens the store file the backend's Store has made. Throws engine::IOException.
  explicit ErasureStore(const std::filesystem::path& storeFile);
  ~ErasureStore();
  ErasureStore(const ErasureStore&) = delete;
  ErasureStore& operator=(const ErasureStore&) = delete;

  std::optional<ErasureRecord> Find(const std::string& playerId, const std::string& clientId);
  void Put(const std::string& playerId, const std::string& clientId, const ErasureRecord& record);
  /// Forgets the record while it is scheduled; false when there is none or it has begun.
  bool RemoveScheduled(const std::string& playerId, const std::string& clientId);
  /// Sets the state of an existing record; false when the player has none.
  bool MoveOn(const std::string& playerId, const std::string& clientId, const std::string& state,
              std::int64_t nowMs);

 private:
  sqlite3* db_ = nullptr;
  std::mutex mutex_;
};

}  // namespace Dunmere::Backend
