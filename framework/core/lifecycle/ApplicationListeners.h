#pragma once
// Scene components that turn the engine's pause and focus callbacks into events.
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace Corvane::Framework {

class ApplicationPauseListener : public engine::Behaviour {
 public:
  /// True when the application goes to the background, false when it comes back.
  engine::Event<bool> OnPauseChangedAction;

 protected:
  void OnApplicationPause(bool paused) override { OnPauseChangedAction.Invoke(paused); }
};

class ApplicationFocusListener : public engine::Behaviour {
 public:
  /// True when the application gains focus, false when it loses it.
  engine::Event<bool> OnFocusChangedAction;

 protected:
  void OnApplicationFocus(bool focused) override { OnFocusChangedAction.Invoke(focused); }
};

}  // namespace Corvane::Framework
