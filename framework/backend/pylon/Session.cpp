#include "framework/backend/pylon/Session.h"

#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/errors.h"
#include "engine/crypto/Base64.h"
#include "framework/backend/pylon/Application.h"
#include "framework/backend/pylon/DateTimeLimits.h"
#include "framework/backend/pylon/DeviceInfo.h"
#include "framework/backend/pylon/MainThreadQueue.h"
#include "framework/backend/pylon/Registry.h"
#include "framework/backend/pylon/detail/SdkState.h"

namespace Pylon {
namespace {

constexpr const char* kTag = "Session";
constexpr const char* kRegistrySection = "session";
constexpr const char* kRefreshTokenMember = "refreshToken";

using Json = engine::ordered_json;

std::int64_t NowUnixSeconds() { return engine::Engine::Current().UtcNowUs() / 1000000; }

std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
  if (b > 0 && a > std::numeric_limits<std::int64_t>::max() - b) return std::numeric_limits<std::int64_t>::max();
  if (b < 0 && a < std::numeric_limits<std::int64_t>::min() - b) return std::numeric_limits<std::int64_t>::min();
  return a + b;
}

std::int64_t SaturatingTimes1000(std::int64_t seconds) {
  constexpr std::int64_t kLimit = std::numeric_limits<std::int64_t>::max() / 1000;
  if (seconds > kLimit) return std::numeric_limits<std::int64_t>::max();
  if (seconds < -kLimit) return std::numeric_limits<std::int64_t>::min();
  return seconds * 1000;
}

// A JSON integer as int64; none for other kinds and for unsigned values beyond int64.
std::optional<std::int64_t> Int64Of(const Json& value) {
  if (value.is_number_unsigned()) {
    const auto u = value.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
    return static_cast<std::int64_t>(u);
  }
  if (value.is_number_integer()) return value.get<std::int64_t>();
  return std::nullopt;
}

std::string TextMember(const Json& object, const char* name) {
  auto it = object.find(name);
  if (it == object.end() || !it->is_string()) return {};
  return it->get<std::string>();
}

// A failed token refresh, with the code UpdateAccessToken reports.
class TokenRefreshException : public engine::Exception {
 public:
  TokenRefreshException(Session::ErrorCode code, std::string message)
      : engine::Exception(std::move(message)), code_(code) {}
  Session::ErrorCode Code() const { return code_; }
  std::string Kind() const override { return "TokenRefreshException"; }

 private:
  Session::ErrorCode code_;
};

// Sends an authenticated request of an operation with callbacks. A send that brought no answer,
// or a token that could not be renewed, is reported to onFailure and gives none; a cancelled
// send reports nothing.
engine::Task<std::optional<engine::net::HttpResult>> SendForCallbacks(std::shared_ptr<Session> self,
                                                                       SdkRequest request,
                                                                       engine::CancellationToken token,
                                                                       Session::FailureCallback onFailure) {
  using ErrorCode = Session::ErrorCode;
  engine::net::HttpResult result;
  try {
    auto send = self->SendAuthenticatedAsync(std::move(request), std::move(token));
    result = co_await send;
  } catch (const engine::OperationCanceledException&) {
    co_return std::nullopt;
  } catch (const TokenRefreshException& error) {
    onFailure(error.Code());
    co_return std::nullopt;
  } catch (const std::exception&) {
    onFailure(ErrorCode::ErrorOtherReason);
    co_return std::nullopt;
  }
  if (!result.answered) {
    onFailure(ErrorCode::ErrorNetworkFailure);
    co_return std::nullopt;
  }
  co_return result;
}

}  // namespace

// --- identity document ---------------------------------------------------------------------

IdentityDocument IdentityDocument::Parse(const Json& json, bool requireIdentity) {
  if (!json.is_object()) throw engine::FormatException("The identity response is not a JSON object");
  IdentityDocument document;
  auto token = json.find("accessToken");
  if (token == json.end() || !token->is_string()) throw engine::FormatException("Access token is missing in response");
  document.AccessToken = token->get<std::string>();
  document.RefreshToken = TextMember(json, "refreshToken");
  if (auto id = json.find("sessionId"); id != json.end()) {
    if (id->is_number_unsigned()) {
      document.SessionId = id->get<std::uint64_t>();
    } else if (id->is_number_integer()) {
      const auto value = id->get<std::int64_t>();
      document.SessionId = value < 0 ? 0 : static_cast<std::uint64_t>(value);
    }
  }
  auto player = json.find("player");
  if (player != json.end() && player->is_object() && !player->empty()) {
    document.Player = *player;
  } else if (requireIdentity) {
    throw engine::FormatException("Player's JSON payload is empty");
  }
  if (auto expires = json.find("accessTokenExpiresIn"); expires != json.end()) {
    document.AccessTokenExpiresIn = Int64Of(*expires).value_or(0);
  }
  if (auto configuration = json.find("sdkConfiguration");
      configuration != json.end() && configuration->is_object()) {
    auto parameters = configuration->find("parameters");
    if (parameters != configuration->end() && parameters->is_array()) {
      for (const auto& entry : *parameters) {
        const Json* value = nullptr;
        std::string key;
        if (entry.is_object() && entry.contains("key") && entry["key"].is_string() && entry.contains("value")) {
          key = entry["key"].get<std::string>();
          value = &entry["value"];
        }
        if (value && value->is_boolean()) {
          document.Parameters.emplace_back(key, value->get<bool>());
        } else if (value && value->is_string()) {
          document.Parameters.emplace_back(key, value->get<std::string>());
        } else if (auto integer = value ? Int64Of(*value) : std::nullopt) {
          if (*integer >= std::numeric_limits<std::int32_t>::min() &&
              *integer <= std::numeric_limits<std::int32_t>::max()) {
            document.Parameters.emplace_back(key, static_cast<std::int32_t>(*integer));
          } else {
            document.Parameters.emplace_back(key, *integer);
          }
        } else {
          document.UnsupportedParameters.push_back(entry.dump());
        }
      }
    }
  }
  if (auto seconds = json.find("timeSeconds"); seconds != json.end()) document.TimeSeconds = Int64Of(*seconds);
  document.TimeSignature = TextMember(json, "timeSignature");
  if (auto debug = json.find("sdkDebugLoggingEnabled"); debug != json.end() && debug->is_boolean()) {
    document.SdkDebugLoggingEnabled = debug->get<bool>();
  }
  return document;
}

// --- failure details -----------------------------------------------------------------------

Session::FailureDetails Session::FailureDetails::FromBody(ErrorCode code, std::string_view body) {
  FailureDetails details;
  details.Code = code;
  Json json;
  if (!engine::TryParseJson(body, json) || !json.is_object()) return details;
  details.Message = TextMember(json, "message");
  details.ReasonCode = TextMember(json, "reasonCode");
  details.PlayerId = TextMember(json, "playerId");
  details.CustomerId = TextMember(json, "customerId");
  if (auto until = json.find("bannedUntil"); until != json.end()) {
    if (until->is_number_unsigned() && !Int64Of(*until)) {
      details.BannedUntilUnixMs = kMaxDateTimeUnixMs;
    } else if (auto ms = Int64Of(*until)) {
      if (*ms == 0) {
        details.BannedUntilUnixMs = kMaxDateTimeUnixMs;
      } else if (*ms > 0) {
        details.BannedUntilUnixMs = std::min(*ms, kMaxDateTimeUnixMs);
      }
    }
  }
  return details;
}

// --- construction --------------------------------------------------------------------------

std::shared_ptr<Session> Session::Create(IdentitySessionParameters parameters) {
  return std::make_shared<Session>(Key{}, std::move(parameters));
}

Session::Session(Key, IdentitySessionParameters parameters)
    : ServiceBase("Session", nullptr), parameters_(std::move(parameters)) {
  Application::Initialize();
  appEnv_ = engine::crypto::Base64Encode(GetAppEnvironment(parameters_));
}

Session::~Session() {
  for (auto& waiting : waitingForAttach_) waiting.TrySetCanceled();
}

void Session::Dispose(bool disposing) {
  ServiceBase::Dispose(disposing);
  auto waiting = std::move(waitingForAttach_);
  waitingForAttach_.clear();
  for (auto& source : waiting) source.TrySetCanceled();
}

std::string Session::GetAppEnvironment(const IdentitySessionParameters& parameters) {
  if (!Application::IsInitialized()) throw engine::InvalidOperationException("Initialize the SDK first!");
  const auto& device = DeviceInfoProvider::Get();
  Json env = Json::object();
  env["deviceType"] = device.DeviceModel;
  env["clientVersion"] = parameters.ClientVersion;
  env["os"] = device.OperatingSystem;
  env["osVersion"] = device.OperatingSystemVersion;
  env["distChannel"] = parameters.DistributionChannel;
  env["locale"] = parameters.Locale.empty() ? device.Language : parameters.Locale;
  env["utcOffsetInSeconds"] = DeviceInfoProvider::UtcOffsetSeconds();
  env["installationId"] = DeviceIds::InstallationId();
  if (!parameters.BuildId.empty()) env["buildId"] = parameters.BuildId;
  if (!parameters.Definition.empty()) env["definition"] = parameters.Definition;
  return env.dump();
}

std::string Session::GetEnvironment(const IdentitySessionParameters& parameters) {
  const auto& device = DeviceInfoProvider::Get();
  Json app = Json::object();
  app["appId"] = parameters.ClientId;
  app["version"] = parameters.ClientVersion;
  app["distributionChannel"] = parameters.DistributionChannel;
  app["pylonSdkVersion"] = Application::VersionText();
  app["installationId"] = DeviceIds::InstallationId();
  if (!parameters.BuildId.empty()) app["buildId"] = parameters.BuildId;
  if (!parameters.Definition.empty()) app["definition"] = parameters.Definition;
  Json deviceJson = Json::object();
  deviceJson["deviceType"] = device.DeviceModel;
  deviceJson["os"] = device.OperatingSystem;
  deviceJson["osVersion"] = device.OperatingSystemVersion;
  deviceJson["id"] = DeviceIds::DeviceIdentifier();
  deviceJson["utcOffset"] = DeviceInfoProvider::UtcOffsetSeconds();
  deviceJson["locale"] = parameters.Locale.empty() ? device.Language : parameters.Locale;
  Json env = Json::object();
  env["app"] = std::move(app);
  env["device"] = std::move(deviceJson);
  return env.dump();
}

Json Session::IdentityBody() const {
  const std::string env = engine::crypto::Base64Encode(GetEnvironment(parameters_));
  Json body = Json::object();
  body["env"] = env;
  body["signature"] = Sign(parameters_.ClientSecret, env);
  body["includeSdkConfiguration"] = true;
  return body;
}

// --- identity ------------------------------------------------------------------------------

bool Session::CheckCallbacks(const void* onSuccess, const void* onFailure) const {
  ThrowIfDisposed();
  if (!onSuccess) throw engine::ArgumentNullException("onSuccess");
  if (!onFailure) throw engine::ArgumentNullException("onFailure");
  return status_ == InitializationStatus::NotInitialized;
}

void Session::RegisterPlayer(NewSessionSuccessCallback onSuccess, FailureCallback onFailure) {
  if (!CheckCallbacks(onSuccess ? &onSuccess : nullptr, onFailure ? &onFailure : nullptr)) {
    PostFailure(ErrorCode::ErrorSessionAlreadyInitialized, std::move(onFailure));
    return;
  }
  status_ = InitializationStatus::InProgress;
  IdentityAsync(IdentityKind::Register, IdentityBody(), std::move(onSuccess), std::move(onFailure)).Forget();
}

void Session::Login(const NetworkCredentials& credentials, NewSessionSuccessCallback onSuccess,
                    FailureCallback onFailure) {
  if (!CheckCallbacks(onSuccess ? &onSuccess : nullptr, onFailure ? &onFailure : nullptr)) {
    PostFailure(ErrorCode::ErrorSessionAlreadyInitialized, std::move(onFailure));
    return;
  }
  auto network = NetworkName(credentials.Network);
  if (!network) throw engine::ArgumentException("Invalid network", "credentials");
  status_ = InitializationStatus::InProgress;
  Json body = Json::object();
  body["network"] = Json{{"type", *network}, {"credentials", credentials.Credentials}};
  const Json identity = IdentityBody();
  for (const auto& [key, value] : identity.items()) body[key] = value;
  IdentityAsync(IdentityKind::Login, std::move(body), std::move(onSuccess), std::move(onFailure)).Forget();
}

void Session::Restore(NewSessionSuccessCallback onSuccess, FailureCallback onFailure) {
  ThrowIfDisposed();
  Restore(Registry::GetString(kRegistrySection, kRefreshTokenMember), std::move(onSuccess), std::move(onFailure));
}

void Session::Restore(const std::string& refreshToken, NewSessionSuccessCallback onSuccess,
                      FailureCallback onFailure) {
  if (!CheckCallbacks(onSuccess ? &onSuccess : nullptr, onFailure ? &onFailure : nullptr)) {
    PostFailure(ErrorCode::ErrorSessionAlreadyInitialized, std::move(onFailure));
    return;
  }
  if (refreshToken.empty()) {
    status_ = InitializationStatus::NotInitialized;
    Log("Unable to restore player: refresh token is null or empty");
    PostFailure(ErrorCode::ErrorOtherReason, std::move(onFailure));
    return;
  }
  status_ = InitializationStatus::InProgress;
  Json body = IdentityBody();
  body["refreshToken"] = refreshToken;
  IdentityAsync(IdentityKind::Refresh, std::move(body), std::move(onSuccess), std::move(onFailure)).Forget();
}

bool Session::HasRestorableSession() { return !Registry::GetString(kRegistrySection, kRefreshTokenMember).empty(); }

engine::Task<> Session::IdentityAsync(IdentityKind kind, Json body, NewSessionSuccessCallback onSuccess,
                                      FailureCallback onFailure) {
  auto self = shared_from_this();
  SdkRequest request;
  request.Service = "session";
  request.Version = "1";
  request.Endpoint = kind == IdentityKind::Register ? "sessions/register"
                     : kind == IdentityKind::Login  ? "sessions/login"
                                                    : "sessions/refresh";
  request.Body = std::move(body);
  auto send = Http().SendAsync(request.Build(parameters_), CancellationToken());
  engine::net::HttpResult result;
  try {
    result = co_await send;
  } catch (const engine::OperationCanceledException&) {
    co_return;  // disposed meanwhile: nobody is told
  }
  if (!result.answered) {
    status_ = InitializationStatus::NotInitialized;
    Log(kind == IdentityKind::Register ? "RegisterPlayer() error: " + result.error
        : kind == IdentityKind::Login  ? "Login() error: " + result.error
                                       : "Refresh() failed: " + result.error);
    onFailure(ErrorCode::ErrorNetworkFailure);
    co_return;
  }
  const auto& response = result.response;
  if (response.status == 200) {
    std::string problem;
    try {
      Json json;
      std::string error;
      if (!engine::TryParseJson(response.body, json, &error)) throw engine::FormatException(error);
      auto document = IdentityDocument::Parse(json);
      ApplyIdentity(document);
    } catch (const std::exception& error) {
      problem = error.what();
      if (problem.empty()) problem = "unknown error";
    }
    if (problem.empty()) {
      BecomeInitialized();
      onSuccess();
      co_return;
    }
    status_ = InitializationStatus::NotInitialized;
    if (kind == IdentityKind::Refresh) {
      Log("Refresh failed: " + problem);
      onFailure(ErrorCode::ErrorInvalidParameters);
    } else {
      Log(kind == IdentityKind::Register ? "RegisterPlayer() failed with " + problem : "Login() error: " + problem);
      ReportFailure(ErrorFromStatus(response.status), response.body, onFailure);
    }
    co_return;
  }
  status_ = InitializationStatus::NotInitialized;
  Log(kind == IdentityKind::Register ? "RegisterPlayer() failed with " + response.body
      : kind == IdentityKind::Login  ? "Unable to login. Error: (" + response.body + ")"
                                     : "Refresh() failed: " + response.body);
  ReportFailure(ErrorFromStatus(response.status), response.body, onFailure);
}

void Session::ApplyIdentity(const IdentityDocument& document) {
  // Everything that can throw first, so a bad answer changes nothing.
  auto player = Player::FromJson(document.Player, weak_from_this());
  player_ = std::move(player);
  sessionId_ = document.SessionId;
  refreshToken_ = document.RefreshToken;
  Registry::SetString(kRegistrySection, kRefreshTokenMember, refreshToken_);
  SetAccessToken(document.AccessToken, document.AccessTokenExpiresIn);
  ApplyCommon(document);
}

void Session::SetAccessToken(const std::string& token, std::int64_t expiresIn) {
  accessToken_ = token;
  accessTokenExpiry_ = SaturatingAdd(NowUnixSeconds(), expiresIn);
  onAccessTokenUpdated_.Invoke(accessToken_);
}

void Session::ApplyCommon(const IdentityDocument& document) {
  remoteConfig_.Clear();
  for (const auto& [key, value] : document.Parameters) remoteConfig_.Set(key, value);
  for (const auto& unsupported : document.UnsupportedParameters) Log("Unsupported parameter: " + unsupported);
  if (document.TimeSeconds) {
    const std::string text = std::to_string(*document.TimeSeconds);
    if (VerifySignature(parameters_.ClientSecret, text, document.TimeSignature)) {
      auto& state = detail::State();
      state.serverOffsetMs = SaturatingAdd(SaturatingTimes1000(*document.TimeSeconds), -state.DeviceMs());
    } else {
      Log("The server time's signature does not match; the time is ignored.");
    }
  }
  // The backend may ask for the SDK's server logger; it stays local on this build, so nothing
  // the session logs (tokens included) leaves the device.
  serverLoggingEnabled_ = document.SdkDebugLoggingEnabled;
}

void Session::BecomeInitialized() {
  status_ = InitializationStatus::Initialized;
  if (initializedRaised_) return;
  initializedRaised_ = true;
  engine::Event<> handlers = onInitialized_;
  onInitialized_.Clear();
  handlers.Invoke();
}

void Session::ReportFailure(ErrorCode code, std::string_view body, const FailureCallback& onFailure) {
  failureDetails_ = FailureDetails::FromBody(code, body);
  struct Clear {
    std::optional<FailureDetails>& details;
    ~Clear() { details.reset(); }
  } clear{failureDetails_};
  onFailure(code);
}

void Session::PostFailure(ErrorCode code, FailureCallback onFailure) {
  MainThreadQueue::Post([code, onFailure = std::move(onFailure)] { onFailure(code); });
}

// --- access token --------------------------------------------------------------------------

void Session::UpdateAccessToken(UpdateAccessTokenCallback onSuccess, FailureCallback onFailure) {
  ThrowIfDisposed();
  if (!onSuccess) throw engine::ArgumentNullException("onSuccess");
  if (!onFailure) throw engine::ArgumentNullException("onFailure");
  UpdateAccessTokenAsync(std::move(onSuccess), std::move(onFailure)).Forget();
}

engine::Task<> Session::UpdateAccessTokenAsync(UpdateAccessTokenCallback onSuccess, FailureCallback onFailure) {
  auto self = shared_from_this();
  // Reported from the queue, so even a refusal that needs no request comes after the call.
  auto refresh = RefreshAccessTokenAsync();
  AccessToken token;
  std::optional<ErrorCode> failure;
  try {
    token = co_await refresh;
  } catch (const engine::OperationCanceledException&) {
    co_return;
  } catch (const TokenRefreshException& error) {
    failure = error.Code();
  } catch (const std::exception&) {
    failure = ErrorCode::ErrorOtherReason;
  }
  if (failure) {
    PostFailure(*failure, std::move(onFailure));
    co_return;
  }
  MainThreadQueue::Post([token, onSuccess = std::move(onSuccess)] { onSuccess(token); });
}

engine::Task<AccessToken> Session::RefreshAccessTokenAsync() {
  auto self = shared_from_this();
  ThrowIfDisposed();
  if (refreshToken_.empty()) {
    if (!attachRequested_) {
      throw engine::InvalidOperationException(
          "Unable to update access token: Session hasn't been properly initialized yet!");
    }
    engine::CompletionSource<AccessToken> waiting;
    waitingForAttach_.push_back(waiting);
    attachRequested_();
    auto attached = waiting.Task();
    co_return co_await attached;
  }
  Log("Updating access token");
  SdkRequest request;
  request.Service = "session";
  request.Version = "1";
  request.Endpoint = "sessions/refresh";
  Json body = IdentityBody();
  body["refreshToken"] = refreshToken_;
  request.Body = std::move(body);
  auto send = Http().SendAsync(request.Build(parameters_), CancellationToken());
  auto result = co_await send;
  if (!result.answered) {
    throw TokenRefreshException(ErrorCode::ErrorNetworkFailure, "Network error while updating access token");
  }
  if (result.response.status != 200) {
    const ErrorCode code = ErrorFromStatus(result.response.status);
    Log("Refresh() failed: " + result.response.body);
    Log(std::string("DoRefreshAccessToken() error: ") + ToString(code));
    throw TokenRefreshException(code, "Failed to update access token");
  }
  IdentityDocument document;
  try {
    Json json;
    if (!engine::TryParseJson(result.response.body, json)) throw engine::FormatException("not JSON");
    document = IdentityDocument::Parse(json, false);
  } catch (const std::exception&) {
    throw TokenRefreshException(ErrorCode::ErrorOtherReason, "Malformed response");
  }
  SetAccessToken(document.AccessToken, document.AccessTokenExpiresIn);
  ApplyCommon(document);
  co_return GetAccessToken();
}

engine::Task<engine::net::HttpResult> Session::SendAuthenticatedAsync(SdkRequest request,
                                                                      engine::CancellationToken token) {
  auto self = shared_from_this();
  ThrowIfDisposed();
  if (token.IsCancellationRequested()) throw engine::OperationCanceledException();
  if (GetAccessToken().IsExpired(NowUnixSeconds())) {
    auto update = RefreshAccessTokenAsync();
    co_await update;
  }
  auto build = [this, &request] {
    auto http = request.Build(parameters_);
    if (!accessToken_.empty()) http.headers.emplace_back("Maltra-Access-Token", accessToken_);
    http.headers.emplace_back("Maltra-App-Env", appEnv_);
    return http;
  };
  auto first = Http().SendAsync(build(), token);
  auto result = co_await first;
  if (result.answered && result.response.status == 401) {
    auto update = RefreshAccessTokenAsync();
    co_await update;
    auto second = Http().SendAsync(build(), token);
    result = co_await second;
  }
  co_return result;
}

void Session::SetAttachRequestedCallback(AttachRequestedCallback callback) {
  ThrowIfDisposed();
  attachRequested_ = std::move(callback);
}

void Session::Attach(const std::string& payload) {
  ThrowIfDisposed();
  if (!attachRequested_) throw engine::InvalidOperationException("Call SetAttachRequestedCallback() before Attach()!");
  try {
    Json json;
    std::string error;
    if (!engine::TryParseJson(payload, json, &error)) throw engine::FormatException(error);
    ApplyIdentity(IdentityDocument::Parse(json));
  } catch (const std::exception& error) {
    throw engine::InvalidOperationException(std::string("Failed to Attach() the given payload: ") + error.what());
  }
  BecomeInitialized();
  auto waiting = std::move(waitingForAttach_);
  waitingForAttach_.clear();
  const AccessToken token = GetAccessToken();
  for (auto& source : waiting) source.TrySetResult(AccessToken(token));
}

// --- player queries ------------------------------------------------------------------------

void Session::FindPlayers(PlayerSearchType type, const std::vector<std::string>& ids,
                          FindPlayersSuccessCallback onSuccess, FailureCallback onFailure) {
  ThrowIfDisposed();
  if (!onSuccess) throw engine::ArgumentNullException("onSuccess");
  if (!onFailure) throw engine::ArgumentNullException("onFailure");
  if (status_ == InitializationStatus::NotInitialized) {
    PostFailure(ErrorCode::ErrorOtherReason, std::move(onFailure));
    return;
  }
  static constexpr const char* kTypes[] = {"ID", "FACEBOOK_ID", "GAMECENTER_ID", "DUMMY_ID"};
  const auto index = static_cast<std::int32_t>(type);
  if (index < 0 || index > 3) {
    PostFailure(ErrorCode::ErrorInvalidParameters, std::move(onFailure));
    return;
  }
  SdkRequest request;
  request.Service = "session";
  request.Version = "1";
  request.Endpoint = "players/query";
  request.Body = Json{{"type", kTypes[index]}, {"values", ids}};
  auto run = [](std::shared_ptr<Session> self, SdkRequest request, FindPlayersSuccessCallback onSuccess,
                FailureCallback onFailure) -> engine::Task<> {
    auto sent = SendForCallbacks(self, std::move(request), self->CancellationToken(), onFailure);
    const std::optional<engine::net::HttpResult> answer = co_await sent;
    if (!answer) co_return;
    const engine::net::HttpResult& result = *answer;
    if (result.response.status != 200) {
      self->Log("FindPlayers() failed with error: " + std::to_string(result.response.status));
      self->ReportFailure(ErrorFromStatus(result.response.status), result.response.body, onFailure);
      co_return;
    }
    Json json;
    std::map<std::string, OtherPlayer> players;
    if (engine::TryParseJson(result.response.body, json) && json.is_object() && json.contains("players") &&
        json["players"].is_array()) {
      for (const auto& entry : json["players"]) {
        if (!entry.is_object()) continue;
        OtherPlayer other;
        other.PlayerId = TextMember(entry, "playerId");
        if (auto data = entry.find("data"); data != entry.end() && data->is_object()) {
          if (auto pub = data->find("public"); pub != data->end() && pub->is_object()) {
            for (const auto& [key, value] : pub->items()) {
              if (value.is_string()) other.PublicData[key] = value.get<std::string>();
            }
          }
        }
        if (!other.PlayerId.empty()) players[other.PlayerId] = std::move(other);
      }
    }
    onSuccess(players);
  };
  run(shared_from_this(), std::move(request), std::move(onSuccess), std::move(onFailure)).Forget();
}

void Session::FindPlayer(const NetworkCredentials& credentials, FindPlayerSuccessCallback onSuccess,
                         FailureCallback onFailure) {
  ThrowIfDisposed();
  if (!onSuccess) throw engine::ArgumentNullException("onSuccess");
  if (!onFailure) throw engine::ArgumentNullException("onFailure");
  auto network = NetworkName(credentials.Network);
  if (!network) throw engine::ArgumentException("Invalid network", "credentials");
  SdkRequest request;
  request.Service = "session";
  request.Version = "1";
  request.Endpoint = "networks/check";
  request.Body = Json{{"type", *network}, {"credentials", credentials.Credentials}};
  auto run = [](std::shared_ptr<Session> self, SdkRequest request, FindPlayerSuccessCallback onSuccess,
                FailureCallback onFailure) -> engine::Task<> {
    auto sent = SendForCallbacks(self, std::move(request), self->CancellationToken(), onFailure);
    const std::optional<engine::net::HttpResult> answer = co_await sent;
    if (!answer) co_return;
    const engine::net::HttpResult& result = *answer;
    if (result.response.status == 404) {
      onSuccess(std::nullopt);
      co_return;
    }
    if (result.response.status != 200) {
      self->ReportFailure(ErrorFromStatus(result.response.status), result.response.body, onFailure);
      co_return;
    }
    Json json;
    if (!engine::TryParseJson(result.response.body, json) || !json.is_object() || !json.contains("playerId") ||
        !json["playerId"].is_string()) {
      onFailure(ErrorCode::ErrorOtherReason);
      co_return;
    }
    onSuccess(json["playerId"].get<std::string>());
  };
  run(shared_from_this(), std::move(request), std::move(onSuccess), std::move(onFailure)).Forget();
}

engine::Task<> Session::WaitForInitializationAsync(engine::CancellationToken token) {
  auto self = shared_from_this();
  if (status_ == InitializationStatus::Initialized) co_return;
  engine::CompletionSource<> initialized;
  const auto id = onInitialized_.Add([initialized]() mutable { initialized.TrySetResult(); });
  auto registration = token.Register([initialized]() mutable { initialized.TrySetCanceled(); });
  auto wait = initialized.Task();
  try {
    co_await wait;
  } catch (...) {
    onInitialized_.Remove(id);
    throw;
  }
}

// --- state ---------------------------------------------------------------------------------

AccessToken Session::GetAccessToken() const { return AccessToken{accessToken_, accessTokenExpiry_}; }
const std::string& Session::GetAccessTokenString() const { return accessToken_; }
const std::string& Session::GetRefreshToken() const { return refreshToken_; }
std::uint64_t Session::GetSessionId() const { return sessionId_; }
const IdentitySessionParameters& Session::GetParams() const { return parameters_; }
const std::string& Session::GetEncodedAppEnv() const { return appEnv_; }

std::shared_ptr<Player> Session::GetCurrentPlayer() const {
  ThrowIfDisposed();
  if (!player_) player_ = Player::Dummy(std::const_pointer_cast<Session>(shared_from_this()));
  return player_;
}

std::optional<std::string> Session::GetAccountId() const {
  if (!player_ || player_->IsDummy()) return std::nullopt;
  return player_->GetPlayerId();
}

std::vector<std::string> Session::GetRequestHeaders() const {
  std::vector<std::string> lines;
  if (!accessToken_.empty()) lines.push_back("Maltra-Access-Token: " + accessToken_);
  lines.push_back("Maltra-App-Env: " + appEnv_);
  return lines;
}

const Session::FailureDetails* Session::GetFailureDetails() const {
  return failureDetails_ ? &*failureDetails_ : nullptr;
}

void Session::SetProfileField(const std::string& name, Json value) { profileFields_[name] = std::move(value); }

void Session::SetProfileFields(const std::map<std::string, Json>& fields) {
  profileFields_ = Json::object();
  for (const auto& [name, value] : fields) profileFields_[name] = value;
}

void Session::ClearProfileFields() { profileFields_ = Json::object(); }

std::string Session::GetProfileFieldsAsJsonString() const {
  return profileFields_.is_object() ? profileFields_.dump() : "{}";
}

void Session::Log(const std::string& line) const { detail::SdkLog(kTag, line); }

// --- static --------------------------------------------------------------------------------

std::int64_t Session::GetTimeMillis() {
  engine::Engine* current = engine::Engine::TryCurrent();
  if (!current) return 0;
  auto& state = current->Get<detail::SdkState>();
  if (!state.serverOffsetMs) return 0;
  return SaturatingAdd(*state.serverOffsetMs, state.DeviceMs());
}

std::int64_t Session::GetTime() { return GetTimeMillis() / 1000; }

void Session::SetServerTimeMilliseconds(std::int64_t milliseconds) {
  auto& state = detail::State();
  if (milliseconds == 0) {
    state.serverOffsetMs.reset();
  } else {
    state.serverOffsetMs = SaturatingAdd(milliseconds, -state.DeviceMs());
  }
}

Session::ErrorCode Session::ErrorFromStatus(int status) {
  switch (status) {
    case 400: return ErrorCode::ErrorInvalidParameters;
    case 401: return ErrorCode::ErrorNotAvailable;
    case 402: return ErrorCode::ErrorOtherReason;
    case 403: return ErrorCode::ErrorNotAvailable;
    case 404: return ErrorCode::ErrorPlayerNotFound;
    case 410: return ErrorCode::ErrorPlayerDeleted;
    case 460: return ErrorCode::ErrorBanned;
    default: return ErrorCode::ErrorOtherReason;
  }
}

const char* Session::ToString(ErrorCode code) {
  switch (code) {
    case ErrorCode::ErrorInvalidParameters: return "ErrorInvalidParameters";
    case ErrorCode::ErrorPlayerNotFound: return "ErrorPlayerNotFound";
    case ErrorCode::ErrorPlayerDeleted: return "ErrorPlayerDeleted";
    case ErrorCode::ErrorNotAvailable: return "ErrorNotAvailable";
    case ErrorCode::ErrorNetworkFailure: return "ErrorNetworkFailure";
    case ErrorCode::ErrorSessionAlreadyInitialized: return "ErrorSessionAlreadyInitialized";
    case ErrorCode::ErrorBanned: return "ErrorBanned";
    case ErrorCode::ErrorOtherReason: return "ErrorOtherReason";
  }
  return "Unknown";
}

}  // namespace Pylon
