#pragma once
// The cloud key-value storage of the stand-in backend, for the player of a live access token:
// one value text with its encoding and hash per player, app and key, in the backend's SQLite
// file. A write must name the hash the value holds now (none for a key never written) unless it
// is forced; a stale one is refused with 409, so two devices never overwrite each other unseen.
#include <cstddef>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

struct sqlite3;

namespace Dunmere::Backend {

class StorageEndpoints {
 public:
  /// The table, made by the store's own schema transaction so a new store is still one commit.
  static constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS storage_values (
  player_id TEXT NOT NULL,
  client_id TEXT NOT NULL,
  key TEXT NOT NULL,
  value TEXT NOT NULL,
  encoding TEXT NOT NULL,
  hash TEXT NOT NULL,
  PRIMARY KEY (player_id, client_id, key)
);
)sql";
  /// The most accounts one query may name.
  static constexpr std::size_t kMostAccounts = 100;

  struct Answer {
    int status = 200;
    nlohmann::json body;
  };

  /// Opens the store file the backend's Store has made. Throws engine::IOException.
  explicit StorageEndpoints(const std::filesystem::path& storeFile);
  ~StorageEndpoints();
  StorageEndpoints(const StorageEndpoints&) = delete;
  StorageEndpoints& operator=(const StorageEndpoints&) = delete;

  /// GET state?key=K: [{"hash", "value", "encoding"}], or 404.
  Answer Read(const std::string& playerId, const std::string& clientId, const std::string& key);
  /// POST states/query {"keys": [K], "accountIds": [...]}: the accounts holding K.
  Answer Query(const std::string& clientId, const std::string& body);
  /// POST state with the form fields key, value, encoding, hash and force: [{"hash"}], or 409.
  Answer Write(const std::string& playerId, const std::string& clientId, std::string_view formBody);

  /// The fields of an x-www-form-urlencoded body ('+' is a space); none when an escape is broken.
  static bool ParseForm(std::string_view body, std::map<std::string, std::string>& fields);

 private:
  sqlite3* db_ = nullptr;
  std::mutex mutex_;
};

}  // namespace Dunmere::Backend
