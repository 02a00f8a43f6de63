#pragma once
// The one tracker, alive from start-up to the end and across scene loads: turns the engine's
// pause and quit notifications into two static events the save file is written on.
#include "engine/core/Event.h"
#include "engine/core/ScopedConnection.h"
#include "template/core/locator/SingletonMonobehavior.h"

namespace Corvane {

class ApplicationTracker : public SingletonMonobehavior<ApplicationTracker> {
 public:
  /// Its per-frame check runs before ordinary components.
  static constexpr int kExecutionOrder = -24100;

  /// Raised each time the application goes into the background.
  static engine::Event<>& OnPause();
  /// Raised at most once per listener: the list is cleared after each raise.
  static engine::Event<>& OnQuit();
  /// True for good once the quit notification has been raised.
  static bool IsQuitting();
  /// The engine's flag that the application is running.
  static bool IsPlaying();

  /// Start-up hook (before the first scene): gets or creates the tracker, kept across loads.
  static void Initialize();

 protected:
  void Init() override;
  void DeInit() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;

 private:
  static void RaiseOnQuit();

  engine::ScopedConnection quitting_;
};

}  // namespace Corvane
