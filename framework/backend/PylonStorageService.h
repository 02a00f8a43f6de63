#pragma once
// Per-account cloud key-value storage, the "pylon_storage" loading step. The stand-in stores
// nothing; it only takes part in the start-up.
#include "engine/async/Task.h"
#include "engine/di/Container.h"
#include "framework/core/lifecycle/ITeskFrameworkInitializable.h"
#include "framework/core/lifecycle/StandInPhaseScript.h"

namespace Corvane::Framework::TeskPylon {

/// Cloud storage as the gateway bundle's `Storage`.
class IStorageProvider {
 public:
  virtual ~IStorageProvider() = default;
  virtual bool IsReady() const = 0;
};

/// Marker of the loading step "pylon_storage" (works in the load phase).
class IStorageServiceInitializer : public virtual ITeskFrameworkInitializable {};

class PylonStorageService : public IStorageProvider, public IStorageServiceInitializer {
 public:
  using Interfaces = engine::di::Contracts<IStorageProvider, IStorageServiceInitializer, ITeskFrameworkInitializable>;
  static constexpr const char* ClassName = "PylonStorageService";

  bool IsReady() const override { return ready_; }
  engine::Task<> LoadInitAsync() override;
  std::string GetClassName() const override { return ClassName; }

  // --- stand-in controls ---------------------------------------------------------------------
  StandInPhaseScript& Script() { return script_; }
  void Dispose() { ready_ = false; }

 private:
  StandInPhaseScript script_{std::string(ClassName)};
  bool ready_ = false;
};

}  // namespace Corvane::Framework::TeskPylon
