#pragma once
// The rate-us prompt. The stand-in has no prompt: its load-phase work (reading the remote
// rating values) completes at once unless a test scripts it.
#include <string>

#include "engine/di/Container.h"
#include "framework/core/lifecycle/ITeskFrameworkDisposable.h"
#include "framework/core/lifecycle/ITeskFrameworkInitializable.h"
#include "framework/core/lifecycle/StandInLifecycle.h"

namespace Corvane::Framework::Services {

/// The rate prompt as the gateway bundle's `Rating`.
class IRatingProvider {
 public:
  virtual ~IRatingProvider() = default;
};

/// Add-on marker of the rating step "addon:RatingService" (load phase).
class IRatingServiceInitializer : public virtual ITeskFrameworkAddonInitializable {};

class RatingService : public IRatingProvider, public IRatingServiceInitializer, public ITeskFrameworkDisposable {
 public:
  using Interfaces = engine::di::Contracts<IRatingProvider, IRatingServiceInitializer, ITeskFrameworkAddonInitializable,
                                           ITeskFrameworkDisposable>;
  static constexpr std::string_view ClassName = "RatingService";

  bool IsReady() const override { return lifecycle_.IsReady(); }
  engine::Task<> LoadInitAsync() override { return lifecycle_.RunPhase(InitializationPhase::Load); }
  std::string GetClassName() const override { return std::string(ClassName); }
  /// Idempotent.
  void Dispose() override;

  StandInPhaseScript& Script() { return lifecycle_.Script(); }
  int DisposeCount() const { return lifecycle_.DisposeCount(); }

 private:
  StandInLifecycle lifecycle_{std::string(ClassName)};
};

class RatingInstaller : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace Corvane::Framework::Services
