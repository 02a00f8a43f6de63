/*
 * Builds a player from the session's JSON and sends changes to it back to the backend. Each change
 * checks its arguments, asks Refuse whether the player can act, builds a request and hands it to
 * RunAsync, together with a function that updates the local copy. That function runs only after a
 * 2xx answer, so the local networks and data change only once the backend has accepted them.
 * Argument errors are thrown at once; later failures arrive through onFailure.
 */
#include "framework/backend/pylon/Player.h"

#include <cstdint>

#include "engine/core/errors.h"
#include "framework/backend/pylon/MainThreadQueue.h"
#include "framework/backend/pylon/Session.h"
#include "framework/backend/pylon/detail/SdkState.h"

namespace Pylon {
namespace {

constexpr const char* kTag = "Player";
using Json = engine::ordered_json;

// A missing or null member reads as empty text; a member of another type throws, which makes
// FromJson fail as a whole.
std::string Text(const Json& object, const char* name) {
  auto it = object.find(name);
  if (it == object.end() || it->is_null()) return {};
  if (!it->is_string()) throw engine::FormatException(std::string("Player member '") + name + "' is not a text");
  return it->get<std::string>();
}

// Missing or null gives an empty map and a non-object throws, but an entry whose value is not a
// text is just skipped: {"a": "x", "b": 3} gives only a.
std::map<std::string, std::string> TextMap(const Json& object, const char* name) {
  std::map<std::string, std::string> map;
  auto it = object.find(name);
  if (it == object.end() || it->is_null()) return map;
  if (!it->is_object()) throw engine::FormatException(std::string("Player member '") + name + "' is not an object");
  for (const auto& [key, value] : it->items()) {
    if (value.is_string()) map[key] = value.get<std::string>();
  }
  return map;
}

Json ToJson(const std::map<std::string, std::string>& map) {
  Json json = Json::object();
  for (const auto& [key, value] : map) json[key] = value;
  return json;
}

}  // namespace

// The limits are inclusive and lengths count bytes, not characters, so "é" in UTF-8 uses two. The
// first breach ends the check, and reason is written only when the result is false.
bool PlayerData::IsValid(std::string* reason) const {
  for (const auto* map : {&Public, &Private}) {
    if (map->size() > kMaxEntries) {
      if (reason) *reason = "too many entries";
      return false;
    }
    for (const auto& [key, value] : *map) {
      if (key.size() > kMaxKeyLength || value.size() > kMaxValueLength) {
        if (reason) *reason = "key or value too long: " + key;
        return false;
      }
    }
  }
  return true;
}

Player::Player(std::weak_ptr<Session> session) : ServiceBase("Player", nullptr), session_(std::move(session)) {}

// Leaves dummy_ at its initial value, so Refuse turns down requests until a player from FromJson
// takes this one's place.
std::shared_ptr<Player> Player::Dummy(std::weak_ptr<Session> session) {
  return std::make_shared<Player>(std::move(session));
}

std::shared_ptr<Player> Player::FromJson(const Json& json, std::weak_ptr<Session> session) {
  if (!json.is_object()) throw engine::FormatException("Player's JSON payload is empty");
  auto player = std::make_shared<Player>(std::move(session));
  player->playerId_ = Text(json, "playerId");
  player->customerId_ = Text(json, "customerId");
  if (auto migrated = json.find("migrated"); migrated != json.end() && migrated->is_boolean()) {
    player->migrated_ = migrated->get<bool>();
  }
  for (const auto& [name, id] : TextMap(json, "networks")) {
    // Names the table does not know are dropped, so a network new to the backend does not make the
    // player unreadable.
    if (auto network = NetworkFromName(name)) player->networks_[*network] = id;
  }
  if (auto created = json.find("creationTime"); created != json.end()) {
    // Tested first because is_number_integer also accepts unsigned values. One above the signed
    // range is capped: 9223372036854775808 becomes INT64_MAX instead of wrapping negative.
    // Negative numbers take the second branch; any other type leaves the field as it was.
    if (created->is_number_unsigned()) {
      const auto seconds = created->get<std::uint64_t>();
      player->creationTime_ = seconds > static_cast<std::uint64_t>(INT64_MAX) ? INT64_MAX
                                                                              : static_cast<std::int64_t>(seconds);
    } else if (created->is_number_integer()) {
      player->creationTime_ = created->get<std::int64_t>();
    }
  }
  if (auto data = json.find("data"); data != json.end() && data->is_object()) {
    player->data_.Public = TextMap(*data, "public");
    player->data_.Private = TextMap(*data, "private");
    player->data_.Birthday = Text(*data, "birthday");
    player->data_.Gender = Text(*data, "gender");
  }
  // Reached only when no member threw, so a player that accepts requests has been read completely.
  player->dummy_ = false;
  return player;
}

const std::string& Player::GetPlayerId() const { return playerId_; }
const std::string& Player::GetCustomerId() const { return customerId_; }
bool Player::IsMigrated() const { return migrated_; }
const std::map<NetworkProvider, std::string>& Player::GetNetworks() const { return networks_; }
PlayerData Player::GetData() const { return data_; }
std::int64_t Player::GetCreationTime() const { return creationTime_; }

// True means the request must not be sent and onFailure is already queued, so the caller just
// returns. The failure is posted rather than called, so it never runs inside the caller's own
// call.
bool Player::Refuse(const char* action, const FailureCallback& onFailure) {
  auto session = session_.lock();
  if (IsDisposed() || !session || session->IsDisposed()) {
    detail::SdkLog(kTag, "Can't accomplish request - session was disposed!");
    MainThreadQueue::Post([onFailure] { onFailure(ErrorCode::ErrorOtherReason); });
    return true;
  }
  if (dummy_) {
    detail::SdkLog(kTag, std::string("You can't ") + action + " dummy uninitialized player.");
    MainThreadQueue::Post([onFailure] { onFailure(ErrorCode::ErrorOtherReason); });
    return true;
  }
  return false;
}

void Player::AddNetwork(const NetworkCredentials& credentials, bool acquireIfUsed, SuccessCallback onSuccess,
                        FailureCallback onFailure) {
  // Both callbacks are checked before Refuse, which may queue onFailure for a later pump, where an
  // empty function would throw far from its cause.
  if (!onSuccess) throw engine::ArgumentNullException("onSuccess");
  if (!onFailure) throw engine::ArgumentNullException("onFailure");
  auto network = NetworkName(credentials.Network);
  if (!network) throw engine::ArgumentException("Invalid network", "credentials");
  if (Refuse("add network to", onFailure)) return;
  SdkRequest request;
  request.Service = "session";
  request.Version = "1";
  request.Endpoint = "players/" + UrlEncode(playerId_) + "/networks";
  request.Body = Json{{"type", *network}, {"credentials", credentials.Credentials}, {"acquireNetworkIfUsed", acquireIfUsed}};
  // Copied because credentials is only a reference, and the function below runs after the answer,
  // when the caller's object may be gone.
  const auto provider = credentials.Network;
  const std::string id = credentials.Credentials;
  RunAsync("AddNetwork", std::move(request), std::move(onSuccess), std::move(onFailure),
           [this, provider, id](const Json&) { networks_[provider] = id; })
      .Forget();
}

void Player::AddNetwork(const NetworkCredentials& credentials, SuccessCallback onSuccess, FailureCallback onFailure) {
  AddNetwork(credentials, false, std::move(onSuccess), std::move(onFailure));
}

void Player::RemoveNetwork(NetworkProvider network, SuccessCallback onSuccess, FailureCallback onFailure) {
  if (!onSuccess) throw engine::ArgumentNullException("onSuccess");
  if (!onFailure) throw engine::ArgumentNullException("onFailure");
  auto name = NetworkName(network);
  // A network without a backend name, such as ProviderGameserver, is an argument error here, even
  // on a dummy player.
  if (!name) throw engine::ArgumentException("Invalid network", "network");
  if (Refuse("remove network from", onFailure)) return;
  SdkRequest request;
  request.Method = "DELETE";
  request.Service = "session";
  request.Version = "1";
  request.Endpoint = "players/" + UrlEncode(playerId_) + "/networks/" + UrlEncode(*name);
  RunAsync("RemoveNetwork", std::move(request), std::move(onSuccess), std::move(onFailure),
           [this, network](const Json&) { networks_.erase(network); })
      .Forget();
}

void Player::SetData(const PlayerData& data, SuccessCallback onSuccess, FailureCallback onFailure) {
  if (!onSuccess) throw engine::ArgumentNullException("onSuccess");
  if (!onFailure) throw engine::ArgumentNullException("onFailure");
  std::string reason;
  // Checked before Refuse, so oversized data throws whatever the player's state.
  if (!data.IsValid(&reason)) throw engine::ArgumentException("Invalid player data: " + reason, "data");
  if (Refuse("set data of", onFailure)) return;
  SdkRequest request;
  request.Method = "PUT";
  request.Service = "session";
  request.Version = "1";
  request.Endpoint = "players/" + UrlEncode(playerId_);
  request.Body = Json{{"data",
                       {{"public", ToJson(data.Public)},
                        {"private", ToJson(data.Private)},
                        {"gender", data.Gender},
                        {"birthday", data.Birthday}}}};
  // The function holds its own copy of data, so what is stored on success is what was sent, even
  // if the caller changes its object meanwhile.
  RunAsync("SetData", std::move(request), std::move(onSuccess), std::move(onFailure),
           [this, data](const Json&) { data_ = data; })
      .Forget();
}

// Sends the request, then on a 2xx answer runs apply and onSuccess, otherwise onFailure. If the
// session is gone or the send is cancelled, it ends without calling either.
engine::Task<> Player::RunAsync(std::string what, SdkRequest request, SuccessCallback onSuccess,
                                FailureCallback onFailure, std::function<void(const Json&)> apply) {
  // Keeps the player alive across the await, since apply holds a bare this. It requires the player
  // to be owned by a shared_ptr, as Dummy and FromJson arrange.
  auto self = shared_from_this();
  auto session = session_.lock();
  if (!session) co_return;
  engine::net::HttpResult result;
  bool failed = false;
  try {
    auto send = session->SendAuthenticatedAsync(std::move(request), CancellationToken());
    result = co_await send;
  } catch (const engine::OperationCanceledException&) {
    co_return;
  } catch (const std::exception& error) {
    detail::SdkLog(kTag, what + "() error: " + error.what());
    failed = true;
  }
  // The callbacks run outside the try, so an exception thrown by one is not mistaken for a failed
  // request. A throwing send reports ErrorOtherReason; a send that got no answer reports
  // ErrorNetworkFailure.
  if (failed || !result.answered) {
    onFailure(failed ? ErrorCode::ErrorOtherReason : ErrorCode::ErrorNetworkFailure);
    co_return;
  }
  if (result.response.status < 200 || result.response.status > 299) {
    detail::SdkLog(kTag, what + "() failed: " + std::to_string(result.response.status));
    onFailure(ErrorFromStatus(result.response.status));
    co_return;
  }
  // The parse result is ignored: the status alone decides success, so an empty or malformed body
  // does not turn a 2xx into a failure.
  Json json;
  (void)engine::TryParseJson(result.response.body, json);
  // Before onSuccess, so the callback already sees the new networks or data.
  apply(json);
  onSuccess();
}

// Called for statuses outside 200 to 299; those not listed, such as 500 or 302, become
// ErrorOtherReason.
Player::ErrorCode Player::ErrorFromStatus(int status) {
  switch (status) {
    case 400: return ErrorCode::ErrorInvalidParameters;
    case 401: return ErrorCode::ErrorInvalidAccessToken;
    case 404: return ErrorCode::ErrorNotFound;
    case 409: return ErrorCode::ErrorConflict;
    case 460: return ErrorCode::ErrorDuplicateNetwork;
    default: return ErrorCode::ErrorOtherReason;
  }
}

const char* Player::ToString(ErrorCode code) {
  switch (code) {
    case ErrorCode::ErrorInvalidParameters: return "ErrorInvalidParameters";
    case ErrorCode::ErrorConflict: return "ErrorConflict";
    case ErrorCode::ErrorDuplicateNetwork: return "ErrorDuplicateNetwork";
    case ErrorCode::ErrorNotFound: return "ErrorNotFound";
    case ErrorCode::ErrorNetworkFailure: return "ErrorNetworkFailure";
    case ErrorCode::ErrorInvalidAccessToken: return "ErrorInvalidAccessToken";
    case ErrorCode::ErrorOtherReason: return "ErrorOtherReason";
  }
  // Reached only by a value cast from outside the enum.
  return "Unknown";
}

}  // namespace Pylon
