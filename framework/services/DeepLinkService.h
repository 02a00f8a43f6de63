#pragma once
// Deep-link intake. The stand-in has no platform link source: its load-phase work (subscribing
// to link activation) completes at once unless a test scripts it.
#include <string>

#include "engine/di/Container.h"
#include "framework/core/lifecycle/ITeskFrameworkInitializable.h"
#include "framework/core/lifecycle/StandInPhaseScript.h"

namespace Corvane::Framework::Services {

/// Deep links as the gateway bundle's `DeepLink`.
class IDeepLinkProvider {
 public:
  virtual ~IDeepLinkProvider() = default;
};

/// Marker of the loading step "deeplink_init" (load phase).
class IDeepLinkInitializer : public virtual ITeskFrameworkInitializable {};

class DeepLinkService : public IDeepLinkProvider, public IDeepLinkInitializer {
 public:
  using Interfaces = engine::di::Contracts<IDeepLinkProvider, IDeepLinkInitializer>;
  static constexpr std::string_view ClassName = "DeepLinkService";

  bool IsReady() const override { return ready_; }
  engine::Task<> LoadInitAsync() override;
  std::string GetClassName() const override { return std::string(ClassName); }

  StandInPhaseScript& Script() { return script_; }

 private:
  StandInPhaseScript script_{std::string(ClassName)};
  bool ready_ = false;
};

class DeepLinkInstaller : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace Corvane::Framework::Services
