#pragma once
// Runs an action after its scene object is destroyed, at the end of that frame.
#include <functional>

#include "engine/scene/Component.h"

namespace Corvane::Framework {

class DestroyObserver : public engine::Behaviour {
 public:
  /// Keeps the action to run; a later call replaces it.
  void Init(std::function<void()> onDestroyAction) { onDestroyAction_ = std::move(onDestroyAction); }

 protected:
  void OnDestroy() override;

 private:
  std::function<void()> onDestroyAction_;
};

}  // namespace Corvane::Framework
