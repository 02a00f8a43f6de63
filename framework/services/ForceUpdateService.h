#pragma once
// The update gate. The stand-in never finds a newer version: its pre-load work completes at
// once unless a test scripts it (a held call stands for the update popup waiting for its close).
#include <string>

#include "engine/di/Container.h"
#include "framework/core/lifecycle/ITeskFrameworkDisposable.h"
#include "framework/core/lifecycle/ITeskFrameworkInitializable.h"
#include "framework/core/lifecycle/StandInLifecycle.h"

namespace Corvane::Framework::Services {

/// Marker of the loading step "force_update" (pre-load phase).
class IForceUpdateInitializer : public virtual ITeskFrameworkInitializable {};

class ForceUpdateService : public IForceUpdateInitializer, public ITeskFrameworkDisposable {
 public:
  using Interfaces = engine::di::Contracts<IForceUpdateInitializer, ITeskFrameworkDisposable>;
  static constexpr std::string_view ClassName = "ForceUpdateService";

  bool IsReady() const override { return lifecycle_.IsReady(); }
  engine::Task<> PreLoadInitAsync() override { return lifecycle_.RunPhase(InitializationPhase::PreLoad); }
  std::string GetClassName() const override { return std::string(ClassName); }
  /// Idempotent.
  void Dispose() override;

  StandInPhaseScript& Script() { return lifecycle_.Script(); }
  int DisposeCount() const { return lifecycle_.DisposeCount(); }

 private:
  StandInLifecycle lifecycle_{std::string(ClassName)};
};

}  // namespace Corvane::Framework::Services
