#pragma once
// The framework's own popups: the popup component, its factory, the close signal and the popup
// handler that keeps one live instance per popup type. Separate from the template's popups.
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/di/Container.h"
#include "engine/di/Factory.h"
#include "engine/di/SceneInjection.h"
#include "engine/di/TypeName.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"

namespace Corvane::Framework::Services {

class TeskPopup;

/// Raised on the signal bus when a framework popup closes, inside its Close.
struct TeskPopupOnCloseSignal {
  TeskPopupOnCloseSignal() = default;
  explicit TeskPopupOnCloseSignal(const Services::TeskPopup* popup) : TeskPopup(popup) {}
  /// The popup that closed.
  const Services::TeskPopup* TeskPopup = nullptr;
};

/// The authored members of TeskPopup, for a subclass's ENGINE_AUTHORED list.
#define CORVANE_TESK_POPUP_FIELDS background, popupContent

/// Base of every framework popup: hidden until shown, opened by a scale animation with an
/// overshoot and a background fade, and announced on the signal bus when closed.
class TeskPopup : public engine::Behaviour, public engine::di::IInjectable {
 public:
  static constexpr float kFadeDuration = 0.2f;
  /// Where the opening scale starts, so the first frame draws nothing visible.
  static constexpr float kHiddenScale = 0.001f;

  /// Creates a TeskPopup from a template object.
  struct Factory : engine::di::Factory<TeskPopup*, const engine::GameObject&> {
    using engine::di::Factory<TeskPopup*, const engine::GameObject&>::Factory;
  };

  /// Faded in on show; may be absent.
  engine::Ref<engine::Image> background;
  /// Scaled on show; the popup's own object when absent.
  engine::Ref<engine::GameObject> popupContent;

  void Inject(engine::di::Container& container) override;
  /// Keeps the bus and hides the popup until it is shown.
  void Construct(std::shared_ptr<engine::di::SignalBus> signalBus);

  virtual void Show(float animationDuration);
  /// Announces the close (again, when already hidden), stops the animations and hides the popup.
  virtual void Close();

  static float EaseOutBack(float start, float end, float value);

 protected:
  TeskPopup() = default;
  TeskPopup(const TeskPopup&) = default;

  /// Once, at the first activation: the subclass wires its texts and buttons.
  virtual void Init() = 0;
  void Start() override;
  void OnFadeUpdate(float newAlpha);

 private:
  static float EaseOutSine(float start, float end, float value);
  engine::Routine ScaleAnimation(glm::vec3 start, glm::vec3 end, float duration);
  engine::Routine FadeAnimation(float from, float to, float duration);
  engine::GameObject& Content();

  std::shared_ptr<engine::di::SignalBus> signalBus_;
};

/// Makes the popup: a copy of the template injected from the container, and the TeskPopup on it
/// (null when it has none).
class TeskPopupFactory {
 public:
  explicit TeskPopupFactory(engine::di::Container& container) : container_(container) {}
  TeskPopup* Create(const engine::GameObject& templateObject);

 private:
  engine::di::Container& container_;
};

/// The owner of the framework popups, on the root of the framework's popup canvas.
class TeskPopupHandler : public engine::Behaviour, public engine::di::IInjectable {
 public:
  static constexpr const char* kLogTag = "TeskPopupHandler";
  /// Every popup opens over this long, whatever the caller asks for.
  static constexpr float kShowDuration = 0.25f;

  struct Settings {
    /// Created popups are placed under it.
    engine::Ref<engine::Transform> parentTransform;
    /// Searched in order for a popup type's template.
    std::vector<engine::Ref<TeskPopup>> popupTemplates;
  };

  ENGINE_AUTHORED(TeskPopupHandler, settings)
  Settings settings;

  void Inject(engine::di::Container& container) override;
  void Construct(std::shared_ptr<engine::di::SignalBus> signalBus, std::shared_ptr<TeskPopup::Factory> factory);

  /// The live popup of type T, created from the first template that is a T when there is none,
  /// and shown when hidden; null (logged) without such a template. `delay` is not used.
  template <class T>
  T* Show(float delay);
  /// Closes T's popup when it is shown.
  template <class T>
  void Hide() {
    if (TeskPopup* popup = Active(typeid(T))) popup->Close();
  }
  void CloseAllPopups();
  template <class T>
  T* GetActivePopup() const {
    return static_cast<T*>(Active(typeid(T)));
  }
  /// The shown popups, oldest type first.
  std::vector<TeskPopup*> GetAllActivePopups() const;

 private:
  TeskPopup* Stored(std::type_index type) const;
  TeskPopup* Active(std::type_index type) const;
  TeskPopup* ShowStoredOrCreate(std::type_index type, const std::string& typeName,
                                TeskPopup* (*matches)(TeskPopup*));

  std::shared_ptr<engine::di::SignalBus> signalBus_;
  std::shared_ptr<TeskPopup::Factory> factory_;
  // In insertion order; entries are never removed.
  std::vector<std::pair<std::type_index, engine::Ref<TeskPopup>>> popupInstances_;
};

template <class T>
T* TeskPopupHandler::Show(float delay) {
  (void)delay;
  TeskPopup* popup = ShowStoredOrCreate(typeid(T), engine::di::TypeName<T>(),
                                        [](TeskPopup* candidate) -> TeskPopup* {
                                          return dynamic_cast<T*>(candidate) ? candidate : nullptr;
                                        });
  return static_cast<T*>(popup);
}

/// Declares the close signal (unless it already is) and binds the popup factory.
class TeskPopupInstaller : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace Corvane::Framework::Services
