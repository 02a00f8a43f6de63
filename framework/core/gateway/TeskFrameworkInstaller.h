#pragma once
// The framework's composition root: binds every framework service, in a fixed order that is
// also the order in which all implementations of one contract are handed out (the add-on steps,
// the disposal). Every service is one instance, except the back-off handler: a new one for
// every object that asks.
#include <memory>
#include <string>

#include "engine/di/Container.h"
#include "framework/backend/ServerRequestHandler.h"

namespace Corvane::Framework {

/// The gateway with its initializer, disposer and loading-step provider, and the scene-load signal.
class TeskFrameworkGatewayInstaller : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

class TeskFrameworkInstaller : public engine::di::Installer {
 public:
  /// Authored: the request-runner asset (the binding hands out a copy of it).
  std::shared_ptr<TeskPylon::ServerRequestHandler> serverRequestHandler;
  /// Authored: the prefab of the framework's popup canvas, with a TeskPopupHandler at its root.
  std::string frameworkUICanvas;

  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace Corvane::Framework
