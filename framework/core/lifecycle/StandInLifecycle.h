#pragma once
// The start-up and disposal state shared by the service stand-ins whose Dispose is idempotent:
// a scripted phase makes them ready, the first Dispose after a run drops that and is counted,
// and the next run arms Dispose again. Phase runs and Dispose calls go to the shared call log.
#include <string>
#include <utility>

#include "engine/async/Task.h"
#include "framework/core/lifecycle/ITeskFrameworkInitializable.h"
#include "framework/core/lifecycle/StandInPhaseScript.h"

namespace Corvane::Framework {

class StandInLifecycle {
 public:
  /// `service` names the stand-in in the shared call log.
  explicit StandInLifecycle(std::string service) : service_(service), script_(std::move(service)) {}

  bool IsReady() const { return ready_; }
  StandInPhaseScript& Script() { return script_; }
  int DisposeCount() const { return disposeCount_; }

  /// The phase's scripted work; ready once it completes (not after a failure).
  engine::Task<> RunPhase(InitializationPhase phase);
  /// Not ready; true (and counted) only for the first call since the last run.
  bool DisposeOnce();

 private:
  std::string service_;
  StandInPhaseScript script_;
  bool ready_ = false;
  bool disposed_ = false;
  int disposeCount_ = 0;
};

}  // namespace Corvane::Framework
