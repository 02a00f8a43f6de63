#pragma once
// The framework's own popups: the popup component, its factory, the close signal and the popup
// handler that owns them. The stand-in shows nothing yet; it is what the composition binds.
#include "engine/di/Container.h"
#include "engine/di/Factory.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace Corvane::Framework::Services {

/// Raised on the signal bus when a framework popup closes.
struct TeskPopupOnCloseSignal {};

class TeskPopup : public engine::Behaviour {
 public:
  ENGINE_CLONEABLE(TeskPopup)
  /// Creates a TeskPopup from a template object.
  struct Factory : engine::di::Factory<TeskPopup*, const engine::GameObject&> {
    using engine::di::Factory<TeskPopup*, const engine::GameObject&>::Factory;
  };
};

/// Makes the popup: a copy of the template, and the TeskPopup on it (null when it has none).
class TeskPopupFactory {
 public:
  TeskPopup* Create(const engine::GameObject& templateObject);
};

/// The owner of the framework popups, on the root of the framework's popup canvas.
class TeskPopupHandler : public engine::Behaviour {
 public:
  ENGINE_CLONEABLE(TeskPopupHandler)
};

/// Declares the close signal (unless it already is) and binds the popup factory.
class TeskPopupInstaller : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace Corvane::Framework::Services
