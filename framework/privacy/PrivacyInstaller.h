#pragma once
// Binds the privacy services: the provider (the "pylon_privacy" step) and the services and
// dialog factories its steps use, the GDPR step among them (bound for game code; the start-up
// does not run it).
#include "engine/di/Container.h"

namespace Corvane::Framework::Privacy {

class PrivacyInstaller : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace Corvane::Framework::Privacy
