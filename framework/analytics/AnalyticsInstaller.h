#pragma once
// Binds the analytics services: the reach-day tracker, the configuration-set event the facade
// hears, then the facade under all its interfaces.
#include "engine/di/Container.h"

namespace Corvane::Framework::Analytics {

class AnalyticsInstaller : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace Corvane::Framework::Analytics
