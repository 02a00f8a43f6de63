/*
 * Lets a caller wait until the backend is usable: first for the login to end, then for the app
 * configuration to leave its None status. The result goes into the shared outcome, which each exit
 * path writes, so it is meaningful only once the routine has finished.
 */
#include "framework/backend/ServerRequestHandler.h"

#include "framework/core/log/TeskLog.h"

namespace Corvane::Framework::TeskPylon {

void ServerRequestHandler::Inject(engine::di::Container& container) {
  Construct(&container, container.Resolve<ISessionProvider>(), container.Resolve<IPylonHandlerProvider>());
}

void ServerRequestHandler::Construct(engine::di::Container* container, std::shared_ptr<ISessionProvider> sessionProvider,
                                     std::shared_ptr<IPylonHandlerProvider> pylonHandler) {
  // Held as a plain pointer and not owned: the container has to outlive this handler.
  container_ = container;
  sessionProvider_ = std::move(sessionProvider);
  pylonHandler_ = std::move(pylonHandler);
}

engine::Routine ServerRequestHandler::WaitForLogin(std::shared_ptr<GameRequestError> outcome) {
  Log("[ServerRequestHandler] Pylon not logged in");
  if (!pylonHandler_ || !sessionProvider_) {
    *outcome = GameRequestError::PylonError;
    co_return;
  }
  if (!pylonHandler_->IsLoginInProgress()) {
    Log("[ServerRequestHandler] Pylon retry login and wait");
    // The retry is not awaited; the wait below follows the handler's in-progress flag instead,
    // which also covers a login started elsewhere.
    sessionProvider_->RetryLogin(false, false).Forget();
  }
  std::shared_ptr<IPylonHandlerProvider> handle = pylonHandler_;
  std::function<bool()> loggingIn = [handle] { return handle->IsLoginInProgress(); };
  co_await engine::routine::While(std::move(loggingIn));
  if (!handle->IsLoggedIn()) {
    Log("[ServerRequestHandler] Pylon login retry failed");
    *outcome = GameRequestError::PylonError;
    co_return;
  }
  std::shared_ptr<IAppConfigurationProvider> configuration =
      container_ ? container_->Resolve<IAppConfigurationProvider>() : nullptr;
  if (!configuration) {
    *outcome = GameRequestError::PylonError;
    co_return;
  }
  std::function<bool()> unset = [configuration] {
    return configuration->CurrentAppConfigStatus() == AppConfigStatus::None;
  };
  co_await engine::routine::While(std::move(unset));
  // Any status other than None ends the wait, but only Fetched counts as success; otherwise
  // another login is requested and the error is reported without waiting for it.
  if (configuration->CurrentAppConfigStatus() == AppConfigStatus::Fetched) {
    *outcome = GameRequestError::NoError;
  } else {
    sessionProvider_->RetryLogin(false, false).Forget();
    *outcome = GameRequestError::PylonError;
  }
}

void ServerRequestHandler::Log(const std::string& message) const { TeskLog::Log(Tag, message); }
void ServerRequestHandler::LogWarning(const std::string& message) const { TeskLog::LogWarning(Tag, message); }
void ServerRequestHandler::LogError(const std::string& message) const { TeskLog::LogError(Tag, message); }

}  // namespace Corvane::Framework::TeskPylon
