#pragma once
// The session's current player: ids, network links and data, and the calls that change them.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/json/JsonValue.h"
#include "framework/backend/pylon/Network.h"
#include "framework/backend/pylon/Request.h"
#include "framework/backend/pylon/ServiceBase.h"

namespace Pylon {

struct PlayerData {
  static constexpr std::size_t kMaxEntries = 20;
  static constexpr std::size_t kMaxKeyLength = 20;
  static constexpr std::size_t kMaxValueLength = 100;

  std::map<std::string, std::string> Public;
  std::map<std::string, std::string> Private;
  std::string Birthday;
  /// "male", "female" or empty.
  std::string Gender;

  /// False (with the reason) when a map breaks the entry, key or value limits.
  bool IsValid(std::string* reason = nullptr) const;
};

/// Another player, as a player search returns it.
struct OtherPlayer {
  std::string PlayerId;
  std::map<std::string, std::string> PublicData;
};

class Player : public ServiceBase, public std::enable_shared_from_this<Player> {
 public:
  enum class ErrorCode : std::int32_t {
    ErrorInvalidParameters = 0,
    ErrorConflict = 1,
    ErrorDuplicateNetwork = 2,
    ErrorNotFound = 3,
    ErrorNetworkFailure = 4,
    ErrorInvalidAccessToken = 5,
    ErrorOtherReason = 6,
  };
  using SuccessCallback = std::function<void()>;
  using FailureCallback = std::function<void(ErrorCode)>;

  /// A player read from the identity document's "player" object; throws FormatException when a
  /// member has the wrong kind.
  static std::shared_ptr<Player> FromJson(const engine::ordered_json& json, std::weak_ptr<Session> session);
  /// The placeholder player of a session that has not logged in.
  static std::shared_ptr<Player> Dummy(std::weak_ptr<Session> session);

  const std::string& GetPlayerId() const;
  const std::string& GetCustomerId() const;
  bool IsMigrated() const;
  const std::map<NetworkProvider, std::string>& GetNetworks() const;
  PlayerData GetData() const;
  /// Unix seconds.
  std::int64_t GetCreationTime() const;
  bool IsDummy() const { return dummy_; }

  void AddNetwork(const NetworkCredentials& credentials, bool acquireIfUsed, SuccessCallback onSuccess,
                  FailureCallback onFailure);
  void AddNetwork(const NetworkCredentials& credentials, SuccessCallback onSuccess, FailureCallback onFailure);
  void RemoveNetwork(NetworkProvider network, SuccessCallback onSuccess, FailureCallback onFailure);
  void SetData(const PlayerData& data, SuccessCallback onSuccess, FailureCallback onFailure);

  /// The status table of player operations.
  static ErrorCode ErrorFromStatus(int status);
  static const char* ToString(ErrorCode code);

  /// The player keeps only a weak hold on its session, which owns it.
  explicit Player(std::weak_ptr<Session> session);

 private:
  engine::Task<> RunAsync(std::string what, SdkRequest request, SuccessCallback onSuccess,
                          FailureCallback onFailure, std::function<void(const engine::ordered_json&)> apply);
  /// Refuses (and logs) on a dummy player or a disposed session.
  bool Refuse(const char* action, const FailureCallback& onFailure);

  std::weak_ptr<Session> session_;
  std::string playerId_;
  std::string customerId_;
  bool migrated_ = false;
  std::map<NetworkProvider, std::string> networks_;
  PlayerData data_;
  std::int64_t creationTime_ = 0;
  bool dummy_ = true;
};

}  // namespace Pylon
