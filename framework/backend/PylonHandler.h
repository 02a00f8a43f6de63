#pragma once
// The handle on the backend SDK as a whole, the "pylon_init" loading step: initialises the SDK
// application once, holds the two login flags the player session sets, relays pause changes to
// the SDK, and offers a clean-up and a reload of every backend service.
#include <memory>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "engine/di/Container.h"
#include "framework/core/lifecycle/ITeskFrameworkDisposable.h"
#include "framework/core/lifecycle/ITeskFrameworkInitializable.h"
#include "framework/core/log/IDebugAdapter.h"

namespace Corvane::Framework::TeskPylon {

/// Marker of the loading step "pylon_init" (works in the pre-load phase).
class IPylonHandlerInitializer : public virtual ITeskFrameworkInitializable {};

class IPylonHandlerProvider {
 public:
  virtual ~IPylonHandlerProvider() = default;
  /// Raised by RestartFromSplashScreen; the gateway subscribes its restart.
  virtual engine::Event<>& RestartFromSplashScreenAction() = 0;
  /// Logged in and no login in progress.
  virtual bool IsLoggedIn() const = 0;
  virtual bool IsLoginInProgress() const = 0;
  /// The raw logged-in flag.
  virtual bool IsSessionLoggedIn() const = 0;
  /// True: the application is suspended; false: it is active again.
  virtual void OnApplicationPaused(bool paused) = 0;
  /// Raises RestartFromSplashScreenAction (nothing happens without subscribers).
  virtual void RestartFromSplashScreen() = 0;
  /// Cleans up and restarts the backend steps, without waiting.
  virtual void Reload() = 0;
  virtual void SetIsLoginInProgress(bool value) = 0;
  virtual void SetIsLoggedIn(bool value) = 0;
};

class PylonHandler : public IPylonHandlerInitializer, public IPylonHandlerProvider, public ITeskFrameworkDisposable {
 public:
  using Interfaces = engine::di::Contracts<IPylonHandlerInitializer, IPylonHandlerProvider, ITeskFrameworkInitializable,
                                           ITeskFrameworkDisposable>;
  using Dependencies = engine::di::DependsOn<engine::di::Container, IDebugAdapter>;
  static constexpr const char* ClassName = "PylonHandler";
  static constexpr const char* Tag = "PylonHandler";

  PylonHandler(engine::di::Container& container, std::shared_ptr<IDebugAdapter> debug);

  bool IsReady() const override { return ready_; }
  /// Initialises the SDK application when not ready; completes at once.
  engine::Task<> PreLoadInitAsync() override;
  std::string GetClassName() const override { return ClassName; }
  /// Not ready until the next start-up; nothing else.
  void Dispose() override;

  engine::Event<>& RestartFromSplashScreenAction() override { return restartFromSplashScreenAction_; }
  bool IsLoggedIn() const override { return loggedIn_ && !loginInProgress_; }
  bool IsLoginInProgress() const override { return loginInProgress_; }
  bool IsSessionLoggedIn() const override { return loggedIn_; }
  void OnApplicationPaused(bool paused) override;
  void RestartFromSplashScreen() override;
  void Reload() override;
  void SetIsLoginInProgress(bool value) override { loginInProgress_ = value; }
  void SetIsLoggedIn(bool value) override { loggedIn_ = value; }

  /// Clears the login flags and disposes the backend services the container has.
  void CleanUp();

  // --- what tests observe (the calls also go to the StandInCallLog) --------------------------
  /// Every pause change relayed, in order.
  const std::vector<bool>& PauseChanges() const { return pauseChanges_; }
  int DisposeCount() const { return disposeCount_; }

 private:
  engine::Task<> ReloadAsync();

  engine::di::Container* container_;
  std::shared_ptr<IDebugAdapter> debug_;
  engine::Event<> restartFromSplashScreenAction_;
  std::vector<bool> pauseChanges_;
  int disposeCount_ = 0;
  bool ready_ = false;
  bool loginInProgress_ = false;
  bool loggedIn_ = false;
};

}  // namespace Corvane::Framework::TeskPylon
