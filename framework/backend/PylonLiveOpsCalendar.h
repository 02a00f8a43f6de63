#pragma once
// The live-operations event calendar, an add-on loading step that works in the post-load phase.
// The stand-in fetches nothing; it only takes part in the start-up.
#include "engine/async/Task.h"
#include "engine/di/Container.h"
#include "framework/core/lifecycle/ITeskFrameworkDisposable.h"
#include "framework/core/lifecycle/ITeskFrameworkInitializable.h"
#include "framework/core/lifecycle/StandInPhaseScript.h"

namespace Corvane::Framework::TeskPylon {

/// The calendar as the gateway bundle's `LiveOpsCalendar`.
class ILiveOpsCalendarProvider {
 public:
  virtual ~ILiveOpsCalendarProvider() = default;
  virtual bool IsReady() const = 0;
};

/// Add-on marker: the step is "addon:" plus the class name.
class ILiveOpsCalendarInitializer : public virtual ITeskFrameworkAddonInitializable {};

class PylonLiveOpsCalendar : public ILiveOpsCalendarProvider,
                             public ILiveOpsCalendarInitializer,
                             public ITeskFrameworkDisposable {
 public:
  using Interfaces =
      engine::di::Contracts<ILiveOpsCalendarProvider, ILiveOpsCalendarInitializer, ITeskFrameworkAddonInitializable,
                            ITeskFrameworkInitializable, ITeskFrameworkDisposable>;
  static constexpr const char* ClassName = "PylonLiveOpsCalendar";

  bool IsReady() const override { return ready_; }
  engine::Task<> PostLoadInitAsync() override;
  std::string GetClassName() const override { return ClassName; }
  /// Not ready until the next post-load phase; safe to call again (every call is counted).
  void Dispose() override;

  // --- stand-in controls ---------------------------------------------------------------------
  StandInPhaseScript& Script() { return script_; }
  int DisposeCount() const { return disposeCount_; }

 private:
  StandInPhaseScript script_{std::string(ClassName)};
  bool ready_ = false;
  int disposeCount_ = 0;
};

}  // namespace Corvane::Framework::TeskPylon
