#pragma once
// A framework popup canvas of its own: a container with the signal bus and the popup factory,
// injecting the objects of the test's world, and a handler whose templates each test adds.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/di/Container.h"
#include "engine/di/SceneInjection.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/services/FrameworkPopups.h"
#include "framework/services/TeskPopup.h"

namespace Corvane::Framework::Services::testing {

class PopupFixture {
 public:
  /// The background's authored alpha, which each opening fades towards.
  static constexpr float kBackgroundAlpha = 0.7f;

  PopupFixture() {
    container.Install<engine::di::SignalBusInstaller>();
    container.Install<TeskPopupInstaller>();
    auto& canvas = engine::GameObject::Create("Canvas");
    handler = &canvas.AddComponent<TeskPopupHandler>();
    handler->settings.parentTransform = engine::Ref<engine::Transform>(canvas.transform());
    container.InjectGameObject(canvas);
  }

  engine::di::SignalBus& Bus() { return *container.SignalBusInstance(); }

  /// An inactive template of P with a background, a content object and, for the shapes that
  /// have them, texts and buttons; listed last in the handler's templates.
  template <class P>
  P& AddTemplate(const char* name) {
    auto& root = engine::GameObject::Create(name);
    root.SetActive(false);
    auto& popup = root.AddComponent<P>();
    auto& background = engine::GameObject::Create("Background", &root.transform()).AddComponent<engine::Image>();
    background.color = engine::Color(0.0f, 0.0f, 0.0f, kBackgroundAlpha);
    popup.background = engine::Ref<engine::Image>(background);
    auto& window = engine::GameObject::Create("Window", &root.transform());
    popup.popupContent = engine::Ref<engine::GameObject>(window);
    if constexpr (requires { popup.titleText; }) {
      popup.titleText = engine::Ref<engine::Text>(Child(window, "Title").template AddComponent<engine::Text>());
      popup.descriptionText =
          engine::Ref<engine::Text>(Child(window, "Description").template AddComponent<engine::Text>());
      popup.titleText.Get()->text = "Authored title";
      popup.descriptionText.Get()->text = "Authored description";
      popup.closeButton = ButtonOn(window, "Close");
    }
    if constexpr (requires { popup.button; }) popup.button = ButtonOn(window, "Button");
    if constexpr (requires { popup.confirmButton; }) {
      popup.confirmButton = ButtonOn(window, "Confirm");
      popup.rejectButton = ButtonOn(window, "Reject");
    }
    handler->settings.popupTemplates.emplace_back(popup);
    return popup;
  }

  static engine::GameObject& Child(engine::GameObject& parent, const char* name) {
    return engine::GameObject::Create(name, &parent.transform());
  }
  static engine::Ref<engine::Button> ButtonOn(engine::GameObject& parent, const char* name) {
    return engine::Ref<engine::Button>(Child(parent, name).AddComponent<engine::Button>());
  }
  static void Click(const engine::Ref<engine::Button>& button) { button.Get()->onClick.Invoke(); }
  static float Scale(TeskPopup& popup) { return popup.popupContent.Get()->transform().localScale().x; }
  static float Alpha(TeskPopup& popup) { return popup.background.Get()->color.a; }

  engine::Engine engine;
  engine::di::Container container;
  engine::Disposable injection = engine::di::InjectSceneObjects(container);
  TeskPopupHandler* handler = nullptr;
};

}  // namespace Corvane::Framework::Services::testing
