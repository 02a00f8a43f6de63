#pragma once
// Binds the backend session, the privacy services that work on it and the backend services, each
// a single instance for the container's life, in the fixed order the start-up and the disposer
// rely on: under every interface a service implements (so the start-up finds its step and users
// its provider, one instance behind both), the factories under their own type.
#include "engine/di/Container.h"

namespace Corvane::Framework::TeskPylon {

class TeskPylonInstaller : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;

 private:
  static void InstallSessionBindings(engine::di::Container& container);
  static void InstallPrivacyBindings(engine::di::Container& container);
};

}  // namespace Corvane::Framework::TeskPylon
