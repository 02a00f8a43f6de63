#pragma once
// The stand-in backend's persistent state in one SQLite file: players, their network links,
// refresh and access tokens (kept as SHA-256 digests, never as issued) and bans. Every statement
// is prepared with bound parameters; no text from a request is ever part of SQL.
// One connection; calls are serialised inside.
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "server/SqlStatement.h"


namespace Dunmere::Backend {

struct PlayerRecord {
  std::string playerId;
  std::string customerId;
  bool migrated = false;
  std::int64_t creationTime = 0;   ///< Unix seconds
  std::string dataJson = "{}";     ///< the "data" object of the identity document
  /// Unix milliseconds; 0 = banned without end; absent = not banned.
  std::optional<std::int64_t> bannedUntilMs;
  std::map<std::string, std::string> networks;  ///< network name -> id on that network
};

struct NetworkLink {
  std::string playerId;
  /// SHA-256 (hex) of the credential the link was made with; empty for links made before
  /// credentials were kept, whose credential was the id itself.
  std::string credentialDigest;
};

struct RefreshTokenRecord {
  std::string playerId;
  std::string clientId;
  std::string parentDigest;  ///< the token this one was issued for ("" for the first)
};

struct AccessTokenRecord {
  std::string playerId;
  std::string clientId;
  std::int64_t expiresAt = 0;  ///< Unix seconds
  std::int64_t epoch = 0;
  /// The refresh token issued with it: the access token goes when that one does.
  std::string refreshDigest;
};

/// One analytics event a player posted, as it arrived.
struct AnalyticsEventRecord {
  std::string playerId;
  std::string clientId;
  std::string appEnv;
  std::string type;
  std::int64_t timestamp = 0;  ///< Unix milliseconds, the client's
  std::int64_t tz = 0;         ///< the client's offset from UTC, seconds
  std::string parametersJson = "{}";
};

/// A player's answer to one consent record.
struct ConsentAnswerRecord {
  std::string playerId;
  std::string clientId;
  std::string consentId;
  std::string version;
  std::string answer;                ///< "YES", "NO", "OBSOLETE" or "NOT_ANSWERED"
  std::string propertiesJson = "{}";  ///< the answer's properties, a JSON object of texts
  std::int64_t modified = 0;         ///< Unix milliseconds
};

class Store {
 public:
  /// Opens or creates the file (readable by its user only) and its tables. Throws
  /// engine::IOException when it cannot.
  explicit Store(const std::filesystem::path& file);
  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  /// SQLite's integrity check, then a write that reaches the file and its journal. Throws
  /// engine::IOException "<file>: the store is damaged (...)" or "... cannot be written (...)".
  void Check();

  void AddPlayer(const PlayerRecord& player);
  std::optional<PlayerRecord> FindPlayer(const std::string& playerId);
  std::optional<NetworkLink> FindNetworkLink(const std::string& network, const std::string& idOnNetwork);
  void LinkNetwork(const std::string& network, const std::string& idOnNetwork, const std::string& playerId,
                   const std::string& credentialDigest = "");
  /// nullopt lifts the ban.
  void SetBan(const std::string& playerId, std::optional<std::int64_t> bannedUntilMs);
  std::int64_t PlayerCount();

  void AddRefreshToken(const std::string& digest, const RefreshTokenRecord& token);
  std::optional<RefreshTokenRecord> FindRefreshToken(const std::string& digest);
  /// A token in use proves its holder moved on from the one it was issued for: forgets that
  /// parent and every other token issued for it, keeping this one. The tokens issued earlier for
  /// this one were lost on the way (their holder would have used them instead), so they go too.
  void RetireParentOf(const std::string& digest);
  /// Keeps the player's `keep` newest refresh-token chains for the client (one per device that
  /// logged in) and forgets the older ones with their access tokens.
  void KeepNewestChains(const std::string& playerId, const std::string& clientId, int keep);
  void AddAccessToken(const std::string& digest, const AccessTokenRecord& token);
  /// Forgets the access tokens that expired before `nowSeconds`.
  void RemoveExpiredAccessTokens(std::int64_t nowSeconds);
  std::optional<AccessTokenRecord> FindAccessToken(const std::string& digest);
  void AddAnalyticsEvent(const AnalyticsEventRecord& event);
  /// In arrival order.
  std::vector<AnalyticsEventRecord> AnalyticsEventsOf(const std::string& playerId);
  /// Every player's, in arrival order.
  std::vector<AnalyticsEventRecord> AnalyticsEvents();

  /// Replaces the player's answer to the record.
  void SetConsentAnswer(const ConsentAnswerRecord& answer);
  /// By record id.
  std::vector<ConsentAnswerRecord> ConsentAnswersOf(const std::string& playerId, const std::string& clientId);
  /// Every player's, by player and record id.
  std::vector<ConsentAnswerRecord> ConsentAnswers();

  /// Runs `work` in one transaction: all of its writes land, or none (it rethrows).
  template <typename F>
  auto InTransaction(F&& work) {
    std::lock_guard lock(mutex_);
    Begin();
    try {
      if constexpr (std::is_void_v<decltype(work())>) {
        work();
        Commit();
      } else {
        auto result = work();
        Commit();
        return result;
      }
    } catch (...) {
      Rollback();
      throw;
    }
  }

 private:
  void Begin();
  void Commit();
  void Rollback();

  std::filesystem::path file_;
  sqlite3* db_ = nullptr;
  SqlStatementCache statements_;
  std::recursive_mutex mutex_;
};

}  // namespace Dunmere::Backend
