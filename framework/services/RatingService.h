#pragma once
// The rate-us prompt. The stand-in has no prompt: its load-phase work (reading the remote
// rating values) completes at once unless a test scripts it.
#include <string>

#include "engine/di/Container.h"
#include "framework/core/ITeskFrameworkDisposable.h"
#include "framework/core/ITeskFrameworkInitializable.h"
#include "framework/core/StandInPhaseScript.h"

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

  bool IsReady() const override { return ready_; }
  engine::Task<> LoadInitAsync() override;
  std::string GetClassName() const override { return std::string(ClassName); }
  /// Idempotent.
  void Dispose() override;

  StandInPhaseScript& Script() { return script_; }
  int DisposeCount() const { return disposeCount_; }

 private:
  StandInPhaseScript script_;
  bool ready_ = false;
  bool disposed_ = false;
  int disposeCount_ = 0;
};

class RatingInstaller : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace Corvane::Framework::Services
