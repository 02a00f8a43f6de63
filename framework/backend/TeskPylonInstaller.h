#pragma once
// Binds the backend services (and the privacy services that sit on the backend session), each a
// single instance under all its interfaces, in the order the start-up and the disposer rely on.
#include "engine/di/Container.h"

namespace Corvane::Framework::TeskPylon {

class TeskPylonInstaller : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace Corvane::Framework::TeskPylon
