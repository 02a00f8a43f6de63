/*
 * Starts, pauses, cleans up and reloads the backend through one object. The services are looked up
 * in the container at the moment of each call, so one that is not bound is skipped. A reload
 * disposes them first, then waits for the session to restart, and only then starts the other
 * steps, which run on unwatched.
 */
#include "framework/backend/PylonHandler.h"

#include <exception>

#include "engine/core/Engine.h"
#include "framework/backend/IAssetsProvider.h"
#include "framework/backend/PylonAppConfiguration.h"
#include "framework/backend/PylonAssets.h"
#include "framework/backend/PylonLiveOpsCalendar.h"
#include "framework/backend/PylonSessionService.h"
#include "framework/backend/PylonStorageService.h"
#include "framework/backend/pylon/Application.h"
#include "framework/core/lifecycle/StandInCallLog.h"
#include "framework/core/lifecycle/IPrivacyServiceInitializer.h"

namespace Corvane::Framework::TeskPylon {
namespace {

// Disposes the service bound under I when the container has one.
template <class I, class Service>
void DisposeIfBound(engine::di::Container& container) {
  auto bound = container.TryResolve<I>();
  if (!bound) return;
  // The container knows the service by its interface, which need not offer Dispose, so the cast
  // goes to the concrete class. Another implementation bound under the same interface fails the
  // cast and is left untouched.
  if (auto* service = dynamic_cast<Service*>(bound.get())) {
    // The check is made at compile time: a service class without a Dispose method still compiles
    // here and is merely looked up.
    if constexpr (requires { service->Dispose(); }) service->Dispose();
  }
}

// Starts a step's restart without waiting, when the container has the step.
template <class I>
void RestartIfBound(engine::di::Container& container) {
  if (auto step = container.TryResolve<I>()) step->RestartAsync().Forget();
}

}  // namespace

PylonHandler::PylonHandler(engine::di::Container& container, std::shared_ptr<IDebugAdapter> debug)
    : container_(&container), debug_(std::move(debug)) {}

engine::Task<> PylonHandler::PreLoadInitAsync() {
  StandInCallLog::Record(ClassName, "PreLoadInitAsync()");
  // Repeated calls do nothing while ready. Dispose clears the flag, so the next start-up
  // initialises the SDK application again.
  if (!ready_) {
    Pylon::Application::Initialize();
    ready_ = true;
  }
  co_return;
}

void PylonHandler::Dispose() {
  StandInCallLog::Record(ClassName, "Dispose()");
  ++disposeCount_;
  ready_ = false;
}

void PylonHandler::OnApplicationPaused(bool paused) {
  StandInCallLog::Record(ClassName, std::string("OnApplicationPaused(") + (paused ? "true" : "false") + ")");
  pauseChanges_.push_back(paused);
  if (paused) {
    Pylon::Application::Suspend();
  } else {
    Pylon::Application::Activate();
  }
}

void PylonHandler::RestartFromSplashScreen() {
  if (!restartFromSplashScreenAction_.Empty()) restartFromSplashScreenAction_.Invoke();
}

void PylonHandler::CleanUp() {
  debug_->LogError(Tag, "Pylon handle clean up.");
  // Both flags are cleared before any service is disposed, so IsLoggedIn is already false if a
  // service asks during its own disposal.
  loggedIn_ = false;
  loginInProgress_ = false;
  // The asset service lets go of its SDK object and is not ready until its next start.
  DisposeIfBound<IAssetsProvider, PylonAssets>(*container_);
  DisposeIfBound<IAppConfigurationProvider, PylonAppConfiguration>(*container_);
  DisposeIfBound<ILiveOpsCalendarProvider, PylonLiveOpsCalendar>(*container_);
  DisposeIfBound<ISessionProvider, PylonSessionService>(*container_);
  DisposeIfBound<IStorageProvider, PylonStorageService>(*container_);
}

void PylonHandler::Reload() { ReloadAsync().Forget(); }

engine::Task<> PylonHandler::ReloadAsync() {
  debug_->LogError(Tag, "Pylon handle reload.");
  CleanUp();
  if (auto session = container_->TryResolve<ISessionInitializer>()) {
    // The session has to be back before the others start: the calendar step, for one, throws when
    // the session is not ready. If this restart throws, none of the steps below are started.
    auto restart = session->RestartAsync();
    co_await restart;
  }
  RestartIfBound<IAssetsServiceInitializer>(*container_);
  RestartIfBound<IAppConfigurationInitializer>(*container_);
  RestartIfBound<ILiveOpsCalendarInitializer>(*container_);
  RestartIfBound<Privacy::IPrivacyServiceInitializer>(*container_);
  RestartIfBound<IStorageServiceInitializer>(*container_);
}

}  // namespace Corvane::Framework::TeskPylon
