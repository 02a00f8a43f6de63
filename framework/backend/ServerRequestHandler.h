#pragma once
// The runner of signed-in game-server requests, an authored asset of which the framework binds a
// copy. It makes sure the player is logged in (starting a login when none runs), that the remote
// configuration was fetched in this run, and hands the caller an outcome code and the request's
// response object. It sends nothing itself: the response is whatever the caller put in the request.
//
//   behaviour.StartRoutine(runner->Run(request, [](GameRequestError e, Response r) {...},
//                                      RequestType::Mandatory, 10));
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/di/Container.h"
#include "engine/scene/Routine.h"
#include "framework/backend/PylonAppConfiguration.h"
#include "framework/backend/PylonHandler.h"
#include "framework/backend/PylonSessionService.h"

namespace Corvane::Framework::TeskPylon {

enum class HttpRequestType : std::int32_t { GET = 0, POST = 1, DELETE = 2 };

enum class GameRequestError : std::int32_t {
  NoError = 0,
  PylonError = 1,
  NotLoggedInError = 2,
  HttpError = 3,
  TimeoutError = 4,
  ServerError = 5,
  NotInitError = 6,
  NetworkError = 7,
};

/// How hard a request is retried: Mandatory and Wallet requests repeat until they get NoError.
enum class RequestType : std::int32_t { Optional = 0, Mandatory = 1, Wallet = 2, WalletOptional = 3 };

/// A game-server request description with its response of type T.
template <class T>
class RequestBase {
 public:
  virtual ~RequestBase() = default;

  std::string OverrideServerUrl;
  /// A path relative to the game server.
  std::string Url;
  std::string PostData;
  HttpRequestType Type = HttpRequestType::GET;
  T Response{};
  GameRequestError ErrorCode = GameRequestError::NoError;
  std::string ErrorMessage;

  virtual void SetResponseData(T response) { Response = std::move(response); }
  virtual void SetErrorCode(GameRequestError error, const std::string& message) {
    ErrorCode = error;
    ErrorMessage = message;
  }
  virtual void PreparePostData(const std::string& /*nickname*/, std::int64_t /*seed*/) {}
};

struct PlayerPublicStateResponse {
  std::string PlayerName;
};

/// The public progress of one player.
class RequestPublicPlayerProgress : public RequestBase<PlayerPublicStateResponse> {
 public:
  explicit RequestPublicPlayerProgress(const std::string& playerId) {
    Url = "player/" + playerId + "/public";
    Type = HttpRequestType::GET;
  }
};

class ServerRequestHandler : public engine::di::IInjectable {
 public:
  static constexpr const char* ClassName = "ServerRequestHandler";
  static constexpr const char* Tag = "ServerRequestHandler";

  ServerRequestHandler() = default;
  /// A run-time copy of the asset: nothing injected.
  ServerRequestHandler(const ServerRequestHandler& other)
      : IInjectable(other), IsLoggedIn(other.IsLoggedIn), ActiveRequests(other.ActiveRequests) {}
  ServerRequestHandler& operator=(const ServerRequestHandler&) = delete;

  void Inject(engine::di::Container& container) override;
  void Construct(engine::di::Container* container, std::shared_ptr<ISessionProvider> sessionProvider,
                 std::shared_ptr<IPylonHandlerProvider> pylonHandler);

  /// Plain flags for callers; the runner neither sets nor reads them.
  bool IsLoggedIn = false;
  int ActiveRequests = 0;
  void Logout() { IsLoggedIn = false; }

  /// Runs the login flow again and again until the outcome is NoError, or once for an Optional or
  /// WalletOptional request; the handler gets the final outcome only.
  template <class T>
  engine::Routine Run(std::shared_ptr<RequestBase<T>> request, std::function<void(GameRequestError, T)> handler,
                      RequestType type, int timeout) {
    auto retry = std::make_shared<bool>(true);
    std::function<void(GameRequestError, T)> own = [retry, handler, type](GameRequestError error, T response) {
      if (error == GameRequestError::NoError || type == RequestType::Optional || type == RequestType::WalletOptional) {
        *retry = false;
        if (handler) handler(error, std::move(response));
      }
    };
    while (*retry) {
      co_await RunWithLoginFlow<T>(request, own, timeout);
    }
  }

  /// One pass: logged in (starting and awaiting a login when needed) and the configuration
  /// fetched give NoError, anything else PylonError. `timeout` is not used.
  template <class T>
  engine::Routine RunWithLoginFlow(std::shared_ptr<RequestBase<T>> request,
                                   std::function<void(GameRequestError, T)> handler, int /*timeout*/) {
    auto outcome = std::make_shared<GameRequestError>(GameRequestError::NoError);
    Log("[ServerRequestHandler] Start ServerRequest to: " + request->Url + ", override Url: " +
        request->OverrideServerUrl);
    if (!pylonHandler_ || !pylonHandler_->IsLoggedIn()) {
      co_await WaitForLogin(outcome);
    }
    request->SetErrorCode(*outcome, "");
    if (handler) handler(request->ErrorCode, request->Response);
  }

 private:
  /// Steps after "not logged in": starts or awaits the login, then the configuration; the
  /// outcome lands in `*outcome`.
  engine::Routine WaitForLogin(std::shared_ptr<GameRequestError> outcome);

  void Log(const std::string& message) const;
  void LogWarning(const std::string& message) const;
  void LogError(const std::string& message) const;

  engine::di::Container* container_ = nullptr;
  std::shared_ptr<ISessionProvider> sessionProvider_;
  std::shared_ptr<IPylonHandlerProvider> pylonHandler_;
};

}  // namespace Corvane::Framework::TeskPylon
