#pragma once
// Keeps its object only on the chosen platforms: on wake it deactivates the object unless the
// game runs on one whose flag is set.
#include "engine/scene/Component.h"

namespace Corvane {

class PlatformDependentHandler : public engine::Behaviour {
 public:
  bool isIOS = false;
  bool isAndroid = false;

  ENGINE_AUTHORED(PlatformDependentHandler, isIOS, isAndroid)

 protected:
  void Awake() override;
};

}  // namespace Corvane
