#pragma once
// The handle on the backend SDK as a whole, the "pylon_init" loading step. The stand-in records
// the pause changes it is told about and raises its restart request when a test asks.
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "engine/di/Container.h"
#include "framework/core/lifecycle/ITeskFrameworkDisposable.h"
#include "framework/core/lifecycle/ITeskFrameworkInitializable.h"
#include "framework/core/lifecycle/StandInPhaseScript.h"

namespace Corvane::Framework::TeskPylon {

/// Marker of the loading step "pylon_init" (works in the pre-load phase).
class IPylonHandlerInitializer : public virtual ITeskFrameworkInitializable {};

class IPylonHandlerProvider {
 public:
  virtual ~IPylonHandlerProvider() = default;
  /// Raised when the backend asks for a framework restart.
  virtual engine::Event<>& RestartFromSplashScreenAction() = 0;
  /// True: the application is suspended; false: it is active again.
  virtual void OnApplicationPaused(bool paused) = 0;
};

class PylonHandler : public IPylonHandlerInitializer, public IPylonHandlerProvider, public ITeskFrameworkDisposable {
 public:
  using Interfaces = engine::di::Contracts<IPylonHandlerInitializer, IPylonHandlerProvider, ITeskFrameworkInitializable,
                                           ITeskFrameworkDisposable>;
  static constexpr const char* ClassName = "PylonHandler";

  bool IsReady() const override { return ready_; }
  engine::Task<> PreLoadInitAsync() override;
  std::string GetClassName() const override { return ClassName; }
  /// Not ready until the next start-up; safe to call again (every call is counted).
  void Dispose() override;

  engine::Event<>& RestartFromSplashScreenAction() override { return restartFromSplashScreenAction_; }
  void OnApplicationPaused(bool paused) override;
  /// Raises RestartFromSplashScreenAction (nothing happens without subscribers).
  void RestartFromSplashScreen() { restartFromSplashScreenAction_.Invoke(); }

  // --- stand-in controls ---------------------------------------------------------------------
  StandInPhaseScript& Script() { return script_; }
  /// Every pause change relayed, in order.
  const std::vector<bool>& PauseChanges() const { return pauseChanges_; }
  int DisposeCount() const { return disposeCount_; }

 private:
  StandInPhaseScript script_{std::string(ClassName)};
  engine::Event<> restartFromSplashScreenAction_;
  std::vector<bool> pauseChanges_;
  bool ready_ = false;
  int disposeCount_ = 0;
};

}  // namespace Corvane::Framework::TeskPylon
